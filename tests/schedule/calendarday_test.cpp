// Dates, the two-digit year window, the calendar's search key and day list,
// the range a load gives the calendar, and the results file's resume date.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "schedule/calendarday.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulerecords.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Appends the games in the given order, so table order is file order in these tests.
ScheduleTable tableOf(const std::vector<ScheduledGame>& games)
{
    ScheduleTable t;
    for (const auto& g : games)
        t.append(g);
    return t;
}

// Returns the what() text of any std::exception the call throws, or "(no error)". A missing throw
// then fails as a message mismatch instead of crashing the test.
std::string messageOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// A two-digit year is placed in the hundred years that start fifty years before the current one.
// For 2003 the base is 1953, so 53 gives 1953 and 52 gives 2052. For 2051 the base is 2001, so 0
// gives 2100.
TEST(YearWindow, PlacesTwoDigitYearsFiftyYearsBack)
{
    struct Case {
        int current, yy, expected;
    };
    for (const Case& c : std::vector<Case>{{2003, 53, 1953},
                                           {2003, 52, 2052},
                                           {2003, 0, 2000},
                                           {2003, 99, 1999},
                                           {2026, 76, 1976},
                                           {2026, 75, 2075},
                                           {2026, 1, 2001},
                                           {2050, 0, 2000},
                                           {2051, 0, 2100},
                                           {2099, 49, 2049},
                                           {2099, 48, 2148}}) {
        EXPECT_EQ(expandTwoDigitYear(c.yy, c.current), c.expected) << c.current << " " << c.yy;
        // Whatever the year, the result always lies in the range from the base up to, but not
        // including, base plus 100.
        EXPECT_GE(c.expected, twoDigitYearBase(c.current));
        EXPECT_LT(c.expected, twoDigitYearBase(c.current) + 100);
    }
}

// Parsing uses 2003 as the current year. Fields may have leading blanks, one- and two-digit years
// are windowed, and blanks after the year are allowed. A four-digit year such as 0201 is taken as
// written. Leap days are checked by the full Gregorian rule, so 1900 fails and 2000 passes. Year
// 0000, five-digit years, other separators, missing fields and blank fields all fail.
TEST(DateText, ParsesMonthDayYear)
{
    struct Case {
        const char* text;
        std::optional<CalendarDate> expected;
    };
    const int year = 2003;
    for (const Case& c : std::vector<Case>{
             {"04/01/2001", CalendarDate{2001, 4, 1}},
             {" 4/ 1/2001", CalendarDate{2001, 4, 1}},
             {"04/01/01", CalendarDate{2001, 4, 1}},
             {"04/01/53", CalendarDate{1953, 4, 1}},
             {"04/01/52", CalendarDate{2052, 4, 1}},
             {"4/1/1", CalendarDate{2001, 4, 1}},
             {" 04/15/0", CalendarDate{2000, 4, 15}},
             {"04/01/20  ", CalendarDate{2020, 4, 1}},
             {"04/01/0201", CalendarDate{201, 4, 1}},
             {"12/31/2300", CalendarDate{2300, 12, 31}},
             {"02/29/2000", CalendarDate{2000, 2, 29}},
             {"02/29/1900", std::nullopt},
             {"02/29/2001", std::nullopt},
             {"04/31/2001", std::nullopt},
             {"13/01/2001", std::nullopt},
             {"00/01/2001", std::nullopt},
             {"04/00/2001", std::nullopt},
             {"04/01/0000", std::nullopt},
             {"04/01/12345", std::nullopt},
             {"04/01/2001x", std::nullopt},
             {"04-01-2001", std::nullopt},
             {"04/01", std::nullopt},
             {"  /  /    ", std::nullopt},
             {"  /  /  ", std::nullopt},
             {"", std::nullopt},
         }) {
        EXPECT_EQ(tryParseDate(c.text, year), c.expected) << "'" << c.text << "'";
    }
    // parseDate throws instead of returning empty, and its message quotes the text exactly as
    // given, blanks included.
    EXPECT_EQ(messageOf([] { parseDate("  /  /  ", 2003); }), "'  /  /  ' is not a valid date and time");
    EXPECT_EQ(messageOf([] { parseDate("", 2003); }), "'' is not a valid date and time");
}

