// Starting a program without waiting: exact bytes, no shell, and the reason
// when the system refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/spawn.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// The tool writes each argument followed by '|', then its working folder, to out.tmp, and renames
// it to out.txt, so waitForFile sees only a complete file. The expected text shows every argument
// byte for byte, the empty one included, and the given folder as the working folder. No "pwned"
// file shows that no shell read the arguments.
TEST(SpawnDetached, ProgramArgumentsAndFolderKeepTheirBytesAndNoShellRuns)
{
    TempDir base;
    const std::string folder = base.makeDir("\xC3\xA9quipe \xE6\x9D\xB1");  // UTF-8, with a blank
    const std::string tool = joinPath(folder, "tool");
    writeScript(tool, "for a in \"$@\"; do printf '%s|' \"$a\"; done > out.tmp; pwd >> out.tmp; mv out.tmp out.txt\n");
    const std::vector<std::string> args{"/p:" + folder + "/", "\xC9TOILES", "a;touch pwned", "$(touch pwned)", ""};
    const SpawnResult r = spawnDetached(tool, args, folder);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(waitForFile(joinPath(folder, "out.txt")),
              "/p:" + folder + "/|\xC9TOILES|a;touch pwned|$(touch pwned)||" + folder + "\n");
    EXPECT_FALSE(fileExists(joinPath(folder, "pwned")));
}

// A failed start gives started false and the system's errno. A missing path, a bare name not on
// PATH and a missing working folder each give ENOENT, and a file without the execute bit gives
// EACCES.
TEST(SpawnDetached, RefusalsCarryTheSystemsReason)
{
    TempDir base;
    const std::string plain = joinPath(base.path(), "plain");
    writeFileBytes(plain, "#!/bin/sh\n");
    ::chmod(plain.c_str(), 0644);

    SpawnResult r = spawnDetached(joinPath(base.path(), "missing"), {}, {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);

    r = spawnDetached("runqlx-no-such-program-on-path", {}, {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);

    // No execute bit at all: refused for every user, root included.
    r = spawnDetached(plain, {}, {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, EACCES);

    const std::string tool = joinPath(base.path(), "tool");
    writeScript(tool, "exit 0\n");
    r = spawnDetached(tool, {}, joinPath(base.path(), "no-such-folder"));
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);
}

}  // namespace
