// What runqlx-cli's manual page and bash completion tell is what its --help
// tells: every command with its options and every line of its help, the exit
// statuses; the completion offers the same commands and options, and folders
// or files where a command takes them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/paths.h"
#include "common/textfile.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

// Checks runqlx-cli's manual pages and bash completion against what the program itself prints.
// usages reads the command list from --help, and both the page test and the completion tests are
// driven from that list, so any command --help lists must show up in both. The page is compared
// line by line after unroff turns roff escapes back into text. The completion is run by sourcing
// the script in bash with COMP_WORDS set and reading back COMPREPLY, sorted so the order of offers
// never matters.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the binary through the shell and keeps only standard output; the exit status is ignored,
// and args reach the shell as written, so callers quote what needs it.
std::string cli(const std::string& args)
{
    return runCommand(shellQuote(RUNQLX_CLI) + " " + args).out;
}

// The usage line of each command, as "runqlx-cli --help" lists them.
std::vector<std::string> usages()
{
    std::vector<std::string> out;
    bool inList = false;
    // Only lines between the "Commands:" heading and the next blank line are entries; substr(2)
    // drops the two-character indent, so "  stats [--csv] FOLDER" becomes "stats [--csv] FOLDER".
    for (const std::string& line : linesOf(cli("--help"))) {
        if (line == "Commands:")
            inList = true;
        else if (line.empty())
            inList = false;
        else if (inList)
            out.push_back(line.substr(2));
    }
    return out;
}

std::string nameOf(const std::string& usage)
{
    return usage.substr(0, usage.find(' '));
}

// The options a usage line names ("--csv", "--home").
std::set<std::string> optionsOf(const std::string& usage)
{
    // --help goes in first because every command takes it though no usage line names it; the set
    // keeps each option once and in sorted order, the order complete also returns.
    std::set<std::string> options{"--help"};
    std::istringstream words(usage);
    for (std::string w; words >> w;) {
        // Brackets and trailing bars are peeled off each word: "[--min-ab" gives "--min-ab" and
        // "[--csv]" gives "--csv", while "N]" becomes "N" and is skipped for not starting with two
        // dashes.
        while (!w.empty() && (w.back() == ']' || w.back() == '|'))
            w.pop_back();
        if (!w.empty() && w[0] == '[')
            w.erase(0, 1);
        if (w.rfind("--", 0) == 0)
            options.insert(w);
    }
    return options;
}

// Roff's text back as plain text.
std::string unroff(std::string line)
{
    // The escapes are undone in this order: \- to a dash, \e to a backslash, \& to nothing. Since
    // \e comes after \-, a backslash it produces is never read back as part of a \- escape, and
    // each search resumes past the text just put in.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\e", "\\"}, {"\\&", ""}}) {
        for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
            line.replace(at, from.size(), to);
    }
    return line;
}

TEST(CliManPage, ListsEveryCommandWithItsHelpAndTheExitStatuses)
{
    const auto page = readFileBytes(RUNQLX_BINARY_DIR "/src/man/runqlx-cli.1");
    ASSERT_TRUE(page);
    // A set makes each check ask only whether a line stands somewhere in the page, whatever its
    // position.
    std::set<std::string> pageLines;
    for (const std::string& line : linesOf(*page))
        pageLines.insert(unroff(line));
    const std::vector<std::string> commands = usages();
    // Requiring seven commands makes a --help whose command list was not found fail here instead
    // of passing with an empty loop.
    ASSERT_GE(commands.size(), 7u);
    for (const std::string& usage : commands) {
        SCOPED_TRACE(usage);
        EXPECT_TRUE(pageLines.count(".B " + usage));
        // Every line that "COMMAND --help" prints stands in the page, the
        // usage line and the blank lines aside.
        for (const std::string& line : linesOf(cli(nameOf(usage) + " --help"))) {
            if (!line.empty() && line.rfind("Usage: ", 0) != 0) {
                EXPECT_TRUE(pageLines.count(line)) << line;
            }
        }
    }
    EXPECT_TRUE(pageLines.count(".SH EXIT STATUS"));
    EXPECT_TRUE(pageLines.count(".BR -h \", \" --help"));
    EXPECT_TRUE(pageLines.count(".B --version"));
}

