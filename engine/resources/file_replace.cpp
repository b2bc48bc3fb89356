#include "engine/resources/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Writes and closes; false with the reason on the first failure.
bool writeAndClose(int fd, std::string_view bytes, std::string& why) {
    bool ok = writeAll(fd, bytes);
    if (!ok) why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    return ok;
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& why) {
    if (path.empty()) {
        why = "no file named";
        return false;
    }
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        why = "it is a folder";
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or pipe: renaming over it would remove it. Without waiting for a reader that
        // may never come.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            why = std::strerror(errno);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return writeAndClose(fd, bytes, why);
    }

    // A rename over a link would replace the link, not the file it names.
    std::filesystem::path target = path;
    if (exists) {
        std::error_code error;
        std::filesystem::path resolved = std::filesystem::canonical(target, error);
        if (!error) target = std::move(resolved);
    }
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, exists ? (info.st_mode & 07777) : 0644);
    bool ok = writeAndClose(fd, bytes, why);
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace engine
