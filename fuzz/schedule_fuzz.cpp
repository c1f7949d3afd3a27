// Schedule files from outside: the reader must store at most the table's
// capacity, never read past a chunk, and fail only with its own errors; a
// cancelled load keeps the games read before it, and a table that fills up
// keeps the first games; the calendar's rules over what it stored must hold
// for any bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/calendarday.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulefile.h"

using namespace runqlx;

namespace {

struct Load {
    ScheduleReadResult result;
    bool failed = false;
    int yields = 0;
};

// Reads `bytes` into `table` (prepared by the caller); `cancelAfter` yields,
// the load is asked to stop (never when negative).
Load readInto(ScheduleTable& table, const std::string& bytes, int cancelAfter = -1)
{
    Load load;
    std::istringstream in(bytes);
    try {
        load.result = readScheduleRecords(table, in, "fuzz.sch", [&] {
            if (++load.yields == cancelAfter)
                table.CancelRequested = true;
        });
    } catch (const ScheduleError& e) {
        load.failed = true;
        if (std::string(e.what()).rfind("The schedule file fuzz.sch has a day record cut short", 0) != 0)
            std::abort();
    }
    return load;
}

bool sameGame(const ScheduledGame& a, const ScheduledGame& b)
{
    return a.Date == b.Date && a.Visitor == b.Visitor && a.Home == b.Home;
}

// Games [from, from + count) of `table` are games [0, count) of `whole`.
void checkSameGames(const ScheduleTable& table, int from, const ScheduleTable& whole, int count)
{
    for (int i = 0; i < count; ++i)
        if (!sameGame(table.entry(from + i), whole.entry(i)))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The tables are kept from one input to the next, as a window keeps its
    // own: every load begins by emptying its table.
    static ScheduleTable table, part, full;
    beginScheduleLoad(table);
    const Load load = readInto(table, bytes);
    const bool failed = load.failed;
    if (table.count() > ScheduleTable::kCapacity || table.Games.size() != static_cast<std::size_t>(table.count()))
        std::abort();
    if (table.Loading != failed || table.CancelRequested || load.result.cancelled)
        std::abort();
    if (load.result.full != !load.result.notice.empty() ||
        (load.result.full && table.count() != ScheduleTable::kCapacity))
        std::abort();
    for (int i = 0; i <= table.LastIndex; ++i) {
        const ScheduledGame& g = table.entry(i);
        if (g.Date.size() != 8 || g.Visitor.size() != 8 || g.Home.size() != 8 || g.Visitor == "        " ||
            g.Date[2] != '/')
            std::abort();
    }
    if (!table.entry(table.count()).Date.empty() || !table.entry(-1).Visitor.empty())
        std::abort();

    // The days follow one another with their games, which add up to the table.
    int games = 0;
    const std::vector<ScheduleDay> days = scheduleDays(table);
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (days[d].games < 1 || (d > 0 && days[d].date == days[d - 1].date))
            std::abort();
        games += days[d].games;
    }
    if (games != table.count())
        std::abort();

    // Asked to stop halfway, a load keeps what it read before the stop, and
    // stays marked as loading.
    if (load.yields > 1) {
        beginScheduleLoad(part);
        const Load stopped = readInto(part, bytes, load.yields / 2);
        if (stopped.failed || !stopped.result.cancelled || !part.Loading || part.count() > table.count())
            std::abort();
        checkSameGames(part, 0, table, part.count());
    }

    // A table that is nearly full stands for a long file: the first games of
    // this one are added up to the capacity, the rest is not read, and the
    // load still ends normally.
    if (!failed && !load.result.full && table.count() > 0) {
        constexpr int kRoom = 16;
        constexpr int kFilled = ScheduleTable::kCapacity - kRoom;
        // Filled once; later inputs only drop what the one before added.
        if (full.count() < kFilled) {
            beginScheduleLoad(full);
            for (int i = 0; i < kFilled; ++i)
                full.append({"01/01/01", "FILLER  ", "FILLER  "});
        }
        full.Games.resize(kFilled);
        full.LastIndex = kFilled - 1;
        full.Loading = true;
        const Load rest = readInto(full, bytes);
        const int added = full.count() - kFilled;
        if (rest.failed || full.Loading || rest.result.full != (table.count() > kRoom) ||
            added != std::min(table.count(), kRoom))
            std::abort();
        checkSameGames(full, kFilled, table, added);
    }

    // The calendar's rules over the table and over the same bytes as texts.
    try {
        const ScheduleSpan span = scheduleSpan(table, 2003);
        if (span.range.minimum > span.range.maximum ||
            (span.first != span.range.minimum && span.first != span.range.maximum))
            std::abort();
    } catch (const DateError&) {
    }
    const std::string field = bytes.substr(0, 10);
    if (searchKey(field).size() != 8)
        std::abort();
    const auto lines = dayGameLines(table, field);
    if (lines.size() % 3 != 0)
        std::abort();
    if (const auto date = tryParseDate(field, 2003)) {
        if (!isValidDate(date->year, date->month, date->day) || tryParseDate(formatDate(*date), 2003) != date)
            std::abort();
    }
    try {
        if (resumeDateFromResults(bytes).size() != 8)
            std::abort();
    } catch (const DateError&) {
    }
    return 0;
}
