// runqlx-cli commands of the team data: the team list, the team statistics
// list and a team's roster entries, as the program's lists show them.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/paths.h"
#include "teams/catalogue.h"
#include "teams/roster.h"

namespace runqlx::cli {

namespace {

struct ListArgs {
    std::string folder;
    bool csv = false;
    bool ok = false;
};

ListArgs parseListArgs(const std::vector<std::string>& args, std::ostream& err, const char* usage)
{
    ListArgs a;
    int positional = 0;
    for (const auto& arg : args) {
        if (arg == "--csv") {
            a.csv = true;
        } else if (!arg.empty() && arg[0] == '-') {
            err << "runqlx-cli: unknown option '" << arg << "'\nUsage: runqlx-cli " << usage << "\n";
            return a;
        } else {
            a.folder = arg;
            ++positional;
        }
    }
    if (positional != 1) {
        err << "Usage: runqlx-cli " << usage << "\n";
        return a;
    }
    if (!directoryExists(a.folder)) {
        err << "runqlx-cli: no such folder: " << a.folder << "\n";
        return a;
    }
    a.ok = true;
    return a;
}

// Messages go to standard error as the message box would show them, one after another.
class StderrObserver : public ScanObserver {
public:
    explicit StderrObserver(std::ostream& err) : err_(err) {}
    void showMessage(const std::string& text) override { err_ << text << "\n"; }

private:
    std::ostream& err_;
};

void appendCell(std::string& out, const std::string& cell, bool csv)
{
    if (!csv || cell.find_first_of(",\"\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

template <size_t N, typename Columns>
void writeTable(std::ostream& out, const Columns& columns, const std::vector<std::array<std::string, N>>& rows,
                bool csv)
{
    const char sep = csv ? ',' : '\t';
    std::string text;
    text.reserve((rows.size() + 1) * N * 8);
    for (size_t c = 0; c < N; ++c) {
        if (c)
            text += sep;
        appendCell(text, columns[c].caption, csv);
    }
    text += '\n';
    for (const auto& row : rows) {
        for (size_t c = 0; c < N; ++c) {
            if (c)
                text += sep;
            appendCell(text, row[c], csv);
        }
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int runList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool statistics)
{
    const ListArgs a = parseListArgs(args, err, statistics ? "stats DIR [--csv]" : "teams DIR [--csv]");
    if (!a.ok)
        return 2;
    ScanSettings s;
    s.datDirectory = a.folder;
    s.listViewStyle = statistics ? 0 : 1;
    s.showDetailedErrorMessages = true;
    s.loadingScreen = false;
    StderrObserver observer(err);
    const TeamCatalogue cat = scanCatalogue(s, observer);
    if (statistics)
        writeTable<kStatsListColumnCount>(out, statsListColumns(), cat.statsRows, a.csv);
    else
        writeTable<kTeamListColumnCount>(out, teamListColumns(), cat.teamRows, a.csv);
    return 0;
}

int runTeams(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return runList(args, out, err, false);
}

int runStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return runList(args, out, err, true);
}

int runRoster(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "Usage: runqlx-cli roster FILE\n";
        return 2;
    }
    const std::string& path = args[0];
    if (!fileExists(path)) {
        err << "runqlx-cli: no such file: " << path << "\n";
        return 2;
    }
    const Roster r = readRosterFile(path);
    for (const auto& m : r.messages)
        err << m << "\n";
    std::string text;
    for (const auto& p : r.pitchers)
        text += p + "\n";
    text += "\n";
    for (const auto& b : r.batters)
        text += b + "\n";
    out << text;
    return 0;
}

}  // namespace

std::vector<Command> teamsCommands()
{
    return {
        {"teams", "teams DIR [--csv]",
         "Lists the *.dat files of the folder DIR as the team list (\"File Information\") shows them:\n"
         "Filename, Size, Team Code, League, Year, Div, Path, one row per file in the order the scan\n"
         "finds them, with the captions as the first line. Cells are separated by tabs, or written as\n"
         "CSV with --csv. Title-line errors are written to standard error as the program's message\n"
         "box shows them (as with \"Show Detailed Error Messages\" on).\n",
         runTeams},
        {"stats", "stats DIR [--csv]",
         "Lists the team files of the folder DIR as the team statistics list (\"View .dat Stats\")\n"
         "shows them: Filename, Year, Lg, Div, ID and the 28 batting and pitching statistics, one\n"
         "row per team file in the order the scan finds them, with the captions as the first line.\n"
         "Cells are separated by tabs, or written as CSV with --csv. Team-file errors and math\n"
         "errors are written to standard error as the program's message box shows them.\n",
         runStats},
        {"roster", "roster FILE",
         "Reads the team file FILE as the options dialog does when the team is chosen and prints\n"
         "its starting-pitcher entries, a blank line, then its lineup entries, exactly as the\n"
         "lists show them. The reader's messages are written to standard error.\n",
         runRoster},
    };
}

}  // namespace runqlx::cli
