// What runqlx-cli's writes leave whatever happens to them or to the file
// system: a hard-linked dizaze.ini killed mid-write is never left damaged, a
// full disk fails before the file is touched, a read-only file system is
// named as such, and an attribute that cannot be kept refuses the write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

std::string cli(const std::string& args)
{
    return std::string(RUNQLX_CLI) + " " + args;
}

// A settings file of `lines` filler keys, then the key the test changes.
std::string fillerText(int lines)
{
    std::string text = "[Filler]\r\n";
    for (int i = 0; i < lines; ++i)
        text += "Line" + std::to_string(i) + "=" + std::string(60, 'x') + "\r\n";
    return text;
}

std::string settingsText(const std::string& filler, const std::string& round)
{
    return filler + "[Options]\r\nRound=" + round + "\r\n";
}

// runqlx-cli started without a shell, so that the kill reaches it.
pid_t startCli(const std::vector<std::string>& args)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(RUNQLX_CLI)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(RUNQLX_CLI, argv.data());
        ::_exit(127);
    }
    return pid;
}

// A hundred "ini set" killed at random moments of their writes of a
// hard-linked settings file: after each, the next read finds the old text or
// the new one under both names, never a part of either.
TEST(HardLinkedSettings, AHundredKillsDuringWritesLeaveNoFileDamaged)
{
    // In memory where the system has a folder there: the same writes, kills
    // and reads, without waiting for a disk at every sync.
    const bool inMemory = ::access("/dev/shm", W_OK) == 0;
    TempDir dir(inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path());
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string other = joinPath(dir.path(), "backup.ini");
    const std::string filler = fillerText(8000);  // about half a megabyte
    writeFileBytes(path, settingsText(filler, "0"));
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);

    // How long one whole write takes here: the kills fall within it.
    auto write = [&](const std::string& round) { return startCli({"ini", "set", path, "Options", "Round", round}); };
    const auto before = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(write("1"), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);

    std::vector<std::string> told;
    setCompletedWriteNotice([&told](const std::string& text) { told.push_back(text); });
    std::mt19937 random(26);
    std::uniform_int_distribution<long> moment(0, whole.count() * 12 / 10);
    std::string round = "1";
    int damaged = 0;
    for (int kill = 0; kill < 100; ++kill) {
        // Values of changing length, so that a file cut short shows.
        const std::string next = std::string(static_cast<std::size_t>(kill % 7 + 1), 'r') + std::to_string(kill);
        const pid_t writer = write(next);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, &status, 0);
        // The next read, as the program makes it.
        const std::string seen = SettingsFile(path).readString("Options", "Round", "?");
        const std::optional<std::string> a = readFileBytes(path), b = readFileBytes(other);
        const bool whole = a == b && (seen == round || seen == next) && a == settingsText(filler, seen);
        if (!whole)
            ++damaged;
        if (seen == next)
            round = next;
    }
    setCompletedWriteNotice({});
    EXPECT_EQ(damaged, 0);
    // Some writes were cut short while over the file, and were completed.
    std::cout << told.size() << " of 100 writes were completed by the read after them\n";
    EXPECT_LE(folderEntries(dir.path()).size(), 3u) << "at most one temporary file of a killed writer is left";
}

// Tests that need a file system of their own (a small or read-only tmpfs),
// mounted in a mount namespace of this process so that nothing is left
// mounted. As root; elsewhere they are skipped. As root under scripts/test.sh
// (RUNQLX_REQUIRE_REAL_TOOLS set), where CI runs, a tmpfs that cannot be
// mounted is a failure: a machine where root cannot mount one is not the one
// the tests are made for.
class FileSystemOfItsOwn : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (::geteuid() != 0)
            why = "not root";
        else if (::unshare(CLONE_NEWNS) != 0)
            why = std::string("no mount namespace: ") + systemErrorText(errno);
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            why = std::string("mounts cannot be made private: ") + systemErrorText(errno);
        if (!why.empty()) {
            if (std::getenv("RUNQLX_REQUIRE_REAL_TOOLS") && ::geteuid() == 0)
                FAIL() << "a tmpfs cannot be mounted here (" << why << ")";
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << why << ")";
        }
    }

    // A tmpfs of `kilobytes` on a fresh folder.
    std::string mountTmpfs(int kilobytes)
    {
        const std::string at = dir_.makeDir("fs" + std::to_string(++mounts_));
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
            ADD_FAILURE() << "mount: " << systemErrorText(errno);
        return at;
    }

    TempDir dir_;
    int mounts_ = 0;
};

