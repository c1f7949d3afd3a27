// How a write replaces the file: through symbolic links to their target, never
// over a link it cannot follow, and without temporary files that outlast a
// writer that was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/messages.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

std::string linkText(const std::string& link)
{
    std::error_code ec;
    return std::filesystem::read_symlink(link, ec).string();
}

bool isLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Links that cannot lead to a file the write could replace are refused and
// left as they are; nothing is created anywhere.
TEST(SettingsLinks, LinkThatLoopsOrLeadsIntoAMissingFolderIsRefusedAndKept)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link name in the folder, its text
    };
    const Case cases[] = {
        {"link to itself", {{"dizaze.ini", "dizaze.ini"}}},
        {"two links in a loop", {{"dizaze.ini", "other.ini"}, {"other.ini", "dizaze.ini"}}},
        {"loop behind a link", {{"dizaze.ini", "a"}, {"a", "b"}, {"b", "a"}}},
        {"into a missing folder", {{"dizaze.ini", "gone/dizaze.ini"}}},
        {"through a link into a missing folder", {{"dizaze.ini", "a"}, {"a", "gone/deeper/dizaze.ini"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, text] : c.links)
            ASSERT_EQ(::symlink(text, joinPath(dir.path(), name).c_str()), 0);
        const std::vector<std::string> before = folderEntries(dir.path());
        const std::string path = joinPath(dir.path(), "dizaze.ini");
        try {
            SettingsFile(path).writeInteger("Options", "Sort By", 1);
            ADD_FAILURE() << "the write went through";
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(firstLine(e.what()), "Unable to write to " + path);
        }
        EXPECT_EQ(folderEntries(dir.path()), before);
        for (const auto& [name, text] : c.links) {
            EXPECT_TRUE(isLink(joinPath(dir.path(), name))) << name;
            EXPECT_EQ(linkText(joinPath(dir.path(), name)), text);
        }
        EXPECT_EQ(SettingsFile(path).readInteger("Options", "Sort By", -1), -1);
    }
}

// A link whose target is missing but whose target's folder exists is written
// through: the target is created and the link kept, so the next read through
// the link finds what was written.
TEST(SettingsLinks, DanglingLinkIntoAnExistingFolderCreatesItsTarget)
{
    struct Case {
        const char* name;
        bool absolute;
        bool viaSecondLink;
    };
    for (const Case& c : {Case{"absolute", true, false}, Case{"relative", false, false},
                          Case{"relative, through a second link", false, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.makeDir("kept");
        const std::string target = joinPath(joinPath(dir.path(), "kept"), "dizaze.ini");
        const std::string link = joinPath(dir.path(), "dizaze.ini");
        const std::string text = c.absolute ? target : "kept/dizaze.ini";
        if (c.viaSecondLink) {
            ASSERT_EQ(::symlink(text.c_str(), joinPath(dir.path(), "middle").c_str()), 0);
            ASSERT_EQ(::symlink("middle", link.c_str()), 0);
        } else {
            ASSERT_EQ(::symlink(text.c_str(), link.c_str()), 0);
        }
        SettingsFile(link).writeInteger("Options", "Sort By", 4);
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(*readFileBytes(target), "[Options]\nSort By=4\n");
        EXPECT_EQ(folderEntries(joinPath(dir.path(), "kept")), std::vector<std::string>{"dizaze.ini"});
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        SettingsFile(link).writeInteger("Options", "Sort Order", 1);
        EXPECT_EQ(SettingsReader(link).readInteger("Options", "Sort Order", 0), 1);
        EXPECT_TRUE(isLink(link));
    }
}

// A writer killed between its temporary file and the rename leaves the old
// file whole and a temporary file behind; the next write, by anyone, removes
// it. The temporary file of a writer that still runs is never touched.
TEST(SettingsTemporaryFiles, KilledWritersFileIsRemovedByTheNextWrite)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string old = "[Location]\r\nHome Directory=/home/qlx\r\n[Options]\r\nQLX Version=1\r\n";
    writeFileBytes(path, old);

    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsFile::beforeRenameHook() = [] { ::raise(SIGKILL); };
            try {
                SettingsFile(path).writeString("Options", "QLX Version", "3");
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    // Each killed writer's file went with the next writer's; the last one is left.
    EXPECT_EQ(*readFileBytes(path), old);
    EXPECT_EQ(folderEntries(dir.path()).size(), 2u);

    SettingsFile(path).writeString("Options", "QLX Version", "2");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"dizaze.ini"});
    EXPECT_EQ(*readFileBytes(path), "[Location]\r\nHome Directory=/home/qlx\r\n[Options]\r\nQLX Version=2\r\n");
}

TEST(SettingsTemporaryFiles, LiveWritersFileAndOtherFilesAreLeftAlone)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, "[Options]\nSort By=1\n");

    // A process that runs until the test ends it stands for a writer at work.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::close(gate[1]);
        char c;
        (void)::read(gate[0], &c, 1);
        ::_exit(0);
    }
    ::close(gate[0]);
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    const std::string liveTemp = ".dizaze.ini." + std::to_string(live) + ".aB3dE9";
    const std::vector<std::string> others = {
        ".dizaze.ini.bak",
        ".dizaze.ini." + std::to_string(dead) + ".abcdefg",  // not a temporary name of ours
        ".dizaze.ini." + std::to_string(dead) + "x.abcdef",
        ".season.ssn." + std::to_string(dead) + ".abcdef",  // another file's
        "dizaze.ini." + std::to_string(dead) + ".abcdef",
    };
    const std::string deadTemp = ".dizaze.ini." + std::to_string(dead) + ".Zz09aA";
    for (const auto& name : others)
        writeFileBytes(joinPath(dir.path(), name), "x");
    writeFileBytes(joinPath(dir.path(), liveTemp), "[Options]\nSort By=");
    writeFileBytes(joinPath(dir.path(), deadTemp), "[Options]\nSort By=");

    SettingsFile(path).writeInteger("Options", "Sort By", 2);
    std::vector<std::string> expected = others;
    expected.push_back(liveTemp);
    expected.push_back("dizaze.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(dir.path()), expected);

    // Once that writer has ended, its file goes with the next write.
    ::close(gate[1]);
    ASSERT_EQ(::waitpid(live, nullptr, 0), live);
    SettingsFile(path).writeInteger("Options", "Sort By", 3);
    expected.erase(std::find(expected.begin(), expected.end(), liveTemp));
    EXPECT_EQ(folderEntries(dir.path()), expected);
    EXPECT_EQ(*readFileBytes(path), "[Options]\nSort By=3\n");
}

}  // namespace
