// The totals reader: one team file's batter and pitcher lines added up into
// the team sums, with the title fields the statistics list shows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "teams/figures.h"
#include "teams/teamfile.h"

namespace runqlx {

// One batter line by the totals rule. The name is columns 10-27 of the line
// (a view: the line must outlive it).
struct BatterLine {
    std::string_view name;
    double ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, so = 0, rbi = 0, sb = 0, cs = 0;
};

// One pitcher line by the totals rule; the earned run average is kept as the
// text of columns 55-58. (Games started, columns 77-78, are the roster reader's.)
struct PitcherLine {
    std::string_view name;
    double ip = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, so = 0, w = 0, l = 0, s = 0;
    std::string_view era;
};

// Cut the number fields in reading order; false with the field code of the
// first field that does not convert.
bool readBatterLine(std::string_view line, BatterLine& out, int& fieldCode);
bool readPitcherLine(std::string_view line, PitcherLine& out, int& fieldCode);

struct TotalsRead {
    bool ok = true;
    TeamSums sums;
    // The title fields, taken only from a title line of 30 characters or more
    // (teamCode is not used).
    bool titleFilled = false;
    TeamTitle title;
    // For an error: no first character at all, or the line index and the
    // field code (first column x 100 + last column) of the field that failed.
    bool noData = false;
    int lineIndex = 0;
    int fieldCode = 0;
    bool starTitle = false;
};

// Told before each line from index 1 on is looked at.
class LineProgress {
public:
    virtual ~LineProgress() = default;
    virtual void beforeLine(int lineIndex, int lineCount) = 0;
};

// Told each player line as its fields are added to the sums, in file order
// (a file that fails later has still told the lines before).
class PlayerLines {
public:
    virtual ~PlayerLines() = default;
    virtual void batterLine(int lineIndex, std::string_view line, const BatterLine& fields) = 0;
    virtual void pitcherLine(int lineIndex, std::string_view line, const PitcherLine& fields) = 0;
};

// Adds up a file's lines. Only lines longer than 70 characters before the
// first "###" line count: lines 1-9 as the lineup (but not the pitcher's slot,
// "1" in column 8); from line 10 on, marker lines choose the section and the
// line after a marker is read in it at once.
TotalsRead readTotals(const std::vector<std::string_view>& lines, LineProgress* progress = nullptr,
                      PlayerLines* players = nullptr);
TotalsRead readTotals(const std::vector<std::string>& lines, LineProgress* progress = nullptr,
                      PlayerLines* players = nullptr);

// The message of a totals error for the file as listed.
std::string totalsErrorMessage(const std::string& fileName, const TotalsRead& read);

// The first line of a text (up to CR or LF).
std::string_view firstLine(std::string_view text);

}  // namespace runqlx
