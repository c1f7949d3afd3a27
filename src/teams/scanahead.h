// ScanAhead: a scan of the DAT folder run on a thread of its own, started
// before the window that shows it is built, so that the reading and the
// building go on side by side. What the scan tells (rows, messages, progress,
// counts) is kept in order, never more than some thousands of files' worth
// ahead of the window (a message box left open does not let it read the
// whole league into memory), and handed over on the window's thread by
// replay(), which gives the observer and the sink exactly the calls a scan
// made there would, waiting for what is still to come. With the statistics
// list, the players of the team files are read afterwards on the same thread,
// when asked for (once the window is up, or when they are wanted), from a
// second read made as that list's scan makes it, so that neither the rows nor
// the window's first paint wait for them.
#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "teams/catalogue.h"
#include "teams/players.h"

namespace runqlx {

class ScanAhead {
public:
    // Starts the scan of `settings` (its `players`, `files` and
    // `countedBefore` unset; `recordFolder` set). With `readPlayers`, the
    // players are read once the rows are done.
    ScanAhead(const ScanSettings& settings, bool readPlayers);
    // Stops the scan at its next file, and waits for the thread.
    ~ScanAhead();
    ScanAhead(const ScanAhead&) = delete;
    ScanAhead& operator=(const ScanAhead&) = delete;

    const ScanSettings& settings() const { return settings_; }
    bool readsPlayers() const { return readPlayers_; }
    // Whether it is the scan `s` asks for (its players aside): the same
    // folder, list, messages and loading screen, with the folder recorded.
    bool makes(const ScanSettings& s) const;

    // Tells `observer` and `sink` what the scan told, in its order, as it
    // comes; returns the catalogue once the scan has ended. A failure of the
    // scan is thrown here, where a scan on this thread would have thrown it.
    // Called once.
    TeamCatalogue replay(ScanObserver& observer, RowSink& sink);

    // Whether every row has been read (replay then waits for nothing).
    bool rowsDone();
    // Starts reading the players, once the rows are done.
    void readPlayersNow();
    // The players read after the rows, once they are (starting their read
    // and waiting for it); nothing when they were not to be read or their
    // read failed. Called once.
    std::optional<PlayerStore> takePlayers();

private:
    enum class Kind : unsigned char {
        TeamRow,
        StatsRow,
        Message,
        TitleError,
        ProgressOpen,
        ProgressCounting,
        ProgressStatus,
        ProgressLines,
        ProgressAdvance,
        ProgressClose,
        TeamCounted,
    };
    struct Event {
        Kind kind;
        int a = 0, b = 0;
        std::string text;  // a message, or the file of a status line
    };
    // What the scan told since the window last took it.
    struct Batch {
        std::vector<Event> events;
        std::vector<TeamListRow> teamRows;
        std::vector<StatsRow> statsRows;
    };
    class Recorder;
    struct Stopped {};

    void run();
    // Ends the scan (on its thread, between two files) once it is to stop.
    void stopIfAsked() const;
    // Hands the recorder's batch over to the window's thread.
    void publish(Batch& batch, bool last);

    const ScanSettings settings_;
    const bool readPlayers_;

    std::mutex mutex_;
    std::condition_variable told_;  // the window's thread: more to take in, or the players are read
    std::condition_variable room_;  // the scan's thread: the window took in what was waiting
    Batch waiting_;
    // A batch the window's thread is done with, emptied but keeping its
    // room, for the scan's next one: batches are not grown again and again.
    Batch spare_;
    bool rowsDone_ = false;
    bool playersAsked_ = false;
    bool playersDone_ = false;
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
    TeamCatalogue catalogue_;
    std::optional<PlayerStore> players_;
    std::thread thread_;
};

}  // namespace runqlx
