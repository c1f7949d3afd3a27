// Schedule files (*.sch) and the day-by-day table of games read from them.
// A schedule file is a run of 430-character day records: columns 3-10 hold the
// date "mm/dd/yy", columns 11-430 fifteen 28-character game slots (visitor 8,
// home 8, per-game switches 12). The table keeps date, visitor and home of
// every filled slot in file order, identifiers exactly as written.
#pragma once
#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace runqlx {

struct ScheduledGame {
    std::string Date;     // "mm/dd/yy" as read
    std::string Visitor;  // 8 characters, blanks kept
    std::string Home;     // 8 characters, blanks kept
};

// Up to kCapacity games in file order. Games holds entries 0..LastIndex; every
// entry beyond LastIndex reads as empty texts (entry()).
struct ScheduleTable {
    static constexpr int kCapacity = 5500;

    std::vector<ScheduledGame> Games;
    int LastIndex = -1;
    bool Loading = false;
    bool CancelRequested = false;

    ScheduleTable();

    int count() const { return LastIndex + 1; }
    // Entry `index` (0..kCapacity-1); empty texts beyond LastIndex.
    const ScheduledGame& entry(int index) const;
    // Stores one game after the last; false (nothing stored) when the table is full.
    bool append(ScheduledGame game);
    // Every entry empty, LastIndex -1; the flags are left alone.
    void clear();
};

// Layout of a day record.
inline constexpr std::size_t kDayRecordLength = 430;
inline constexpr std::size_t kSlotCount = 15;
inline constexpr std::size_t kSlotLength = 28;
// Chunks of this length or shorter are never day records.
inline constexpr std::size_t kShortChunkLimit = 400;

// A load that cannot go on: a day record cut short inside a game slot.
class ScheduleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScheduleReadResult {
    bool cancelled = false;   // CancelRequested was seen; Loading stays set
    bool full = false;        // more games than the table holds; the rest was not read
    std::string notice;       // what to tell the user about a full table ("" otherwise)
    std::string readProblem;  // the system's reason when the file could not be opened or read
};

// The first part of a load: every entry emptied, LastIndex -1,
// CancelRequested cleared, Loading set.
void beginScheduleLoad(ScheduleTable& table);

// Reads day records from `in` into a table prepared by beginScheduleLoad.
// Line breaks (CR, LF) between records are skipped. Each chunk of up to 430
// characters (ending early before a line feed) longer than 400 characters whose
// column 5 is "/" is a day; every slot with a visitor other than eight blanks
// is stored. `yield` runs after every accepted chunk; CancelRequested is polled
// before each chunk. On a normal end Loading and CancelRequested are cleared.
// Throws ScheduleError for a day record that ends inside a slot (the games
// stored before it stay; Loading stays set). `sourceName` names the file in
// messages.
ScheduleReadResult readScheduleRecords(ScheduleTable& table, std::istream& in, const std::string& sourceName,
                                       const std::function<void()>& yield = {});

// The same over a file; a file that cannot be opened or read reads as an
// empty one, with the system's reason in readProblem.
ScheduleReadResult readScheduleFile(ScheduleTable& table, const std::string& path,
                                    const std::function<void()>& yield = {});

// beginScheduleLoad followed by readScheduleFile, for callers without a window.
ScheduleReadResult loadScheduleFile(ScheduleTable& table, const std::string& path,
                                    const std::function<void()>& yield = {});

}  // namespace runqlx
