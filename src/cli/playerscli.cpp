// runqlx-cli players: every player of a league, batters or pitchers, one row
// a player line as the players list shows it, written as the scan reads them.
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/scanmessages.h"
#include "common/blanks.h"
#include "common/dirlist.h"
#include "common/textfile.h"
#include "teams/catalogue.h"
#include "teams/players.h"
#include "teams/teamfile.h"

namespace runqlx::cli {

namespace {

// Serves as the usage line in the help and as the tail of every usage error below.
constexpr const char* kUsage = "players DIR [--batters|--pitchers] [--csv] [--min-ab N] [--min-ip N]";

// The parsed command line; only when ok is true have all the checks passed, and the other fields
// are otherwise to be ignored.
struct PlayerArgs {
    std::string folder;
    PlayerKind kind = PlayerKind::Batters;
    bool csv = false;
    // 0 means no minimum: PlayerWriter::row skips its check unless this is above 0.
    double minimum = 0;
    bool ok = false;
};

// Every error line begins with the command's name.
void usageError(std::ostream& err, const std::string& problem)
{
    // Both lines begin "players: ", which the prefixing error stream widens to the full command
    // prefix.
    err << "players: " << problem << "\nplayers: usage: runqlx-cli " << kUsage << "\n";
}

// Options and the one folder may come in any order; the first problem found is reported and
// returns with ok still false.
PlayerArgs parsePlayerArgs(const std::vector<std::string>& args, std::ostream& err)
{
    PlayerArgs a;
    int positional = 0;
    bool batters = false, pitchers = false;
    // Records which minimum option came last; its value is the one kept, so "--min-ab 10 --min-ip
    // 5" leaves a minimum of 5 under --min-ip.
    const char* minimumOption = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--csv") {
            a.csv = true;
        } else if (arg == "--batters") {
            batters = true;
        } else if (arg == "--pitchers") {
            pitchers = true;
        } else if (arg == "--min-ab" || arg == "--min-ip") {
            if (i + 1 >= args.size()) {
                usageError(err, arg + " needs a number after it");
                return a;
            }
            const std::string& value = args[++i];
            const auto n = parseDecimal(value);
            // Refuses a value that does not parse, NaN, infinity and anything below zero; "-3"
            // reaches here as a value, not as an unknown option.
            if (!n || !std::isfinite(*n) || *n < 0) {
                usageError(err, arg + " wants a number of 0 or more, not '" + value + "'");
                return a;
            }
            a.minimum = *n;
            minimumOption = arg == "--min-ab" ? "--min-ab" : "--min-ip";
        } else if (!arg.empty() && arg[0] == '-') {
            usageError(err, "unknown option '" + arg + "'");
            return a;
        } else {
            a.folder = arg;
            ++positional;
        }
    }
    // Exactly one folder; two positional arguments are refused instead of the last one silently
    // winning.
    if (positional != 1) {
        usageError(err, positional == 0 ? "no folder given" : "one folder only");
        return a;
    }
    if (batters && pitchers) {
        usageError(err, "--batters and --pitchers together");
        return a;
    }
    // Batters is the default when neither --batters nor --pitchers is given.
    a.kind = pitchers ? PlayerKind::Pitchers : PlayerKind::Batters;
    // At bats count for batters, innings for pitchers: the other would be ignored without a word.
    if (minimumOption && (std::string(minimumOption) == "--min-ab") != (a.kind == PlayerKind::Batters)) {
        usageError(err,
                   std::string(minimumOption) + (a.kind == PlayerKind::Batters ? " counts the innings of "
                                                                                 "pitchers: give it with --pitchers"
                                                                               : " counts the at bats of batters: "
                                                                                 "give it without --pitchers"));
        return a;
    }
    // The folder is checked only after the arguments themselves are right, so usage errors are
    // reported first.
    if (const std::string problem = folderProblem(a.folder); !problem.empty()) {
        err << "players: cannot read folder " << a.folder << ": " << problem << "\n";
        return a;
    }
    a.ok = true;
    return a;
}

// Writes the players of each team file once the file has been read whole
// (a file whose totals fail gives none), a buffer at a time.
class PlayerWriter : public PlayerSink {
public:
    // The header row goes into the buffer at construction, so the captions are printed even when
    // no team gives a row.
    PlayerWriter(std::ostream& out, const PlayerArgs& args)
        : out_(out), kind_(args.kind), minimum_(args.minimum),
          writer_(playerTableColumns(kind_), args.csv ? ListTextForm::Csv : ListTextForm::Plain)
    {
        // The cells are sized once; the team columns set in beginTeam are reused for every row of
        // that team.
        cells_.resize(static_cast<std::size_t>(playerColumnCount(kind_)));
        writer_.appendHeader(text_);
    }
    ~PlayerWriter() override { flush(); }

