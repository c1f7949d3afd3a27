/*
 * Runs the scan on a thread of its own and hands what it tells to the window's thread. On the
 * scan's thread the Recorder gathers events and rows into its batch, and publish() moves them into
 * waiting_, blocking while kMostWaiting events already wait. replay(), on the window's thread,
 * swaps waiting_ out and repeats each event in order, taking team and statistics rows from their
 * own vectors. After the rows, run() may wait for readPlayersNow() and then make a second, quiet
 * scan whose PlayerStore takePlayers() returns. Shared state is guarded by mutex_, except stop_,
 * which is atomic so stopIfAsked() can poll it without the lock.
 */
#include "teams/scanahead.h"

#include <chrono>
#include <utility>

namespace runqlx {

namespace {

// How much the scan tells before the window's thread is woken: a batch of
// files, or what a few milliseconds gave, whichever comes first; a message at
// once. Each wake costs both threads a switch, so batches are large; the
// clock is read every few calls only.
constexpr std::size_t kEventsPerBatch = 2048;
constexpr std::chrono::milliseconds kBatchTime{8};
constexpr std::size_t kEventsPerClockRead = 32;
// How far the scan may run ahead of the window: about five calls a file, so
// some six thousand files' rows (about 8 MB) at most wait to be taken in,
// more than a scan reads while the window is being built.
constexpr std::size_t kMostWaiting = 32768;

}  // namespace

// On the scan's thread: keeps what the scan tells in a batch of its own and
// hands it over now and then; stops the scan, between two files, when asked.
class ScanAhead::Recorder : public ScanObserver, public RowSink {
public:
    // Reserving the whole batch up front lets the first batch fill without growing.
    explicit Recorder(ScanAhead& owner) : owner_(owner) { batch_.events.reserve(kEventsPerBatch); }

    void showMessage(const std::string& text) override
    {
        add(Kind::Message, 0, 0, text);
        // A message is handed over at once, so the window can show it without waiting for the
        // batch to fill or for the batch time to pass.
        flush();
    }
    void titleErrorShown() override { add(Kind::TitleError); }
    void progressOpen() override { add(Kind::ProgressOpen); }
    void progressCounting() override
    {
        // A stop here throws Stopped out of scanCatalogue before this call is recorded.
        checkStop();
        add(Kind::ProgressCounting);
    }
    void progressStatus(const std::string& fileName, int lineIndex, int lineCount) override
    {
        add(Kind::ProgressStatus, lineIndex, lineCount, fileName);
    }
    void progressLines(const std::string& fileName, int lastLine, int lineCount) override
    {
        add(Kind::ProgressLines, lastLine, lineCount, fileName);
    }
    void progressAdvance(int percent, int bar) override { add(Kind::ProgressAdvance, percent, bar); }
    void progressClose() override { add(Kind::ProgressClose); }
    void teamCounted(int teamCount) override
    {
        add(Kind::TeamCounted, teamCount);
        // The count is recorded before the check, so a stop here still leaves it in the last batch
        // that run() publishes.
        checkStop();
    }
    void teamRow(TeamListRow&& row) override
    {
        // Rows go to their own vector and an event marks their place; replay() takes them back by
        // counting these events.
        batch_.teamRows.push_back(std::move(row));
        add(Kind::TeamRow);
    }
    void statsRow(StatsRow&& row) override
    {
        batch_.statsRows.push_back(std::move(row));
        add(Kind::StatsRow);
    }

    void flush()
    {
        // publish() may block until the window takes in what waits, and returns batch_ empty; the
        // clock restarts after it returns, so that wait is not counted as batch time.
        owner_.publish(batch_, false);
        last_ = std::chrono::steady_clock::now();
    }
    Batch& batch() { return batch_; }

private:
    void add(Kind kind, int a = 0, int b = 0, const std::string& text = std::string())
    {
        batch_.events.push_back(Event{kind, a, b, text});
        const std::size_t n = batch_.events.size();
        // Example: at event 40 the clock is not read at all; at event 64, if the last flush was 10
        // ms ago, the batch goes out; at event 2048 it goes out whatever the clock says.
        if (n >= kEventsPerBatch ||
            (n % kEventsPerClockRead == 0 && std::chrono::steady_clock::now() - last_ >= kBatchTime))
            flush();
    }
    void checkStop() const { owner_.stopIfAsked(); }