// Month and day are zero-padded to two digits and the year to four. Both bounds count as inside
// the range, and each error message names the bound it broke, formatted the same way.
TEST(DateText, FormatsAndChecksTheCalendarLimits)
{
    EXPECT_EQ(formatDate({2001, 4, 1}), "04/01/2001");
    EXPECT_EQ(formatDate({201, 12, 31}), "12/31/0201");
    const DateRange season{{2001, 4, 1}, {2001, 9, 30}};
    EXPECT_NO_THROW(checkDateInRange({2001, 4, 1}, season));
    EXPECT_NO_THROW(checkDateInRange({2001, 9, 30}, season));
    EXPECT_EQ(messageOf([&] { checkDateInRange({2001, 3, 31}, season); }), "Date is less than minimum of 04/01/2001");
    EXPECT_EQ(messageOf([&] { checkDateInRange({2001, 10, 1}, season); }), "Date exceeds maximum of 09/30/2001");
    EXPECT_EQ(messageOf([] {
                  checkDateInRange({1799, 12, 31}, kCalendarLimits);
              }),
              "Date is less than minimum of 01/01/1800");
    EXPECT_EQ(messageOf([] { checkDateInRange({2301, 1, 1}, kCalendarLimits); }), "Date exceeds maximum of 12/31/2300");
}

// The key takes fixed positions of a ten-character field: month, day and the last two year digits.
// So 2001 and 1901 both give 01. Positions that are blank or missing count as 0, which is why the
// eight-character "04/01/01" yields year 00. An empty field also loses its slashes, giving "00 00
// 00".
TEST(SearchKey, BlanksCountAsZeroAndTheCenturyIsIgnored)
{
    struct Case {
        const char* field;
        const char* key;
    };
    for (const Case& c : std::vector<Case>{{"04/01/2001", "04/01/01"},
                                           {" 4/ 1/2001", "04/01/01"},
                                           {"04/01/1901", "04/01/01"},
                                           {"12/31/2300", "12/31/00"},
                                           {"04/01/20  ", "04/01/00"},
                                           {"  /  /    ", "00/00/00"},
                                           {"04/01/01", "04/01/00"},
                                           {"", "00 00 00"}})
        EXPECT_EQ(searchKey(c.field), c.key) << "'" << c.field << "'";
}

// Each game gives three lines: the visitor as stored followed by " at", the home team as stored,
// and an empty line. The day is matched through the search key, so " 4/ 1/2001" and "04/01/1901"
// both list the games stored as 04/01/01.
TEST(DayList, ThreeLinesPerGameWithIdentifiersAsStored)
{
    const ScheduleTable t = tableOf({{"03/31/01", "OTHER   ", "TEAM    "},
                                     {"04/01/01", "HARBORS ", "GULLS   "},
                                     {"04/01/01", "MINERS  ", "LUMBER  "},
                                     {"04/01/01", "A B     ", "RIVERDOG"},
                                     {"04/02/01", "COMETS  ", "FOXES   "}});
    const std::vector<std::string> april1 = {"HARBORS  at", "GULLS   ", "", "MINERS   at", "LUMBER  ", "",
                                             "A B      at", "RIVERDOG", ""};
    EXPECT_EQ(dayGameLines(t, " 4/ 1/2001"), april1);
    EXPECT_EQ(dayGameLines(t, "04/01/1901"), april1);
    EXPECT_EQ(dayGameLines(t, "04/02/2001"), (std::vector<std::string>{"COMETS   at", "FOXES   ", ""}));
    EXPECT_TRUE(dayGameLines(t, "04/03/2001").empty()) << "a day without games lists nothing";
    EXPECT_TRUE(dayGameLines(ScheduleTable{}, "04/01/2001").empty());
}

TEST(DayList, ADateThatComesBackLaterListsOnlyItsOwnGames)
{
    // Two records for the same day with another day between them: the list
    // holds the day's games only, never the games of the day in between.
    const ScheduleTable t = tableOf({{"04/01/01", "HARBORS ", "GULLS   "},
                                     {"04/02/01", "COMETS  ", "FOXES   "},
                                     {"04/01/01", "MINERS  ", "LUMBER  "}});
    EXPECT_EQ(dayGameLines(t, "04/01/2001"),
              (std::vector<std::string>{"HARBORS  at", "GULLS   ", "", "MINERS   at", "LUMBER  ", ""}));
}

