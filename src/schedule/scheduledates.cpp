/*
 * Parses, checks and formats month/day/year dates for the schedule and its calendars. tryParseDate
 * scans blanks, numbers of up to four digits and slashes by hand. It places one- and two-digit
 * years in a hundred-year window that starts 50 years before the current year, then checks the day
 * against the month's length. parseDate and checkDateInRange turn failures into DateError messages
 * the user sees. The current year and date come from the local system clock.
 */
#include "schedule/scheduledates.h"

#include <cstdio>
#include <ctime>

namespace runqlx {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void skipBlanks(const std::string& text, std::size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// Blanks, then one to four digits. `digits` tells how many were written.
bool scanNumber(const std::string& text, std::size_t& pos, int& value, int& digits)
{
    skipBlanks(text, pos);
    value = 0;
    digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // A fifth digit fails the scan, so a scanned number never exceeds 9999.
        if (++digits > 4)
            return false;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return digits > 0;
}

bool scanSeparator(const std::string& text, std::size_t& pos)
{
    skipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != '/')
        return false;
    ++pos;
    return true;
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r is the reentrant POSIX form; it fills the caller's struct.
    localtime_r(&now, &parts);
    return parts;
}

}  // namespace

bool isValidDate(int year, int month, int day)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // February has 29 days in Gregorian leap years: 2000 counts as one, 1900 does not.
    const int last = month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
    return day <= last;
}

int currentYear()
{
    return localNow().tm_year + 1900;
}

CalendarDate today()
{
    const std::tm t = localNow();
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

int twoDigitYearBase(int currentYear)
{
    return currentYear - 50;
}

int expandTwoDigitYear(int yy, int currentYear)
{
    const int base = twoDigitYearBase(currentYear);
    // For example, with current year 2024 the base is 1974. yy 80 gives 1980, while yy 30 gives
    // 1930 and is then moved to 2030, so the window runs from 1974 to 2073.
    int year = yy + 100 * (base / 100);
    if (year < base)
        year += 100;
    return year;
}

std::optional<CalendarDate> tryParseDate(const std::string& text, int currentYear)
{
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, digits = 0, yearDigits = 0;
    // One `digits` serves both month and day, whose counts are not used; only the year's count is
    // kept.
    if (!scanNumber(text, pos, month, digits) || !scanSeparator(text, pos) || !scanNumber(text, pos, day, digits) ||
        !scanSeparator(text, pos) || !scanNumber(text, pos, year, yearDigits))
        return std::nullopt;
    skipBlanks(text, pos);
    // Only blanks may follow the year, so "1/5/24x" fails.
    if (pos != text.size())
        return std::nullopt;
    // For example, "1/5/024" has three year digits and means the year 24. "1/5/24" means 2024 when
    // the current year is 2024.
    if (yearDigits <= 2)
        year = expandTwoDigitYear(year, currentYear);
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

CalendarDate parseDate(const std::string& text, int currentYear)
{
    if (auto date = tryParseDate(text, currentYear))
        return *date;
    throw DateError("'" + text + "' is not a valid date and time");
}

std::string formatDate(const CalendarDate& date)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.month, date.day, date.year);
    return buf;
}

void checkDateInRange(const CalendarDate& date, const DateRange& range)
{
    // Both limits are inclusive. The defaulted comparison looks at year, then month, then day,
    // which is chronological order.
    if (date < range.minimum)
        throw DateError("Date is less than minimum of " + formatDate(range.minimum));
    if (date > range.maximum)
        throw DateError("Date exceeds maximum of " + formatDate(range.maximum));
}

}  // namespace runqlx