TEST(CliManPage, ReadsWithoutWarningsInMan)
{
    if (runCommand("command -v man >/dev/null").exitCode != 0)
        GTEST_SKIP() << "man is not installed";
    // Redirections apply left to right: 2>&1 sends standard error to the captured output first,
    // then >/dev/null discards the rendered page, so r.out holds only man's warnings; MANWIDTH
    // keeps the width independent of the terminal.
    const CommandResult r = runCommand("MANWIDTH=80 man --warnings -l " +
                                       shellQuote(RUNQLX_BINARY_DIR "/src/man/runqlx-cli.1") + " 2>&1 >/dev/null");
    EXPECT_EQ(r.out, "");
    const CommandResult gui =
        runCommand("MANWIDTH=80 man --warnings -l " + shellQuote(RUNQLX_SOURCE_DIR "/src/app/desktop/runqlx.1") +
                   " 2>&1 >/dev/null");
    EXPECT_EQ(gui.out, "");
}

// What the completion offers for the words typed so far (the last one being
// completed), one a line.
std::vector<std::string> complete(const std::vector<std::string>& words)
{
    std::string array;
    for (const std::string& w : words)
        array += shellQuote(w) + " ";
    // COMP_CWORD is the index of the last word, the one being completed, so words must not be
    // empty.
    const std::string script = "source " + shellQuote(RUNQLX_SOURCE_DIR "/src/cli/runqlx-cli.bash-completion") +
                               "; COMP_WORDS=(" + array + "); COMP_CWORD=" + std::to_string(words.size() - 1) +
                               "; _runqlx_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::vector<std::string> offered;
    // With COMPREPLY empty, printf still prints its format once and gives one blank line; dropping
    // blank lines makes that an empty result.
    for (const std::string& line : linesOf(runCommand("bash -c " + shellQuote(script)).out))
        if (!line.empty())
            offered.push_back(line);
    std::sort(offered.begin(), offered.end());
    return offered;
}

TEST(CliCompletion, OffersTheCommandsAndOptionsThatHelpLists)
{
    std::vector<std::string> names = {"--help", "--version"};
    for (const std::string& usage : usages())
        names.push_back(nameOf(usage));
    std::sort(names.begin(), names.end());
    // A command named on more than one usage line is offered once, so its repeated names are
    // removed after sorting.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(complete({"runqlx-cli", ""}), names);
    EXPECT_EQ(complete({"runqlx-cli", "st"}), (std::vector<std::string>{"stats"}));
    for (const std::string& usage : usages()) {
        SCOPED_TRACE(usage);
        const std::set<std::string> options = optionsOf(usage);
        EXPECT_EQ(complete({"runqlx-cli", nameOf(usage), "--"}),
                  std::vector<std::string>(options.begin(), options.end()));
    }
    EXPECT_EQ(complete({"runqlx-cli", "ini", ""}), (std::vector<std::string>{"get", "set"}));
}

TEST(CliCompletion, OffersFoldersForADirectoryAndFilesForAFile)
{
    TempDir dir;
    // The space in the folder's name checks that completion keeps it as one word.
    dir.makeDir("league one");
    writeFileBytes(joinPath(dir.path(), "TEAM.dat"), "*\n");
    const std::string prefix = dir.path() + "/";
    const std::string folder = prefix + "league one", file = prefix + "TEAM.dat";
    // Expected offers are in sorted order: "TEAM.dat" sorts before "league one" because uppercase
    // T sorts below lowercase l, hence {file, folder}.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> offered;
    } cases[] = {
        {{"runqlx-cli", "teams", prefix}, {folder}},
        {{"runqlx-cli", "stats", "--csv", prefix}, {folder}},
        {{"runqlx-cli", "settings", "--home", prefix}, {folder}},
        {{"runqlx-cli", "roster", prefix}, {file, folder}},
        {{"runqlx-cli", "schedule", prefix}, {file, folder}},
        {{"runqlx-cli", "ini", "get", prefix}, {file, folder}},
        {{"runqlx-cli", "schedule", file, ""}, {}},
        {{"runqlx-cli", "cmdline", prefix}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.words[2]);
        EXPECT_EQ(complete(c.words), c.offered);
    }
}

}  // namespace
}  // namespace runqlx
