// FolderWatcher: which entries of one folder were added, removed, renamed,
// written or changed in their permissions, as the system tells (inotify,
// through FolderWatch), so that a window can know its folder changed without
// looking at its files. The system tells of files written in place as well as
// of files replaced, which a QFileSystemWatcher of the folder does not. A
// folder on a network file system (where changes made by other machines go
// untold), or beyond the system's limit of watches, cannot be watched:
// watch() says so, and the caller looks at the folder as before.
#pragma once
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "platform/folderwatch.h"

class QSocketNotifier;

namespace runqlx {

// What the watch saw since it was last asked.
struct FolderEvents {
    std::vector<std::string> names;  // the entries, each once
    bool unknown = false;            // changes went unseen: events were lost, or the folder itself moved or went
};

class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Watches `folder` from now on (and no other), forgetting what was seen;
    // false, with nothing watched, when it cannot be watched.
    bool watch(const std::string& folder);
    // Takes over a watch started earlier (its folder, and what it has been
    // told since it started, which the next poll takes in); false, with
    // nothing watched, when it watches nothing.
    bool adopt(FolderWatch watch);
    void stop();
    // True while the folder is watched: from watch() until stop(), or until
    // the folder itself moved or went.
    bool watching() const { return watch_.watching(); }
    const std::string& folder() const { return watch_.folder(); }

    // Takes in at once what the system has told so far, without waiting for
    // the event loop to hand it over.
    void poll();
    // What was seen since the last take; forgotten here.
    FolderEvents take();

    // Whether a folder on this file system can be watched: not on a network
    // file system, or a FUSE one (which may be one).
    static bool watchableFileSystem(const std::string& folder) { return FolderWatch::watchableFileSystem(folder); }

signals:
    // Something was seen (once for each batch taken in).
    void changed();

private:
    // Reads the watch as the event loop tells.
    void listen();

    FolderWatch watch_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool unknown_ = false;
    std::vector<std::string> names_;  // sorted, each once
};

}  // namespace runqlx
