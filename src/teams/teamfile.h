// Team files: their lines, the title line, the fixed-column fields of the
// player lines under the two number rules (totals and roster), section
// markers, and the one message form in which every reader reports an error.
// Columns count from 1, lines from 0 (the title line).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

// The hints that close a team-file message.
inline constexpr const char* kRenameHint =
    "Errors of this type are resolved by renaming the file extension\n or removing it from the directory";
inline constexpr const char* kImproperTitleHint =
    "This error could be caused by an improper title\n line in the .dat file.";
inline constexpr const char* kPitcherSectionHint =
    "The line may be out of QLX .dat alignment.  Please check \nthe spacing of the statistics in the Pitcher section.";
inline constexpr const char* kBatterSectionHint =
    "The line may be out of QLX .dat alignment.  Please check \nthe spacing of the statistics in the Batter section.";
inline constexpr const char* kNoDataDetail = "--No data in line--";
inline constexpr const char* kUnreadableHint =
    "Check that the file may be read (its permissions), or remove it\n from the directory";

// "Error decoding team:\nFile name:  " + file + "\n" + detail + "\n\n" + hint.
std::string teamErrorMessage(const std::string& fileName, const std::string& detail, const std::string& hint);

// The message for a team file that cannot be read at all: the system's reason
// (such as "Permission denied") in place of a line's detail.
std::string unreadableFileMessage(const std::string& fileName, const std::string& reason);

// The file's lines (CR LF, CR or LF), or nothing when it cannot be read.
std::optional<std::vector<std::string>> loadLines(const std::string& path);

// True when line 0 has at least two characters and begins with "*".
bool isTeamFile(const std::vector<std::string>& lines);
bool isTeamTitleLine(std::string_view line);

// The title line's fields, all kept as text.
struct TeamTitle {
    std::string league;     // column 2
    std::string division;   // column 10
    std::string year;       // columns 11-14
    std::string teamCode;   // columns 16-27, blanks kept
    std::string teamLabel;  // columns 15-27
};

// What the title reader made of line 0.
struct TitleRead {
    enum class Outcome { Team, NotTeam, Error };
    Outcome outcome = Outcome::NotTeam;
    TeamTitle title;  // complete for Team
    // For Error: no first character at all, or the column being read when the
    // line failed (0: column 15 is not a blank), the team code gathered so far,
    // and whether the line begins with "*" (which chooses the hint).
    bool noData = false;
    int position = 0;
    std::string codeSoFar;
    bool starTitle = false;
};

// The title reader (team list). Needs 27 characters; a title that does not
// begin with "*" reads without error but gives no team.
TitleRead readTitle(std::string_view line);

// The message of a title error; `teamsSoFar` is the number of teams listed before this file.
std::string titleErrorMessage(const std::string& fileName, const TitleRead& read, int teamsSoFar);

// Decimal text as the readers accept it: an optional sign, digits with an
// optional point (".5", "5." and "5.5"), an optional exponent. Nothing else,
// not even blanks.
std::optional<double> parseDecimal(std::string_view text);

// Totals rule: the columns first..first+width-1 (fewer when the line ends
// inside them) with every blank read as "0", converted as a decimal number.
// Nothing when the cut is empty or does not convert.
std::optional<double> cutTotalsField(std::string_view line, int first, int width);

// Roster rule: the non-blank characters of columns first..last, left to right.
// `failedColumn` is the first column beyond the end of the line (0 when the
// line holds all of them); `text` then holds what was gathered before it.
struct RosterField {
    std::string text;
    int failedColumn = 0;
    bool ok() const { return failedColumn == 0; }
};
RosterField cutRosterField(std::string_view line, int first, int last);

// The text padded on the left with blanks to `width` characters (never cut).
std::string padLeft(const std::string& text, size_t width);

enum class LineKind { DataEnd, PitcherMarker, BatterMarker, Data };

// "###" ends the data; "*pi" and "* p" open the pitchers, "*ba", "* b" and
// "*be" a batter section (first three characters, any letter case).
LineKind lineKind(std::string_view line);

// True when the line begins with "###" and has more than three characters
// (the roster reader's test).
bool rosterDataEnd(std::string_view line);

}  // namespace runqlx