// Fills the file system of `folder` until `room` bytes are left.
void leaveRoom(const std::string& folder, std::uint64_t room)
{
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(folder.c_str(), &fs), 0);
    const std::uint64_t free = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    ASSERT_GT(free, room);
    writeFileBytes(joinPath(folder, "filler"), std::string(free - room, '\0'));
}

// A write that does not fit refuses before the settings file is touched:
// with one name, and with two (written in place), where the new text fits
// beside the old but the file cannot grow to hold it.
TEST_F(FileSystemOfItsOwn, AFullDiskFailsBeforeTheOriginalIsTouched)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "one name");
        const std::string fs = mountTmpfs(1024);
        const std::string path = joinPath(fs, "dizaze.ini");
        const std::string old = settingsText(fillerText(1200), "1");  // about 84 KB
        writeFileBytes(path, old);
        if (linked) {
            ASSERT_EQ(::link(path.c_str(), joinPath(fs, "backup.ini").c_str()), 0);
        }
        const std::string longer(40 * 1024, 'v');
        // Room for the new text beside the old, not for the file to grow.
        leaveRoom(fs, linked ? old.size() + longer.size() + 16 * 1024 : 32 * 1024);
        const CommandResult r = runCommand(cli("ini set " + shellQuote(path) + " Options Round " + longer + " 2>&1"));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + path + "\nNo space left on device\n"));
        EXPECT_TRUE(readFileBytes(path) == old);
        EXPECT_EQ(folderEntries(fs).size(), linked ? 3u : 2u) << "no temporary file is left";
        ::umount2(fs.c_str(), MNT_DETACH);
    }
}

// A read-only file system is named as such, by every way in.
TEST_F(FileSystemOfItsOwn, AReadOnlyFileSystemIsNamedAsSuch)
{
    const std::string fs = mountTmpfs(256);
    const std::string path = joinPath(fs, "dizaze.ini");
    writeFileBytes(path, "[Options]\r\nRound=1\r\n");
    ASSERT_EQ(::mount(nullptr, fs.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const std::string& target : {path, joinPath(fs, "season.ssn")}) {
        const CommandResult r = runCommand(cli("ini set " + shellQuote(target) + " Options Round 2 2>&1"));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + target + "\nRead-only file system\n"));
    }
    EXPECT_EQ(readFileBytes(path), "[Options]\r\nRound=1\r\n");
    ::umount2(fs.c_str(), MNT_DETACH);
}

// A user's settings file with an attribute that only root may set (a file
// capability): that user's write cannot keep it, so it is refused, with the
// reason, and the file stays as it was.
TEST(SettingsCli, AnAttributeThatCannotBeKeptRefusesTheWrite)
{
    if (::geteuid() != 0 || asOrdinaryUser("true").empty())
        GTEST_SKIP() << "needs root to stage the file, and setpriv";
    TempDir home;
    ASSERT_EQ(::chown(home.path().c_str(), 65534, 65534), 0);
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    writeFileBytes(ini, "[Options]\r\nRound=1\r\n");
    ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
    // A version 2 capability set with no capability in it.
    const unsigned char capability[20] = {0, 0, 0, 2};
    if (::setxattr(ini.c_str(), "security.capability", capability, sizeof capability, 0) != 0)
        GTEST_SKIP() << "this file system holds no file capabilities: " << systemErrorText(errno);
    const CommandResult r = runCommand(asOrdinaryUser(cli("ini set " + shellQuote(ini) + " Options Round 2 2>&1")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + ini +
                                           "\nIts extended attribute security.capability cannot be kept: "
                                           "Operation not permitted\n"));
    EXPECT_EQ(readFileBytes(ini), "[Options]\r\nRound=1\r\n");
    EXPECT_EQ(folderEntries(home.path()), std::vector<std::string>{"dizaze.ini"});
}

}  // namespace
