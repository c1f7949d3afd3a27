#include "teams/teamfile.h"

#include <charconv>
#include <cmath>

#include "common/asciicase.h"
#include "common/textfile.h"

namespace runqlx {

std::string teamErrorMessage(const std::string& fileName, const std::string& detail, const std::string& hint)
{
    std::string m = "Error decoding team:\nFile name:  ";
    m += fileName;
    m += '\n';
    m += detail;
    m += "\n\n";
    m += hint;
    return m;
}

std::string unreadableFileMessage(const std::string& fileName, const std::string& reason)
{
    return teamErrorMessage(fileName, "--The file cannot be read: " + reason + "--", kUnreadableHint);
}

std::optional<std::vector<std::string>> loadLines(const std::string& path)
{
    auto bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

bool isTeamTitleLine(std::string_view line)
{
    // A lone "*" is not a title line.
    return line.size() >= 2 && line[0] == '*';
}

bool isTeamFile(const std::vector<std::string>& lines)
{
    return !lines.empty() && isTeamTitleLine(lines[0]);
}

TitleRead readTitle(std::string_view line)
{
    TitleRead r;
    // Without a second character the first one is not taken at all.
    if (line.size() < 2) {
        r.outcome = TitleRead::Outcome::Error;
        r.noData = true;
        return r;
    }
    // Taken before any check below, so every Error except noData carries it for choosing the hint.
    r.starTitle = line[0] == '*';
    auto fail = [&](int position) {
        r.outcome = TitleRead::Outcome::Error;
        r.position = position;
        return r;
    };
    // The year (columns 11-14) and the blank of column 15 are read as position 10.
    if (line.size() < 15)
        return fail(10);
    // A title whose column 15 is not a blank is improper; the test is made for
    // every file on its own, so no earlier file's team code can mask it.
    if (line[14] != ' ')
        return fail(0);
    // Example: a "*" line of 20 characters gathers columns 16-20 into codeSoFar and fails at
    // position 21.
    for (int col = 16; col <= 27; ++col) {
        if (line.size() < static_cast<size_t>(col))
            return fail(col);
        r.codeSoFar += line[static_cast<size_t>(col - 1)];
    }
    // A line without "*" is read through column 27 first, so its length errors are still reported.
    if (!r.starTitle) {
        r.outcome = TitleRead::Outcome::NotTeam;
        return r;
    }
    r.outcome = TitleRead::Outcome::Team;
    // Offsets are columns minus one: league column 2, division 10, year 11-14, and the label the
    // 13 characters of columns 15-27.
    r.title.league = std::string(line.substr(1, 1));
    r.title.division = std::string(line.substr(9, 1));
    r.title.year = std::string(line.substr(10, 4));
    r.title.teamCode = r.codeSoFar;
    r.title.teamLabel = std::string(line.substr(14, 13));
    return r;
}

std::string titleErrorMessage(const std::string& fileName, const TitleRead& read, int teamsSoFar)
{
    if (read.noData)
        return teamErrorMessage(fileName, kNoDataDetail, kRenameHint);
    std::string detail = "in line " + std::to_string(teamsSoFar) + ", position " + std::to_string(read.position) +
                         " --" + read.codeSoFar + "--";
    return teamErrorMessage(fileName, detail, read.starTitle ? kImproperTitleHint : kRenameHint);
}

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    const size_t n = text.size();
    if (n == 0)
        return std::nullopt;
    // The usual case: digits only.
    double whole = 0;
    size_t i = 0;
    while (i < n && isDigit(text[i])) {
        whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    if (i == n)
        return whole;

    // Otherwise the whole text is checked against the accepted pattern first; digits counts those
    // on both sides of the point, so "." and "-." alone are refused.
    i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        // An exponent mark needs a digit: "5e" and "5e+" are refused.
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // The text is known to be well formed; from_chars does not depend on the
    // locale (a window toolkit may have switched the decimal point) but takes
    // no plus sign.
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-')
        text.remove_prefix(1);
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A value out of range, such as "1e999", is refused through the error code or the finiteness
    // test.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> cutTotalsField(std::string_view line, int first, int width)
{
    const size_t start = static_cast<size_t>(first - 1);
    // A field that starts past the end of the line is missing; one that starts inside but runs
    // past the end is cut short by substr.
    if (start >= line.size())
        return std::nullopt;
    std::string_view cut = line.substr(start, static_cast<size_t>(width));
    // The usual field: digits and blanks only, blanks read as zeros.
    double whole = 0;
    size_t i = 0;
    for (; i < cut.size(); ++i) {
        const char c = cut[i];
        if (c == ' ')
            whole *= 10;
        else if (isDigit(c))
            whole = whole * 10 + (c - '0');
        else
            break;
    }
    if (i == cut.size())
        return whole;
    char buf[16];
    // A field wider than the 16-byte buffer that holds anything but digits and blanks is refused.
    if (cut.size() > sizeof buf)
        return std::nullopt;
    // Blanks read as zeros, so a field that is not right-aligned gains trailing zeros.
    for (size_t i = 0; i < cut.size(); ++i)
        buf[i] = cut[i] == ' ' ? '0' : cut[i];
    // Example: " 3.5" becomes "03.5" and reads 3.5; "-1 " becomes "-10" and reads -10.
    return parseDecimal(std::string_view(buf, cut.size()));
}

RosterField cutRosterField(std::string_view line, int first, int last)
{
    RosterField f;
    // Example: columns 4-9 of "ab c d" gather "cd" and fail at column 7.
    for (int col = first; col <= last; ++col) {
        if (line.size() < static_cast<size_t>(col)) {
            f.failedColumn = col;
            return f;
        }
        const char c = line[static_cast<size_t>(col - 1)];
        if (c != ' ')
            f.text += c;
    }
    return f;
}

std::string padLeft(const std::string& text, size_t width)
{
    if (text.size() >= width)
        return text;
    return std::string(width - text.size(), ' ') + text;
}

LineKind lineKind(std::string_view line)
{
    // Shorter lines are data, so "*p" and "##" are not markers.
    if (line.size() < 3)
        return LineKind::Data;
    // The data end is tested on the raw characters, the markers on lowercased ones, so "*PI" and
    // "*Be" open sections.
    if (line[0] == '#' && line[1] == '#' && line[2] == '#')
        return LineKind::DataEnd;
    const char a = lowerAscii(line[0]), b = lowerAscii(line[1]), c = lowerAscii(line[2]);
    if (a != '*')
        return LineKind::Data;
    if ((b == 'p' && c == 'i') || (b == ' ' && c == 'p'))
        return LineKind::PitcherMarker;
    if ((b == 'b' && (c == 'a' || c == 'e')) || (b == ' ' && c == 'b'))
        return LineKind::BatterMarker;
    return LineKind::Data;
}

bool rosterDataEnd(std::string_view line)
{
    // Unlike lineKind(), "###" alone does not end the roster.
    return line.size() > 3 && line.substr(0, 3) == "###";
}

}  // namespace runqlx
