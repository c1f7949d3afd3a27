#include "teams/roster.h"

#include <optional>
#include <string_view>

#include "common/dirlist.h"
#include "common/paths.h"
#include "teams/figures.h"
#include "teams/teamfile.h"

namespace runqlx {

namespace {

// Where reading a line stopped: the column being read and the field text gathered.
struct LineError {
    int column = 0;
    std::string text;
};

// Reads columns first..last by the roster rule; a line too short fails at its first missing column.
std::optional<std::string> field(std::string_view line, int first, int last, std::optional<LineError>& error)
{
    RosterField f = cutRosterField(line, first, last);
    if (!f.ok()) {
        error = LineError{f.failedColumn, std::move(f.text)};
        return std::nullopt;
    }
    return std::move(f.text);
}

// A figure field that enters WHIP or ISO: zero when its columns are blank,
// its value when it converts, an error (at its last column) otherwise.
std::optional<double> optionalNumber(const std::string& text, int lastColumn, std::optional<LineError>& error)
{
    if (text.empty())
        return 0.0;
    if (auto v = parseDecimal(text))
        return v;
    error = LineError{lastColumn, text};
    return std::nullopt;
}

std::optional<int> wholeNumber(const std::string& text)
{
    auto v = parseDecimal(text);
    if (!v || *v != static_cast<double>(static_cast<long long>(*v)))
        return std::nullopt;
    return static_cast<int>(*v);
}

bool startsWith(std::string_view line, std::string_view prefix)
{
    return line.substr(0, prefix.size()) == prefix;
}

bool isBenchMarker(std::string_view line)
{
    return startsWith(line, "*Bench") || startsWith(line, "* Benc");
}

std::string detail(int lineNumber, const LineError& e)
{
    return "in line " + std::to_string(lineNumber) + ", position " + std::to_string(e.column) + " --" + e.text + "--";
}

std::string conversionError(const char* what, int place, const std::string& name, const std::string& data)
{
    return std::string("Conversion Error\n\nCould not convert:  ") + what + "\nline #:  " + std::to_string(place) +
           "\nplayer:  " + name + "\n\nerror data:  " + data;
}

// Games started, columns 77-78, each blank read as "0"; nothing (with the
// error) when the line is too short or the two characters do not convert.
std::optional<int> gamesStarted(std::string_view line, std::string& text, std::optional<LineError>& error)
{
    text.clear();
    for (int col = 77; col <= 78; ++col) {
        if (line.size() < static_cast<size_t>(col)) {
            error = LineError{col, text};
            return std::nullopt;
        }
        const char c = line[static_cast<size_t>(col - 1)];
        text += c == ' ' ? '0' : c;
    }
    auto n = wholeNumber(text);
    if (!n)
        error = LineError{78, text};
    return n;
}

// One pitcher entry, or nothing with the error of the line.
std::optional<std::string> pitcherEntry(std::string_view line, int number, const std::string& gs,
                                        std::optional<LineError>& error)
{
    const std::string name(line.substr(9, 18));
    auto wins = field(line, 63, 64, error);
    if (!wins)
        return std::nullopt;
    auto losses = field(line, 66, 67, error);
    if (!losses)
        return std::nullopt;
    auto eraWhole = field(line, 55, 56, error);
    if (!eraWhole)
        return std::nullopt;
    auto eraHundredths = field(line, 57, 58, error);
    if (!eraHundredths)
        return std::nullopt;
    auto so = field(line, 52, 54, error);
    if (!so)
        return std::nullopt;
    auto ip = field(line, 28, 30, error);
    if (!ip)
        return std::nullopt;
    auto innings = parseDecimal(*ip);
    if (!innings) {
        error = LineError{30, *ip};
        return std::nullopt;
    }
    auto hText = field(line, 32, 34, error);
    if (!hText)
        return std::nullopt;
    auto hits = optionalNumber(*hText, 34, error);
    if (!hits)
        return std::nullopt;
    auto bbText = field(line, 48, 50, error);
    if (!bbText)
        return std::nullopt;
    auto walks = optionalNumber(*bbText, 50, error);
    if (!walks)
        return std::nullopt;

    std::string e = padLeft(std::to_string(number), 2) + " ";
    e += name + " ";
    e += padLeft(*wins, 2) + "-" + padLeft(*losses, 2) + " ";
    e += padLeft(*eraWhole, 2) + "." + padLeft(*eraHundredths, 2) + " ";
    e += padLeft(*so, 3) + " ";
    e += padLeft(*ip, 3) + " ";
    e += gs + " ";
    e += padLeft(ratioOrZero(*hits + *walks, *innings), 6);
    return e;
}

// One lineup entry, or nothing with the error of the line. Hits and at bats
// that do not convert add their own message and count as zero.
std::optional<std::string> batterEntry(std::string_view line, int place, std::vector<std::string>& messages,
                                       std::optional<LineError>& error)
{
    const std::string name(line.substr(9, 17));
    auto hText = field(line, 32, 34, error);
    if (!hText)
        return std::nullopt;
    auto abText = field(line, 28, 30, error);
    if (!abText)
        return std::nullopt;
    double hits = 0, atBats = 0;
    if (auto v = parseDecimal(*hText))
        hits = *v;
    else
        messages.push_back(conversionError("total hits", place, name, *hText));
    if (auto v = parseDecimal(*abText))
        atBats = *v;
    else
        messages.push_back(conversionError("total at bats", place, name, *abText));

    auto rbi = field(line, 56, 58, error);
    if (!rbi)
        return std::nullopt;
    auto hrShown = field(line, 45, 46, error);
    if (!hrShown)
        return std::nullopt;
    auto dText = field(line, 36, 38, error);
    if (!dText)
        return std::nullopt;
    auto doubles = optionalNumber(*dText, 38, error);
    if (!doubles)
        return std::nullopt;
    auto tText = field(line, 40, 42, error);
    if (!tText)
        return std::nullopt;
    auto triples = optionalNumber(*tText, 42, error);
    if (!triples)
        return std::nullopt;
    auto hrText = field(line, 44, 46, error);
    if (!hrText)
        return std::nullopt;
    auto homeRuns = optionalNumber(*hrText, 46, error);
    if (!homeRuns)
        return std::nullopt;

    const double tb = totalBases(hits, *doubles, *triples, *homeRuns);
    std::string e = name + " ";
    e += padLeft(*hText, 3) + " ";
    e += padLeft(*abText, 3) + " ";
    e += padLeft(formatRosterAverage(hits, atBats), 4) + " ";
    e += padLeft(*rbi, 3) + " ";
    e += padLeft(*hrShown, 2) + " ";
    e += padLeft(ratioOrZero(tb - hits, atBats), 6);
    return e;
}

}  // namespace

const std::array<EntryField, 6>& pitcherEntryFields()
{
    // " 7 " + name (18) + " ", then the figures as pitcherEntry joins them.
    static const std::array<EntryField, 6> fields = {{
        {"W-L", 27},
        {"ERA", 33},
        {"SO", 37},
        {"IP", 41},
        {"GS", 44},
        {"WHIP", 51},
    }};
    return fields;
}

Roster rosterFromLines(const std::vector<std::string>& lines, const std::string& path)
{
    Roster r;
    r.path = path;
    const size_t count = lines.size();

    // Pitchers: from line 11 (line 10 is taken to be the marker) up to a bench
    // marker. Every line takes a number, listed or not.
    int number = 0;
    for (size_t i = 11; i < count; ++i) {
        ++number;
        const std::string& line = lines[i];
        if (rosterDataEnd(line))
            return r;  // the data ends here: no lineup either
        if (line.size() > 35) {
            std::optional<LineError> error;
            std::string gsText;
            auto gs = gamesStarted(line, gsText, error);
            if (gs && *gs > 0) {
                if (auto entry = pitcherEntry(line, number, gsText, error)) {
                    r.pitchers.push_back(std::move(*entry));
                    r.pitcherNumbers.push_back(number);
                }
            }
            if (error)
                r.messages.push_back(teamErrorMessage(path, detail(static_cast<int>(i), *error), kPitcherSectionHint));
        }
        if (i + 1 < count && isBenchMarker(lines[i + 1]))
            break;
    }
    // A pitcher section that runs to the end of the file also ends here; the
    // lineup is listed all the same.

    // Lineup: lines 1 to 9, up to "###" or a line that begins "*Pit".
    for (size_t i = 1; i <= 9 && i < count; ++i) {
        const std::string& line = lines[i];
        if (rosterDataEnd(line))
            break;
        if (line.size() > 35) {
            const int place = static_cast<int>(i) - 1;
            std::optional<LineError> error;
            if (auto entry = batterEntry(line, place, r.messages, error))
                r.batters.push_back(std::move(*entry));
            if (error)
                r.messages.push_back(teamErrorMessage(path, detail(place, *error), kBatterSectionHint));
        }
        if (i + 1 < count && startsWith(lines[i + 1], "*Pit"))
            break;
    }
    return r;
}

Roster readRosterFile(const std::string& path)
{
    auto lines = loadLines(path);
    if (!lines) {
        Roster r;
        r.path = path;
        r.messages.push_back(teamErrorMessage(path, kNoDataDetail, kRenameHint));
        return r;
    }
    return rosterFromLines(*lines, path);
}

Roster readRoster(const std::string& datDirectory, const std::string& team)
{
    if (team.empty())
        return {};
    return readRosterFile(pathIgnoringCase(datDirectory, team + ".dat"));
}

}  // namespace runqlx
