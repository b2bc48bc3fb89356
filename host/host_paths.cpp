#include "host/host_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace host {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// What is at path (not_found when nothing); none, with the reason in error, when that cannot be
// told (a folder on the way that may not be searched).
fs::file_status statusOf(const std::string& path, const std::string& name, std::string& error) {
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    if (status.type() == fs::file_type::none) {
        error = name + ": " + failure.message();
    }
    return status;
}

bool checkAssetFolder(const std::string& path, std::string& error) {
    const std::string name = "--assets " + quoted(path);
    const fs::file_status status = statusOf(path, name, error);
    if (status.type() == fs::file_type::none) {
        return false;
    }
    if (!fs::exists(status)) {
        error = name + ": no such folder";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = name + " is not a folder";
        return false;
    }
    std::error_code failure;
    fs::directory_iterator entries(path, failure);
    if (failure) {
        error = name + ": the folder cannot be read (" + failure.message() + ")";
        return false;
    }
    if (entries == fs::directory_iterator()) {
        error = name + ": the folder is empty";
        return false;
    }
    return true;
}

bool checkWritableFolder(const std::string& path, std::string& error) {
    const std::string name = "--writable " + quoted(path);
    const fs::file_status status = statusOf(path, name, error);
    if (status.type() == fs::file_type::none) {
        return false;
    }
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = name + " is not a folder";
        return false;
    }
    if (!fs::exists(status)) {
        std::error_code failure;
        fs::create_directories(path, failure);
        if (failure) {
            error = name + ": the folder cannot be made (" + failure.message() + ")";
            return false;
        }
    }
    // Permission bits do not tell (root, read-only mounts, ACLs): only a write does.
    std::string probe = (fs::path(path) / ".dunevar-write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = name + ": the folder cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool checkLogFile(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        error = "--log " + quoted(path) + ": the file cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // Opening is not enough: a full disk, or a device such as /dev/full, opens and then takes
    // nothing. The line also marks where this run's log begins in a file kept across runs.
    const bool written = std::fputs("host: a new run\n", file) >= 0 && std::fflush(file) == 0;
    const int failure = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "--log " + quoted(path) + ": the file cannot be written (" + std::strerror(written ? errno : failure) +
                ")";
        return false;
    }
    return true;
}

}  // namespace

bool checkHostPaths(const HostOptions& options, std::string& error) {
    return (options.assetDir.empty() || checkAssetFolder(options.assetDir, error)) &&
           (options.writableDir.empty() || checkWritableFolder(options.writableDir, error)) &&
           (options.logFile.empty() || checkLogFile(options.logFile, error));
}

}  // namespace host
