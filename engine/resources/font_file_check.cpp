/*
 * Walks a font file's table directory and compares each table's range with the file size. A
 * collection is first followed to its first font, then the version decides whether there is a
 * directory to walk at all. A read that fails makes the answer false, which covers a file that
 * cannot be opened, since its size stays 0.
 */
#include "engine/resources/font_file_check.h"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// The file's bytes at `offset`, big-endian as every sfnt number is; false past the end.
class BigEndianFile {
public:
    // Opening at the end lets tellg give the size; read then seeks to its own offset each time.
    explicit BigEndianFile(const std::string& path) : in_(path, std::ios::binary | std::ios::ate) {
        if (in_) size_ = static_cast<std::uint64_t>(in_.tellg());
    }
    std::uint64_t size() const { return size_; }
    bool read(std::uint64_t offset, int bytes, std::uint32_t& value) {
        // At most 4 bytes may be asked for, the size of raw.
        if (offset + std::uint64_t(bytes) > size_) return false;
        unsigned char raw[4] = {};
        in_.seekg(std::streamoff(offset));
        if (!in_.read(reinterpret_cast<char*>(raw), bytes)) return false;
        value = 0;
        // Bytes 0x01 0x02 become 0x0102, which is 258.
        for (int i = 0; i < bytes; ++i) value = (value << 8) | raw[i];
        return true;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

constexpr std::uint32_t tag(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

}  // namespace

bool fontTablesAreWhole(const std::string& path) {
    BigEndianFile file(path);
    std::uint32_t version = 0;
    if (!file.read(0, 4, version)) return false;
    std::uint64_t directory = 0;
    if (version == tag("ttcf")) {
        std::uint32_t first = 0;
        if (!file.read(12, 4, first)) return false;
        directory = first;
        // The version is read again because the first one described the collection, not the font.
        if (!file.read(directory, 4, version)) return false;
    }
    const bool sfnt = version == 0x00010000 || version == tag("OTTO") || version == tag("true");
    if (!sfnt) return true;
    std::uint32_t tables = 0;
    if (!file.read(directory + 4, 2, tables)) return false;
    for (std::uint32_t i = 0; i < tables; ++i) {
        // For the third table of a plain font, i is 2 and the entry starts at 0 + 12 + 32 = 44,
        // with its offset at 52 and its length at 56.
        const std::uint64_t entry = directory + 12 + 16 * std::uint64_t(i);
        std::uint32_t offset = 0, length = 0;
        if (!file.read(entry + 8, 4, offset) || !file.read(entry + 12, 4, length)) return false;
        // Widened before adding, since two 32-bit values could wrap round to a small sum. A table
        // ending exactly at the end of the file passes.
        if (std::uint64_t(offset) + length > file.size()) return false;
    }
    return true;
}

}  // namespace engine
