/*
 * Reads, copies and replaces whole files. The central path is replaceFile: write a temporary file,
 * flush it, close it, rename it over the target, then flush the folder; writeFileAtomically and
 * copyFileReporting both go through it and only translate its outcome. The flushing switch is
 * shared by the file and folder flushes.
 */
#include "src/save/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace save_io {

namespace {

// A single write may take only part of the bytes, so the rest is offered again: if 4096 of 10000
// are taken, the next call starts at byte 4096.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool flushingToDisk = true;
std::atomic<unsigned long> replacements{0};

bool flush(int fd) { return !flushingToDisk || ::fsync(fd) == 0; }

// A rename lasts only once the folder holding the name is flushed too. Some file systems cannot
// flush a folder at all (EINVAL); there nothing more can be done, and it is no failure.
bool syncParentFolder(const std::string& path) {
    if (!flushingToDisk) return true;
    std::string::size_type slash = path.rfind('/');
    // "saves/a" gives "saves", a bare "a" gives ".", and "/a" keeps the slash and gives "/"
    // instead of an empty name.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and without it a truncated read would pass as the whole file.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

std::string partialPathFor(const std::string& path) { return path + ".partial"; }

const char* describe(WriteOutcome outcome) {
    switch (outcome) {
        case WriteOutcome::Written: return "written";
        case WriteOutcome::CannotOpen: return "cannot open the temporary file";
        case WriteOutcome::WriteFailed: return "write failed";
        case WriteOutcome::CloseFailed: return "close failed";
        case WriteOutcome::RenameFailed: return "rename failed";
        case WriteOutcome::SyncFailed: return "folder flush failed";
    }
    return "unknown";
}

void setFlushingToDisk(bool on) { flushingToDisk = on; }

WriteOutcome replaceFile(const std::string& path, std::string_view bytes) {
    const std::string partial = partialPathFor(path);
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteOutcome::CannotOpen;
    // The flush must come before the rename, or a power loss could leave the new name on a file
    // whose bytes never reached the disk.
    const bool written = writeAll(fd, bytes) && flush(fd);
    // Closed even after a failed write, so the descriptor does not leak; the write failure is then
    // the one reported.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(partial.c_str());
        return written ? WriteOutcome::CloseFailed : WriteOutcome::WriteFailed;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        ::unlink(partial.c_str());
        return WriteOutcome::RenameFailed;
    }
    // Counted before the folder flush, so a replacement that ends in SyncFailed is included.
    ++replacements;
    return syncParentFolder(path) ? WriteOutcome::Written : WriteOutcome::SyncFailed;
}

unsigned long replacementCount() { return replacements.load(); }

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    return replaceFile(path, bytes) == WriteOutcome::Written;
}

// The source is read completely and closed before the destination is touched, so a failed read
// leaves the destination as it was.
int copyFileReporting(const std::string& source, const std::string& destination) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) {
        std::puts("Cannot open source file.");
        return -1;
    }
    std::string bytes;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        bytes.append(buffer, got);
    }
    bool readFailed = std::ferror(in) != 0;
    bool closeFailed = std::fclose(in) != 0;
    if (readFailed) {
        std::puts("Error reading source file.");
        return -1;
    }
    if (closeFailed) {
        std::puts("Error closing source file.");
        return -1;
    }
    switch (replaceFile(destination, bytes)) {
        case WriteOutcome::Written: return 0;
        case WriteOutcome::CannotOpen: std::puts("Cannot open destination file."); return -1;
        case WriteOutcome::WriteFailed:
        // The destination already holds the new bytes here, although the caller gets -1.
        case WriteOutcome::SyncFailed: std::puts("Error writing destination file."); return -1;
        case WriteOutcome::CloseFailed: std::puts("Error closing destination file."); return -1;
        case WriteOutcome::RenameFailed: std::puts("Cannot replace destination file."); return -1;
    }
    return -1;
}

bool writeFileQuickly(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it can also fail
    // itself, when buffered bytes are written out.
    return (std::fclose(file) == 0) && written;
}

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool canOpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }

}  // namespace save_io