    ScanAhead& owner_;
    Batch batch_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// thread_ is the last member declared, so every other member is built before run() starts on it.
ScanAhead::ScanAhead(const ScanSettings& settings, bool readPlayers)
    : settings_(settings), readPlayers_(readPlayers), thread_([this] { run(); })
{
}

ScanAhead::~ScanAhead()
{
    {
        // Under the lock, so that the thread, about to wait for room or for
        // the players' turn, sees it.
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    // Both waits are woken: publish() waiting for room and run() waiting to be asked for the
    // players; each wait's predicate tests stop_.
    told_.notify_all();
    room_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ScanAhead::stopIfAsked() const
{
    // Throwing unwinds scanCatalogue back to run(), which catches Stopped.
    if (stop_.load(std::memory_order_relaxed))
        throw Stopped{};
}

void ScanAhead::publish(Batch& batch, bool last)
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // A stop ends the wait even when the limit is reached, so the destructor is never held up
        // by a window that no longer takes batches.
        room_.wait(lock, [this] { return waiting_.events.size() < kMostWaiting || stop_.load(); });
        // When nothing waits, one swap hands the whole batch over without moving an element; batch
        // gets back the empty one.
        if (waiting_.events.empty()) {
            std::swap(waiting_, batch);
        } else {
            for (Event& e : batch.events)
                waiting_.events.push_back(std::move(e));
            for (TeamListRow& r : batch.teamRows)
                waiting_.teamRows.push_back(std::move(r));
            for (StatsRow& r : batch.statsRows)
                waiting_.statsRows.push_back(std::move(r));
        }
        if (last)
            rowsDone_ = true;
        // The recorder keeps whichever of its batch and spare_ has more room, so a batch grown
        // once is reused rather than grown again.
        if (batch.events.capacity() < spare_.events.capacity())
            std::swap(batch, spare_);
    }
    // Cleared outside the lock; clearing keeps the capacity.
    batch.events.clear();
    batch.teamRows.clear();
    batch.statsRows.clear();
    // Wakes replay(), which waits for events or rowsDone_.
    told_.notify_all();
}

void ScanAhead::run()
{
    Recorder recorder(*this);
    try {
        TeamCatalogue cat = scanCatalogue(settings_, recorder, recorder);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // The catalogue is stored before the last publish sets rowsDone_, so replay(), once it
            // sees rowsDone_, finds it in place.
            catalogue_ = std::move(cat);
        }
        publish(recorder.batch(), true);
    } catch (const Stopped&) {
        // A stop still publishes what was gathered, with last set, so a replay() under way ends;
        // no catalogue is stored and no players are read.
        publish(recorder.batch(), true);
        const std::lock_guard<std::mutex> lock(mutex_);
        playersDone_ = true;
        return;
    } catch (...) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // failure_ is set before publish marks the rows done, so replay() rethrows it only
            // after repeating everything told before the failure.
            failure_ = std::current_exception();
            playersDone_ = true;
        }
        publish(recorder.batch(), true);
        return;
    }
    std::optional<PlayerStore> players;
    bool read = readPlayers_;
    if (read) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits for readPlayersNow() or takePlayers(), or for the destructor's stop, which cancels
        // the read.
        told_.wait(lock, [this] { return playersAsked_ || stop_.load(); });
        read = !stop_.load();
    }
    if (read) {
        // The same read as the statistics list's scan makes, without its
        // pre-count, its messages or its rows.
        struct Quiet : ScanObserver {
            ScanAhead& owner;
            explicit Quiet(ScanAhead& o) : owner(o) {}
            void showMessage(const std::string&) override {}
            // The only point where this second read can be stopped, between two files.
            void teamCounted(int) override { owner.stopIfAsked(); }
        } quiet(*this);
        try {
            // A copy of the settings with no loading screen, no folder recorded and the store to
            // fill; NoRows drops every row.
            ScanSettings s = settings_;
            s.loadingScreen = false;
            s.recordFolder = false;
            players.emplace();
            s.players = &*players;
            NoRows dropped;
            scanCatalogue(s, quiet, dropped);
            players->setFilled(true);
        } catch (...) {
            // Any failure, a stop included, leaves no players at all rather than a partly filled
            // store.
            players.reset();
        }
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        players_ = std::move(players);
        playersDone_ = true;
    }
    // Wakes takePlayers(), which waits for playersDone_.
    told_.notify_all();
}

