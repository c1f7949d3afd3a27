// FolderWatch: the system's watch (inotify) of one folder's entries, added,
// removed, renamed, written or changed in their permissions, read when asked.
// It can be started before any window exists (a scan started with the
// program) and handed to the window's FolderWatcher, which then reads it as
// the event loop tells it to.
#pragma once
#include <string>
#include <vector>

namespace runqlx {

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(FolderWatch&& other) noexcept;
    FolderWatch& operator=(FolderWatch&& other) noexcept;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches `folder` from now on (and no other); false, with nothing
    // watched, when it cannot be watched: on a network file system (where
    // changes made by other machines go untold), or beyond the system's limit
    // of watches.
    bool watch(const std::string& folder);
    void stop();
    // True from watch() until stop(), or until the folder itself moved or went.
    bool watching() const { return watch_ >= 0; }
    const std::string& folder() const { return folder_; }
    // What the system tells is read from here (for an event loop to wait on).
    int descriptor() const { return fd_; }

    // Reads what the system has told so far, without waiting: the entries
    // named are added to `names` (sorted, each once); `unknown` is set when
    // changes went unseen (events lost, or the folder itself moved or went,
    // which ends the watch). True when anything was told.
    bool read(std::vector<std::string>& names, bool& unknown);

    // Whether a folder on this file system can be watched: not on a network
    // file system, or a FUSE one (which may be one).
    static bool watchableFileSystem(const std::string& folder);

private:
    void close();

    int fd_ = -1;
    int watch_ = -1;
    std::string folder_;
};

}  // namespace runqlx
