// Schedule files from outside: the reader must store at most the table's
// capacity, never read past a chunk, and fail only with its own errors; the
// calendar's rules over what it stored must hold for any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "schedule/calendarday.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulefile.h"

using namespace runqlx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ScheduleTable table;
    beginScheduleLoad(table);
    std::istringstream in(bytes);
    int yields = 0;
    bool failed = false;
    try {
        readScheduleRecords(table, in, "fuzz.sch", [&] { ++yields; });
    } catch (const ScheduleError&) {
        failed = true;
    }
    if (table.count() > ScheduleTable::kCapacity || table.Games.size() != static_cast<std::size_t>(table.count()))
        std::abort();
    if (table.Loading != failed)
        std::abort();
    for (int i = 0; i <= table.LastIndex; ++i) {
        const ScheduledGame& g = table.entry(i);
        if (g.Date.size() != 8 || g.Visitor.size() != 8 || g.Home.size() != 8 || g.Visitor == "        ")
            std::abort();
    }

    // The calendar's rules over the table and over the same bytes as texts.
    try {
        const ScheduleSpan span = scheduleSpan(table, 2003);
        if (span.range.minimum > span.range.maximum)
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
