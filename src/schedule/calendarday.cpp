/*
 * Reads a loaded ScheduleTable for the calendar. Typed dates become the table's 8-character keys
 * for the day's games, and runs of equal dates become days. The first and last entries give a
 * load's range, and the resume date comes from the first line of the results file. No state is
 * kept, and the table is read only through entry() and LastIndex.
 */
#include "schedule/calendarday.h"

#include "common/textfile.h"

namespace runqlx {

std::string searchKey(const std::string& dateFieldText)
{
    std::string text = dateFieldText;
    if (text.size() < 10)
        text.resize(10, ' ');
    // Only the month, the day and the year's last two digits are filled. For example, " 1/ 5/2024"
    // becomes "01/05/2024" and gives the key "01/05/24".
    for (std::size_t pos : {0, 1, 3, 4, 8, 9})
        if (text[pos] == ' ')
            text[pos] = '0';
    return text.substr(0, 6) + text.substr(8, 2);
}

std::vector<std::string> dayGameLines(const ScheduleTable& table, const std::string& dateFieldText)
{
    const std::string key = searchKey(dateFieldText);
    std::vector<std::string> lines;
    for (int i = 0; i <= table.LastIndex; ++i) {
        const ScheduledGame& g = table.entry(i);
        if (g.Date != key)
            continue;
        lines.push_back(g.Visitor + " at");
        lines.push_back(g.Home);
        lines.emplace_back();
    }
    return lines;
}

ScheduleSpan scheduleSpan(const ScheduleTable& table, int currentYear)
{
    // entry() gives an empty game for an empty table, and parseDate throws on its empty date.
    const CalendarDate first = parseDate(table.entry(0).Date, currentYear);
    const CalendarDate last = parseDate(table.entry(table.LastIndex).Date, currentYear);
    ScheduleSpan span;
    span.first = first;
    // The span's first date stays entry 0's date even when the range is turned round.
    span.range = first <= last ? DateRange{first, last} : DateRange{last, first};
    return span;
}

std::string resultsFilePath(const std::string& statisticFile)
{
    return statisticFile + ".res";
}

std::string resumeDateFromResults(const std::string& resultsText)
{
    const std::vector<std::string> lines = splitLines(resultsText);
    if (lines.empty())
        throw DateError("The results file is empty.");
    const std::string& line = lines.front();
    if (line.size() < 9)
        throw DateError("The results file's first line is too short to hold a date.");
    // For a 20-character line this takes characters 11 to 18, so the last character is left out.
    return line.substr(line.size() - 9, 8);
}

std::string readResumeDate(const std::string& resultsPath)
{
    const auto bytes = readFileBytes(resultsPath);
    if (!bytes)
        throw DateError("Cannot read the results file " + resultsPath + ".");
    return resumeDateFromResults(*bytes);
}

std::vector<ScheduleDay> scheduleDays(const ScheduleTable& table)
{
    std::vector<ScheduleDay> days;
    for (int i = 0; i <= table.LastIndex; ++i) {
        const std::string& date = table.entry(i).Date;
        // Only neighbouring entries merge, so a date that comes back later starts a new day.
        if (days.empty() || days.back().date != date)
            days.push_back({date, 0});
        ++days.back().games;
    }
    return days;
}

}  // namespace runqlx