// The range is built from the first and the last table entries only, ordered so the earlier one is
// the minimum. In the first table, 04/01 sits between 04/03 and 05/05, yet the minimum stays
// 04/03.
TEST(ScheduleSpanTest, FirstAndLastGameInFileOrder)
{
    const ScheduleTable t = tableOf({{"04/03/01", "A", "B"}, {"04/01/01", "C", "D"}, {"05/05/01", "E", "F"}});
    const ScheduleSpan s = scheduleSpan(t, 2003);
    EXPECT_EQ(s.first, (CalendarDate{2001, 4, 3}));
    EXPECT_EQ(s.range.minimum, (CalendarDate{2001, 4, 3})) << "the first entry, not the smallest date";
    EXPECT_EQ(s.range.maximum, (CalendarDate{2001, 5, 5}));

    // Days not in ascending order: the range still runs from the earlier to the later end.
    const ScheduleSpan r = scheduleSpan(tableOf({{"09/30/01", "A", "B"}, {"04/01/01", "C", "D"}}), 2003);
    EXPECT_EQ(r.first, (CalendarDate{2001, 9, 30}));
    EXPECT_EQ(r.range.minimum, (CalendarDate{2001, 4, 1}));
    EXPECT_EQ(r.range.maximum, (CalendarDate{2001, 9, 30}));

    // An invalid date in the first or the last entry makes the whole span fail with the date
    // error, quoting that entry's text.
    EXPECT_EQ(messageOf([] {
                  scheduleSpan(tableOf({{"13/45/01", "A", "B"}}), 2003);
              }),
              "'13/45/01' is not a valid date and time");
    EXPECT_EQ(messageOf([] {
                  scheduleSpan(tableOf({{"04/01/01", "A", "B"}, {"xx/01/01", "C", "D"}}), 2003);
              }),
              "'xx/01/01' is not a valid date and time");
}

// The date is the eight characters before the last character of the first line. "Standings through
// 04/15/01*" drops the '*' and gives "04/15/01", but a line ending in the date itself loses its
// final '1' and gives " 04/15/0". A first line of fewer than nine characters throws DateError.
TEST(ResumeDate, TheEightCharactersBeforeTheFirstLinesLastOne)
{
    struct Case {
        const char* name;
        std::string text;
        const char* expected;  // nullptr: an error
    };
    for (const Case& c : std::vector<Case>{
             {"date and one further character", "Standings through 04/15/01*\r\nmore\r\n", "04/15/01"},
             {"LF line end", "Standings through 04/15/01 \nmore\n", "04/15/01"},
             {"no line end", "04/15/01;", "04/15/01"},
             {"line ending directly with the date", "Standings through 04/15/01\r\n", " 04/15/0"},
             {"exactly 9 characters", "04/15/01x", "04/15/01"},
             {"8 characters", "04/15/01\r\n", nullptr},
             {"empty first line", "\r\nStandings through 04/15/01*\r\n", nullptr},
             {"empty file", "", nullptr},
         }) {
        SCOPED_TRACE(c.name);
        if (c.expected)
            EXPECT_EQ(resumeDateFromResults(c.text), c.expected);
        else
            EXPECT_THROW(resumeDateFromResults(c.text), DateError);
    }
}

// The results file is the statistic file's name with ".res" appended. Reading it before it exists
// throws DateError, not an I/O error.
TEST(ResumeDate, ReadFromTheStatisticFilesResults)
{
    TempDir dir;
    const std::string stat = joinPath(dir.path(), "DEMO");
    EXPECT_EQ(resultsFilePath(stat), stat + ".res");
    EXPECT_THROW(readResumeDate(resultsFilePath(stat)), DateError);
    writeFileBytes(resultsFilePath(stat), "DEMO league 04/15/01*\r\n");
    EXPECT_EQ(readResumeDate(resultsFilePath(stat)), "04/15/01");
}

// Each day appears once, in table order, with the number of games stored for it.
TEST(ScheduleDaysTest, DaysInTableOrderWithTheirGames)
{
    const ScheduleTable t = tableOf({{"04/01/01", "A", "B"}, {"04/01/01", "C", "D"}, {"04/02/01", "E", "F"}});
    const auto days = scheduleDays(t);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].date, "04/01/01");
    EXPECT_EQ(days[0].games, 2);
    EXPECT_EQ(days[1].date, "04/02/01");
    EXPECT_EQ(days[1].games, 1);
}
