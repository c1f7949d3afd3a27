// runqlx-cli commands of the team data: the team list, the team statistics
// list and a team's roster entries, as the program's lists show them.
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/scanmessages.h"
#include "common/dirlist.h"
#include "common/textfile.h"
#include "teams/catalogue.h"
#include "teams/listtext.h"
#include "teams/roster.h"
#include "teams/teamfile.h"

namespace runqlx::cli {

namespace {

// Result of reading the arguments of "teams" or "stats". The ok flag is set only when exactly one
// folder was named, no unknown option appeared and the folder can be listed. A caller checks ok
// before it uses folder.
struct ListArgs {
    std::string folder;
    bool csv = false;
    bool ok = false;
};

// "--csv" is accepted anywhere and any number of times. Any other argument beginning with "-"
// stops the parse at once and prints the usage. Every remaining argument counts as the folder, a
// later one overwriting an earlier, so "teams A B" counts two and is refused. An empty argument
// also counts as a folder and then fails folderProblem with the not-found reason.
ListArgs parseListArgs(const std::vector<std::string>& args, std::ostream& err, const char* command)
{
    const std::string usage = std::string(command) + " DIR [--csv]";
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
    // Naming no folder and naming two both end here with ok still false.
    if (positional != 1) {
        err << "Usage: runqlx-cli " << usage << "\n";
        return a;
    }
    // The folder is checked before any scan, so an unreadable folder exits 2 instead of printing a
    // bare header and exiting 0.
    if (const std::string problem = folderProblem(a.folder); !problem.empty()) {
        err << "runqlx-cli " << command << ": cannot read folder " << a.folder << ": " << problem << "\n";
        return a;
    }
    a.ok = true;
    return a;
}

// Writes the list as the scan makes its rows, a buffer at a time, so that a
// league of any size is listed without being held in memory.
class ListPrinter : public RowSink {
public:
    // The header goes into the buffer at construction, so the captions come first even when the
    // scan yields no rows. Nothing reaches out_ until the buffer fills, flush is called or the
    // printer is destroyed.
    ListPrinter(std::ostream& out, TeamListKind kind, bool csv)
        : out_(out), writer_(listTableColumns(kind, csv ? ListTextForm::Csv : ListTextForm::Plain),
                             csv ? ListTextForm::Csv : ListTextForm::Plain)
    {
        writer_.appendHeader(text_);
    }
    // Writes the rows still below the threshold. In runList this happens when printer leaves
    // scope, after scanCatalogue has returned and the exit status has been computed.
    ~ListPrinter() override { flush(); }

    void teamRow(TeamListRow&& row) override { line(row); }
    void statsRow(StatsRow&& row) override { line(row); }

    void flush()
    {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr size_t kBufferBytes = 64 * 1024;

    // Rows are appended until the text reaches 64 KiB, then written in one call. A long row can
    // carry the buffer past the limit, so it holds at most the threshold plus one row.
    template <size_t N> void line(const std::array<std::string, N>& cells)
    {
        writer_.appendRow(text_, cells);
        if (text_.size() >= kBufferBytes)
            flush();
    }

    std::ostream& out_;
    TableWriter writer_;
    std::string text_;
};

// The flag picks both the command name used in messages and the kind of list the scan builds.
int runList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool statistics)
{
    const ListArgs a = parseListArgs(args, err, statistics ? "stats" : "teams");
    if (!a.ok)
        return kExitUsage;
    ScanSettings s;
    s.datDirectory = a.folder;
    s.listViewStyle = statistics ? 0 : 1;
    // With detailed messages on and no loading screen, the scan's messages go to the observer,
    // which writes them to standard error and counts them.
    s.showDetailedErrorMessages = true;
    s.loadingScreen = false;
    StderrObserver observer(err);
    ListPrinter printer(out, statistics ? TeamListKind::Statistics : TeamListKind::Teams, a.csv);
    scanCatalogue(s, observer, printer);
    // One message is enough for exit 1, even though the whole list is still printed.
    return observer.count() == 0 ? kExitOk : kExitInputErrors;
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
    // An empty argument or one beginning with "-" is treated as misuse, not as a file name. A file
    // whose name starts with "-" must be given with a path, for example "./-name".
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "Usage: runqlx-cli roster FILE\n";
        return kExitUsage;
    }
    const std::string& path = args[0];
    const InputFile in = readInputFile(path);
    if (!in.bytes) {
        err << "runqlx-cli roster: cannot read " << path << ": " << in.reason << "\n";
        return kExitUsage;
    }
    // Anything else would list as an empty roster, which a script could not
    // tell from a team without pitchers.
    const std::vector<std::string> lines = splitLines(*in.bytes);
    // The lines are split once and used both for this check and to build the roster.
    if (!isTeamFile(lines)) {
        err << "runqlx-cli roster: " << path << ": not a team file\n";
        return kExitUsage;
    }
    const Roster r = rosterFromLines(lines, path);
    for (const auto& m : r.messages)
        err << m << "\n";
    // Pitchers, one blank line, then batters are gathered in one string and written in a single
    // output call. With no pitchers, the output begins with the blank line.
    std::string text;
    for (const auto& p : r.pitchers)
        text += p + "\n";
    text += "\n";
    for (const auto& b : r.batters)
        text += b + "\n";
    out << text;
    // The reader's messages have already gone to standard error ahead of the lists; any of them
    // makes the exit 1 while the lists still print.
    return r.messages.empty() ? kExitOk : kExitInputErrors;
}

}  // namespace

