// Calendar dates as the schedule and its calendars use them: month/day/year
// texts, the hundred-year window for two-digit years, the calendars' outer
// limits, and the range checks whose messages the user sees.
#pragma once
#include <compare>
#include <optional>
#include <stdexcept>
#include <string>

namespace runqlx {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    auto operator<=>(const CalendarDate&) const = default;
};

// A text that is not a date, or a date outside a calendar's limits.
class DateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DateRange {
    CalendarDate minimum;
    CalendarDate maximum;
};

// Every calendar's outer limits, 01/01/1800 .. 12/31/2300.
inline constexpr CalendarDate kCalendarMinimum{1800, 1, 1};
inline constexpr CalendarDate kCalendarMaximum{2300, 12, 31};
inline constexpr DateRange kCalendarLimits{kCalendarMinimum, kCalendarMaximum};

bool isValidDate(int year, int month, int day);

// The local calendar year and date of the system clock.
int currentYear();
CalendarDate today();

// The first year of the hundred-year window that two-digit years fall in.
int twoDigitYearBase(int currentYear);
// yy (0..99) placed in that window.
int expandTwoDigitYear(int yy, int currentYear);

// Month/day/year with "/" between; blanks around the numbers are allowed.
// A year of one or two digits is placed in the window; three or four digits
// are taken as written. Nothing when the text is not a valid date.
std::optional<CalendarDate> tryParseDate(const std::string& text, int currentYear);
// The same, throwing DateError "'<text>' is not a valid date and time".
CalendarDate parseDate(const std::string& text, int currentYear);

// "mm/dd/yyyy".
std::string formatDate(const CalendarDate& date);

// Throws DateError "Date is less than minimum of mm/dd/yyyy" or
// "Date exceeds maximum of mm/dd/yyyy" when `date` is outside `range`.
void checkDateInRange(const CalendarDate& date, const DateRange& range);

}  // namespace runqlx
