// The watch of a folder through the system (inotify): every way a file of it
// changes is told with the file's name, including a file written in place;
// a change is seen at once on asking, before the event loop hands it over;
// the folder itself moved or removed ends the watch with the changes unknown;
// a folder that cannot be watched is refused.
#include <QSignalSpy>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/qtfolderwatcher.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

class FolderWatcherTest : public QObject {
    Q_OBJECT
private slots:
    void tellsEveryChangeOfAFileByName();
    void aChangeIsSeenOnAskingBeforeTheEventLoopRuns();
    void theFolderMovedOrRemovedEndsTheWatch();
    void aFolderThatCannotBeWatchedIsRefused();
};

void FolderWatcherTest::tellsEveryChangeOfAFileByName()
{
    TempDir dir;
    const std::string folder = dir.makeDir("dat");
    writeFileBytes(joinPath(folder, "OLD.dat"), "*A old\r\n");
    writeFileBytes(joinPath(folder, "KEPT.dat"), "*A kept\r\n");
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> names;
    } cases[] = {
        {"a file made", [&] { writeFileBytes(joinPath(folder, "NEW.dat"), "*A new\r\n"); }, {"NEW.dat"}},
        {"a file written in place, as an editor may write it",
         [&] {
             const int fd = ::open(joinPath(folder, "KEPT.dat").c_str(), O_WRONLY);
             QVERIFY(fd >= 0);
             QCOMPARE(::write(fd, "*B", 2), ssize_t{2});
             ::close(fd);
         },
         {"KEPT.dat"}},
        {"a file renamed",
         [&] { std::filesystem::rename(joinPath(folder, "OLD.dat"), joinPath(folder, "RENAMED.dat")); },
         {"OLD.dat", "RENAMED.dat"}},
        {"a file replaced by a renamed one",
         [&] {
             writeFileBytes(joinPath(folder, "KEPT.dat.tmp"), "*C\r\n");
             std::filesystem::rename(joinPath(folder, "KEPT.dat.tmp"), joinPath(folder, "KEPT.dat"));
         },
         {"KEPT.dat", "KEPT.dat.tmp"}},
        {"a file's permissions changed", [&] { ::chmod(joinPath(folder, "KEPT.dat").c_str(), 0); }, {"KEPT.dat"}},
        {"a file removed", [&] { std::filesystem::remove(joinPath(folder, "NEW.dat")); }, {"NEW.dat"}},
    };
    FolderWatcher watcher;
    QVERIFY(watcher.watch(folder));
    QVERIFY(watcher.watching());
    QCOMPARE(watcher.folder(), folder);
    QSignalSpy told(&watcher, &FolderWatcher::changed);
    // Reading the folder's files tells nothing.
    QVERIFY(readFileBytes(joinPath(folder, "KEPT.dat")).has_value());
    QTest::qWait(20);
    QCOMPARE(told.count(), 0);
    for (const auto& c : cases) {
        told.clear();
        c.change();
        // Told through the event loop; the rest of the change (told by then) taken in.
        QVERIFY2(told.wait(2000), c.what);
        watcher.poll();
        const FolderEvents seen = watcher.take();
        QVERIFY2(seen.names == c.names, c.what);
        QVERIFY2(!seen.unknown, c.what);
        QCOMPARE(watcher.take().names.size(), size_t{0});
    }
    QVERIFY(watcher.watching());
}

void FolderWatcherTest::aChangeIsSeenOnAskingBeforeTheEventLoopRuns()
{
    TempDir dir;
    FolderWatcher watcher;
    QVERIFY(watcher.watch(dir.path()));
    writeFileBytes(joinPath(dir.path(), "TEAM.dat"), "*A\r\n");
    QCOMPARE(watcher.take().names.size(), size_t{0});
    watcher.poll();
    QCOMPARE(watcher.take().names, std::vector<std::string>{"TEAM.dat"});
    // Watching again forgets what was seen.
    writeFileBytes(joinPath(dir.path(), "OTHER.dat"), "*A\r\n");
    QVERIFY(watcher.watch(dir.path()));
    watcher.poll();
    QCOMPARE(watcher.take().names.size(), size_t{0});
}

void FolderWatcherTest::theFolderMovedOrRemovedEndsTheWatch()
{
    for (const bool removed : {false, true}) {
        TempDir dir;
        const std::string folder = dir.makeDir("dat");
        FolderWatcher watcher;
        QVERIFY(watcher.watch(folder));
        if (removed)
            std::filesystem::remove_all(folder);
        else
            std::filesystem::rename(folder, joinPath(dir.path(), "moved"));
        watcher.poll();
        QVERIFY(watcher.take().unknown);
        QVERIFY(!watcher.watching());
        // A folder made again at the path is a new one to watch.
        std::filesystem::create_directories(folder);
        QVERIFY(watcher.watch(folder));
        QVERIFY(watcher.watching());
    }
}

void FolderWatcherTest::aFolderThatCannotBeWatchedIsRefused()
{
    TempDir dir;
    FolderWatcher watcher;
    QVERIFY(FolderWatcher::watchableFileSystem(dir.path()));
    QVERIFY(!watcher.watch(joinPath(dir.path(), "missing")));
    QVERIFY(!watcher.watching());
    // A file is no folder to watch.
    writeFileBytes(joinPath(dir.path(), "TEAM.dat"), "*A\r\n");
    QVERIFY(!watcher.watch(joinPath(dir.path(), "TEAM.dat")));
    // Refusing one folder stops the watch of the one before.
    QVERIFY(watcher.watch(dir.path()));
    QVERIFY(!watcher.watch(joinPath(dir.path(), "missing")));
    QVERIFY(!watcher.watching());
}

QTEST_MAIN(FolderWatcherTest)
#include "folderwatcher_test.moc"
