// runqlx-cli given what is not a file to read (a named pipe, a device) tells
// so at once instead of waiting for a writer; and whatever goes wrong, every
// line a command writes to standard error begins with that command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Standard error alone; a command that waits is ended after a while, so that
// a failure shows instead of a test that never ends.
CommandResult errorsOf(const std::string& args)
{
    return runCommand("timeout 20 " + std::string(RUNQLX_CLI) + " " + args + " 2>&1 >/dev/null </dev/null");
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(CliInputKinds, ANamedPipeOrADeviceIsRefusedWithTheReasonAndEveryErrorLineNamesItsCommand)
{
    TempDir dir;
    const std::string pipe = joinPath(dir.path(), "league.sch");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string home = dir.makeDir("home");
    ASSERT_EQ(::mkfifo(joinPath(home, "dizaze.ini").c_str(), 0644), 0);
    const std::string folder = dir.makeDir("league");
    const std::string q = shellQuote(pipe);
    const struct {
        std::string command;
        std::string args;
        std::string said;  // in one of the lines
    } cases[] = {
        {"settings", "--home " + shellQuote(home), "Is a named pipe, not a file"},
        {"cmdline", "--home " + shellQuote(home), "Is a named pipe, not a file"},
        {"ini", "get " + q + " Options Key", "Is a named pipe, not a file"},
        {"ini", "set " + q + " Options Key 1", "Is a named pipe, not a file"},
        {"roster", q, "Is a named pipe, not a file"},
        {"roster", "/dev/zero", "Is a device, not a file"},
        {"schedule", q, "Is a named pipe, not a file"},
        {"schedule", "/dev/null", "Is a device, not a file"},
        // Other errors, each told under its command.
        {"schedule", q + " 02/30/2001", "'02/30/2001' is not a valid date and time"},
        {"teams", "--sorted " + shellQuote(folder), "unknown option '--sorted'"},
        {"stats", shellQuote(joinPath(dir.path(), "gone")), "No such file or directory"},
        {"ini", "get", "Usage: runqlx-cli ini get FILE SECTION KEY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " " + c.args);
        const CommandResult r = errorsOf(c.command + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        const std::vector<std::string> lines = linesOf(r.out);
        EXPECT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_EQ(line.rfind("runqlx-cli " + c.command + ":", 0), 0u) << line;
    }
    // The pipe is as it was: nothing was written to it or put in its place.
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
