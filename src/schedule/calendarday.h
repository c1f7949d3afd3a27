// The calendar's rules over a schedule table: the search key of a date field,
// the lines of "Today's Games:", the range a load gives the calendar, and the
// date where the season stands according to the engine's results file.
#pragma once
#include <string>
#include <vector>

#include "schedule/scheduledates.h"
#include "schedule/schedulefile.h"

namespace runqlx {

// The single line the main window's list shows when its start-up finds nothing.
inline constexpr const char* kNoGamesToLoad = "No games to load";

// The table's 8-character key for a 10-character "mm/dd/yyyy" field text:
// blanks in the month, the day and the year's last two digits count as "0";
// the key is "mm/dd/" followed by the year's last two digits, so the century
// is ignored. A shorter text is padded with blanks first.
std::string searchKey(const std::string& dateFieldText);

// The games of the field's day, three lines each: Visitor + " at", Home, "".
// Entries are taken in table order wherever their date equals the key.
std::vector<std::string> dayGameLines(const ScheduleTable& table, const std::string& dateFieldText);

// What a finished load gives the calendar: the first game's date (selected
// and put into the date field) and the range from the first game's date to the
// last game's, in file order. A last date before the first makes the range
// run the other way round, so that it is never empty.
struct ScheduleSpan {
    CalendarDate first;
    DateRange range;
};
// Throws DateError "'<text>' is not a valid date and time" when entry 0 or the
// last entry does not convert (an empty table converts an empty text).
ScheduleSpan scheduleSpan(const ScheduleTable& table, int currentYear);

// The results file of a statistic file: statisticFile + ".res".
std::string resultsFilePath(const std::string& statisticFile);
// ResumeDate from the results file's text: the 8 characters that end one
// character before the end of its first line. Throws DateError when the text
// is empty or the first line is shorter than 9 characters.
std::string resumeDateFromResults(const std::string& resultsText);
// The same from a file; throws DateError when it cannot be read.
std::string readResumeDate(const std::string& resultsPath);

// Days as they follow one another in the table, with their number of games.
struct ScheduleDay {
    std::string date;
    int games = 0;
};
std::vector<ScheduleDay> scheduleDays(const ScheduleTable& table);

}  // namespace runqlx