    void beginTeam(std::string_view fileName, std::string_view titleLine) override
    {
        // Where this team's rows begin in the buffer, so that endTeam can drop them if the team
        // fails.
        teamStart_ = text_.size();
        const PlayerTeamTitle title = playerTeamTitle(titleLine);
        cells_[kPlayerFileColumn] = fileName;
        cells_[kPlayerTeamColumn] = title.code;
        cells_[kPlayerLeagueColumn] = title.league;
        cells_[kPlayerDivisionColumn] = title.division;
        cells_[kPlayerYearColumn] = title.year;
    }
    // Lines of both kinds arrive from the scan; only those of the chosen kind become rows.
    void batterLine(int lineIndex, std::string_view, const BatterLine& fields) override
    {
        if (kind_ == PlayerKind::Batters)
            row(lineIndex, fields.name, batterFields(fields));
    }
    void pitcherLine(int lineIndex, std::string_view line, const PitcherLine& fields) override
    {
        if (kind_ == PlayerKind::Pitchers)
            row(lineIndex, fields.name, pitcherFields(line, fields));
    }
    void endTeam(bool ok) override
    {
        // A failed team's rows are cut from the buffer. Since flushing happens only here after a
        // good team, no row of a failed team ever reaches the output.
        if (!ok)
            text_.resize(teamStart_);
        else if (text_.size() >= kBufferBytes)
            flush();
    }
    void flush()
    {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
        // The buffer is now empty, so the next team's start is 0.
        teamStart_ = 0;
    }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    void row(int lineIndex, std::string_view name, const PlayerFields& f)
    {
        // Compares the first figure, the one the minimum options count; the negated form also
        // drops a figure that is NaN. With a minimum of 10, a batter with 9 at bats gives no row.
        if (minimum_ > 0 && !(f.values[0] >= minimum_))
            return;
        // The name is written without its surrounding blanks.
        name = withoutBlanks(name);
        cells_[kPlayerLineColumn] = std::to_string(lineIndex);
        cells_[kPlayerNameColumn] = name;
        // Each figure column, from kFirstPlayerFigureColumn to the last column of the kind, takes
        // the text playerFigureText gives for it.
        for (int c = kFirstPlayerFigureColumn; c < playerColumnCount(kind_); ++c)
            cells_[static_cast<std::size_t>(c)] = playerFigureText(kind_, f, c);
        writer_.appendRow(text_, cells_);
    }

    std::ostream& out_;
    PlayerKind kind_;
    double minimum_;
    TableWriter writer_;
    std::vector<std::string> cells_;
    std::string text_;
    std::size_t teamStart_ = 0;
};

int runPlayers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const PlayerArgs a = parsePlayerArgs(args, err);
    // Bad arguments end the command before any scanning, with their message already written to
    // err.
    if (!a.ok)
        return kExitUsage;
    ScanSettings s;
    s.datDirectory = a.folder;
    s.listViewStyle = 0;
    // The scan's messages go through the observer to err, detailed and without a loading screen;
    // the writer receives each team's player lines as the scan reads them.
    s.showDetailedErrorMessages = true;
    s.loadingScreen = false;
    StderrObserver observer(err);
    PlayerWriter writer(out, a);
    s.players = &writer;
    NoRows rows;
    scanCatalogue(s, observer, rows);
    // Exit 1 when the observer counted any message; the return value is settled before the
    // writer's destructor flushes the remaining rows to out.
    return observer.count() == 0 ? kExitOk : kExitInputErrors;
}

}  // namespace

std::vector<Command> playersCommands()
{
    // The help text states the column order and the empty-cell rules that PlayerWriter and the
    // table writer produce.
    return {
        {"players", kUsage,
         "Lists every player of the team files of the folder DIR, batters (the default) or\n"
         "pitchers: one row for each player line that the team statistics list adds into its\n"
         "team's totals (the lineup without the pitcher's slot, then the lines of the pitcher and\n"
         "bench sections), so that the rows of a team add up to its totals. Rows come in the order\n"
         "the scan finds the files, each file's lines in file order, with the captions as the first\n"
         "line: File, Team, Lg, Div, Year, Line (the line's index in the file, the title line\n"
         "being 0) and Name, then for batters AB, H, 2B, 3B, HR, BB, SO, RBI, SB, CS, BA, HRP,\n"
         "TB, SLG, ISO, SBP, and for pitchers IP, H, 2B, 3B, HR, BB, SO, W, L, S, GS, ERA, BA (the\n"
         "batting average against) and WHIP. Team, Lg, Div and Year are empty for a team whose\n"
         "title line is shorter than 30 characters; a figure whose denominator is zero is empty.\n"
         "--min-ab N lists only batters with N at bats or more, --min-ip N only pitchers with N\n"
         "innings or more (with --pitchers).\n"
         "Cells are separated by tabs, or written as CSV with --csv. A team file whose totals\n"
         "cannot be read gives no rows; its message, and every other message of the statistics\n"
         "list, is written to standard error as \"stats\" writes it, the other rows are still\n"
         "printed, and the command exits 1.\n"
         "In plain text a backslash, tab, line feed or carriage return inside a cell is written as\n"
         "\\\\, \\t, \\n or \\r, so that each row stays one line; CSV quotes such cells instead.\n",
         runPlayers},
    };
}

}  // namespace runqlx::cli
