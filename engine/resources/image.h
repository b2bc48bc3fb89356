#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// A decoded picture: 8 bits per channel, RGBA when the file has an alpha channel (or a
// transparency chunk), RGB otherwise; rows top to bottom, no padding. The pixels may be changed
// in place before the image becomes a texture.
class Image : public Ref {
public:
    static Image* create() { return createAutoreleased<Image>(); }  // empty, to be filled by an init

    // PNG or JPEG, told apart by their signatures; relative paths go below the asset root.
    // False (and a log line) when the file is unreadable, of another kind or damaged.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(std::string_view bytes, const std::string& name = "<memory>");
    // Takes a copy of width x height pixels of 3 or 4 bytes.
    bool initWithRawData(const unsigned char* pixels, int width, int height, bool hasAlpha);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    int getBitsPerComponent() const { return 8; }
    int bytesPerPixel() const { return hasAlpha_ ? 4 : 3; }
    unsigned char* getData() { return reinterpret_cast<unsigned char*>(words_.data()); }
    const unsigned char* getData() const { return reinterpret_cast<const unsigned char*>(words_.data()); }
    std::size_t getDataLen() const { return length_; }
    // Hands the pixel bytes over as the 32-bit words that hold them (an RGBA image's pixels are its
    // words, one each) and leaves the image empty: for a caller that converts them in place rather
    // than copying them.
    std::vector<std::uint32_t> takeWords();

    // Writes the pixels as a PNG file; false when it cannot be written.
    bool saveToPNG(const std::string& path) const;

    // Pictures wider or higher than this are refused as damaged rather than allocated.
    static constexpr int kMaxSide = 4096;  // the largest texture a phone GPU takes

    Image() = default;
    bool init() { return true; }

private:
    bool decodePng(std::string_view bytes, const std::string& name);
    bool decodeJpeg(std::string_view bytes, const std::string& name);

    // Stored as words so that an RGBA picture's pixels can become 32-bit texels where they lie.
    static std::vector<std::uint32_t> wordsFor(std::size_t bytes) { return std::vector<std::uint32_t>((bytes + 3) / 4); }
    void adoptWords(std::vector<std::uint32_t> words, std::size_t bytes);

    std::vector<std::uint32_t> words_;
    std::size_t length_ = 0;  // bytes of pixels at the start of words_
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
};

}  // namespace engine