std::vector<Command> teamsCommands()
{
    // Each entry gives the command name, its usage line, its help text and the function that runs
    // it.
    return {
        {"teams", "teams DIR [--csv]",
         "Lists the *.dat files of the folder DIR as the team list (\"File Information\") shows them:\n"
         "Filename, Size, Team Code, League, Year, Div, Path, one row per file in the order the scan\n"
         "finds them, with the captions as the first line. Cells are separated by tabs, or written as\n"
         "CSV with --csv. Title-line errors are written to standard error as the program's message\n"
         "box shows them (as with \"Show Detailed Error Messages\" on); the whole list is still\n"
         "printed, and the command exits 1.\n"
         "In plain text a backslash, tab, line feed or carriage return inside a cell (a file or\n"
         "folder name may hold them) is written as \\\\, \\t, \\n or \\r, so that each row stays one\n"
         "line; CSV quotes such cells instead.\n"
         "Both forms are UTF-8: the title fields are read as Latin-1, as the list shows them; a byte\n"
         "of a file or folder name that is not UTF-8 is written as U+FFFD. CSV writes the title\n"
         "fields without their padding blanks.\n",
         runTeams},
        {"stats", "stats DIR [--csv]",
         "Lists the team files of the folder DIR as the team statistics list (\"View .dat Stats\")\n"
         "shows them: Filename, Year, Lg, Div, ID and the 28 batting and pitching statistics, one\n"
         "row per team file in the order the scan finds them, with the captions as the first line.\n"
         "Cells are separated by tabs, or written as CSV with --csv. Team-file errors and math\n"
         "errors are written to standard error as the program's message box shows them; the whole\n"
         "list is still printed, and the command exits 1.\n"
         "In plain text a backslash, tab, line feed or carriage return inside a cell is written as\n"
         "\\\\, \\t, \\n or \\r, so that each row stays one line; CSV quotes such cells instead.\n"
         "Both forms are UTF-8: the title fields are read as Latin-1, as the list shows them; a byte\n"
         "of a file name that is not UTF-8 is written as U+FFFD. CSV writes the title fields\n"
         "without their padding blanks and names the pitching columns that repeat a batting\n"
         "caption \"Pitching H\", \"Pitching 2B\", \"Pitching 3B\", \"Pitching HR\", \"Pitching BB\",\n"
         "\"Pitching SO\" and \"Pitching BA\", so that every header is unique; figures are written\n"
         "as the list shows them (.300).\n",
         runStats},
        {"roster", "roster FILE",
         "Reads the team file FILE as the options dialog does when the team is chosen and prints\n"
         "its starting-pitcher entries, a blank line, then its lineup entries, exactly as the\n"
         "lists show them. The reader's messages are written to standard error (exit 1).\n"
         "A file that cannot be read, or that is not a team file (its first line does not begin\n"
         "with \"*\"), is told with the reason and exits 2.\n",
         runRoster},
    };
}

}  // namespace runqlx::cli
