/*
 * Resolves asset paths, reads whole files and chooses the writable folder. getFileData resolves
 * its path first and, on failure, tells the read observer before the unreadable notice. The popup
 * flag silences both the log line and the notice, but the observer hears of the read either way.
 */
#include "engine/resources/file_utils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace engine {

namespace {

// Empty stays empty, because adding a slash would turn it into the filesystem root.
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset; otherwise the folder would end up relative
    // to the current directory.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return withTrailingSlash(dataHome) + "dunevar/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withTrailingSlash(home) + ".local/share/dunevar/";
    }
    return "./";
}

void createFolder(const std::string& folder) {
    std::error_code ignored;  // an unusable folder shows up as failed writes, which callers report
    std::filesystem::create_directories(folder, ignored);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& folder) {
    assetRoot_ = folder;
    // fullPathFromRelativePath adds its own separator, so "/data//" is kept as "/data". The size
    // test leaves a lone "/" intact.
    while (assetRoot_.size() > 1 && assetRoot_.back() == '/') {
        assetRoot_.pop_back();
    }
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withTrailingSlash(folder);
    // An empty folder creates nothing and makes the next getWritablePath fall back to the default.
    if (!writablePath_.empty()) {
        createFolder(writablePath_);
    }
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createFolder(writablePath_);
    }
    return writablePath_;
}

std::string FileUtils::fullPathFromRelativePath(const std::string& path) const {
    if (path.empty() || path.front() == '/' || assetRoot_.empty()) {
        return path;
    }
    // The general join below would give two leading slashes here.
    if (assetRoot_ == "/") {
        return "/" + path;
    }
    return assetRoot_ + "/" + path;
}

std::optional<std::string> FileUtils::getFileData(const std::string& path) const {
    const std::string fullPath = fullPathFromRelativePath(path);
    std::FILE* file = fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        if (popupNotify_) {
            log("Get data from file(%s) failed!", fullPath.c_str());
        }
        noteRead(fullPath, false);
        reportUnreadable(fullPath);
        return std::nullopt;
    }
    std::string contents;
    char buffer[64 * 1024];
    std::size_t got = 0;
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart before the
    // file is closed. After an error the bytes already gathered are discarded.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        contents.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (popupNotify_) {
            log("Get data from file(%s) failed!", fullPath.c_str());
        }
        noteRead(fullPath, false);
        reportUnreadable(fullPath);
        return std::nullopt;
    }
    noteRead(fullPath, true);
    return contents;
}

void FileUtils::reportUnreadable(const std::string& path) const {
    if (popupNotify_ && unreadableNotice_) unreadableNotice_(fullPathFromRelativePath(path));
}

bool FileUtils::isFileExist(const std::string& path) const {
    const std::string fullPath = fullPathFromRelativePath(path);
    std::error_code error;
    // The overload with an error code returns false instead of throwing; a folder also gives
    // false.
    return !fullPath.empty() && std::filesystem::is_regular_file(fullPath, error);
}

}  // namespace engine
