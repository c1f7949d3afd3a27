// Which terminal shows a console tool, and how the tool's words reach it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/terminal.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

using Words = std::vector<std::string>;

void program(const std::string& folder, const std::string& name)
{
    const std::string path = joinPath(folder, name);
    writeFileBytes(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
}

// The words after the terminal's own: the fixed script, then the tool's words.
Words tail(const Words& words, size_t from)
{
    return Words(words.begin() + static_cast<std::ptrdiff_t>(from), words.end());
}

TEST(Terminal, TheUsersTerminalFirstThenTheSystemsThenAKnownOne)
{
    TempDir bin;
    const Words tool{"/usr/bin/wine", "/qlx/tools/fix gen/FIXGEN.EXE"};
    EXPECT_EQ(terminalCommand(tool, "", bin.path()), Words{});

    program(bin.path(), "gnome-terminal");
    Words w = terminalCommand(tool, "", bin.path());
    ASSERT_GE(w.size(), 7u);
    EXPECT_EQ((Words{w[0], w[1], w[2], w[3]}), (Words{"gnome-terminal", "--", "/bin/sh", "-c"}));
    EXPECT_EQ(tail(w, 5), (Words{"sh", "/usr/bin/wine", "/qlx/tools/fix gen/FIXGEN.EXE"}));

    program(bin.path(), "x-terminal-emulator");
    w = terminalCommand(tool, "", bin.path());
    EXPECT_EQ((Words{w[0], w[1]}), (Words{"x-terminal-emulator", "-e"}));

    // $TERMINAL, with words of its own; one that is not installed is passed over.
    program(bin.path(), "kitty");
    w = terminalCommand(tool, "kitty --single-instance", bin.path());
    EXPECT_EQ((Words{w[0], w[1], w[2]}), (Words{"kitty", "--single-instance", "/bin/sh"}));
    w = terminalCommand(tool, "/no/such/terminal -e", bin.path());
    EXPECT_EQ(w[0], "x-terminal-emulator");
}

TEST(Terminal, TheToolsWordsNeverBecomePartOfTheScript)
{
    TempDir bin;
    program(bin.path(), "xterm");
    const Words tool{"/usr/bin/wine", "/x/$(touch pwned);'\".exe"};
    const Words w = terminalCommand(tool, "", bin.path());
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(w[4].find("pwned"), std::string::npos);
    EXPECT_EQ(tail(w, 5), (Words{"sh", "/usr/bin/wine", "/x/$(touch pwned);'\".exe"}));
}

}  // namespace
