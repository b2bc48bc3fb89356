#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the game's files live: the read-only asset tree (a folder set by the host or a test) and
// the writable folder for saves. Set up once at start, before any read; not for concurrent changes.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Relative asset paths are resolved against this folder; empty means the current directory.
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // The folder for saves and side files, always ending in "/". Created when set; defaults to
    // $XDG_DATA_HOME/dunevar/ (or ~/.local/share/dunevar/), created on first use.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath();

    // An absolute path comes back unchanged, a relative one is put below the asset root. Whether the
    // file exists is not checked, so the result may name a file still to be written. Empty in, empty out.
    std::string fullPathFromRelativePath(const std::string& path) const;

    // The whole file, byte for byte; relative paths are resolved first. Nothing when it cannot be
    // read, with a log line while the failure notice is on.
    std::optional<std::string> getFileData(const std::string& path) const;
    bool isFileExist(const std::string& path) const;

    // The failure notice: readers that probe for optional files switch it off around the read.
    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    // What the game does about a file it needs and cannot read (missing, unreadable, or read but
    // damaged): told the full path while the failure notice is on. getFileData reports what it
    // cannot read; readers report what they cannot make sense of. Empty (the default) for nothing.
    using UnreadableNotice = std::function<void(const std::string& fullPath)>;
    void setUnreadableNotice(UnreadableNotice notice) { unreadableNotice_ = std::move(notice); }
    void reportUnreadable(const std::string& path) const;

    // Sees every whole-file read: the full path and whether it could be read. For tests and tools
    // that learn which files a run reads; empty (the default) for none.
    using ReadObserver = std::function<void(const std::string& fullPath, bool read)>;
    void setReadObserver(ReadObserver observer) { readObserver_ = std::move(observer); }

private:
    FileUtils() = default;
    void noteRead(const std::string& fullPath, bool read) const {
        if (readObserver_) readObserver_(fullPath, read);
    }

    ReadObserver readObserver_;
    UnreadableNotice unreadableNotice_;

    std::string assetRoot_;
    std::string writablePath_;
    bool popupNotify_ = true;
};

}  // namespace engine