TeamCatalogue ScanAhead::replay(ScanObserver& observer, RowSink& sink)
{
    for (;;) {
        Batch batch;
        bool done = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            told_.wait(lock, [this] { return !waiting_.events.empty() || rowsDone_; });
            // The whole waiting batch is taken in one swap; waiting_ is left as this fresh empty
            // Batch, so the scan's next publish swaps rather than appends.
            std::swap(batch, waiting_);
            done = rowsDone_;
        }
        // Wakes publish() if it waits for room.
        room_.notify_one();
        // Rows are taken in the order of their events: the n-th TeamRow event gets teamRows[n],
        // and likewise for statistics rows.
        std::size_t teamRow = 0, statsRow = 0;
        for (Event& e : batch.events) {
            switch (e.kind) {
            case Kind::TeamRow:
                sink.teamRow(std::move(batch.teamRows[teamRow++]));
                break;
            case Kind::StatsRow:
                sink.statsRow(std::move(batch.statsRows[statsRow++]));
                break;
            case Kind::Message:
                observer.showMessage(e.text);
                break;
            case Kind::TitleError:
                observer.titleErrorShown();
                break;
            case Kind::ProgressOpen:
                observer.progressOpen();
                break;
            case Kind::ProgressCounting:
                observer.progressCounting();
                break;
            case Kind::ProgressStatus:
                observer.progressStatus(e.text, e.a, e.b);
                break;
            case Kind::ProgressLines:
                observer.progressLines(e.text, e.a, e.b);
                break;
            case Kind::ProgressAdvance:
                observer.progressAdvance(e.a, e.b);
                break;
            case Kind::ProgressClose:
                observer.progressClose();
                break;
            case Kind::TeamCounted:
                observer.teamCounted(e.a);
                break;
            }
        }
        // done was read in the same locked step as the swap, so this batch held the last of the
        // events.
        if (done)
            break;
        batch.events.clear();
        batch.teamRows.clear();
        batch.statsRows.clear();
        const std::lock_guard<std::mutex> lock(mutex_);
        // The emptied batch becomes spare_ when it has more room, for the recorder to take in
        // publish().
        if (spare_.events.capacity() < batch.events.capacity())
            std::swap(spare_, batch);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // A failed scan throws here, after everything it told before failing has been repeated.
    if (failure_)
        std::rethrow_exception(failure_);
    return std::move(catalogue_);
}

bool ScanAhead::makes(const ScanSettings& s) const
{
    const ScanSettings& a = settings_;
    // A scan asked for with particular files is never this one, whatever its other settings.
    return a.datDirectory == s.datDirectory && a.listViewStyle == s.listViewStyle &&
           a.showDetailedErrorMessages == s.showDetailedErrorMessages && a.loadingScreen == s.loadingScreen &&
           a.recordFolder == s.recordFolder && !s.files;
}

bool ScanAhead::rowsDone()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return rowsDone_;
}

void ScanAhead::readPlayersNow()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        playersAsked_ = true;
    }
    told_.notify_all();
}

std::optional<PlayerStore> ScanAhead::takePlayers()
{
    // Asking first means a caller that never called readPlayersNow() is not left waiting; without
    // readPlayers_, playersDone_ is set once the rows are done and nothing is returned.
    readPlayersNow();
    std::unique_lock<std::mutex> lock(mutex_);
    told_.wait(lock, [this] { return playersDone_; });
    return std::move(players_);
}

}  // namespace runqlx
