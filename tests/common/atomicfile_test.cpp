// Replacing a file at once: the contents arrive whole, links, permissions,
// ACLs and extended attributes stay, a hard-linked file is never left damaged,
// and a refusal tells why and leaves the file and its folder as they were.
#include <acl/libacl.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicFile, ReplacesANewOrAnOldFileKeepingItsLinkAndPermissions)
{
    TempDir dir;
    const std::string fresh = joinPath(dir.path(), "fresh.csv");
    EXPECT_EQ(replaceFileContents(fresh, "a,b\n"), "");
    EXPECT_EQ(readFileBytes(fresh), "a,b\n");
    EXPECT_EQ(modeOf(fresh), 0644u);

    const std::string old = joinPath(dir.path(), "old.csv");
    writeFileBytes(old, "a much longer earlier text\n");
    ::chmod(old.c_str(), 0600);
    const std::string link = joinPath(dir.path(), "link.csv");
    std::filesystem::create_symlink("old.csv", link);
    EXPECT_EQ(replaceFileContents(link, "new\n"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFileBytes(old), "new\n");
    EXPECT_EQ(modeOf(old), 0600u);
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"fresh.csv", "link.csv", "old.csv"}));
}

TEST(AtomicFile, ARefusalSaysWhyAndLeavesEverythingAsItWas)
{
    TempDir dir;
    const std::string readOnly = joinPath(dir.path(), "kept.csv");
    writeFileBytes(readOnly, "kept\n");
    ::chmod(readOnly.c_str(), 0444);
    dir.makeDir("folder.csv");
    std::filesystem::create_symlink("loop.csv", joinPath(dir.path(), "loop.csv"));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {readOnly, "Permission denied"},
        {joinPath(dir.path(), "folder.csv"), "Is a directory"},
        {joinPath(dir.path(), "missing/out.csv"), "No such file or directory"},
        {joinPath(dir.path(), "loop.csv"), "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(replaceFileContents(c.path, "new\n"), c.reason);
    }
    EXPECT_EQ(readFileBytes(readOnly), "kept\n");
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"folder.csv", "kept.csv", "loop.csv"}));
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "list.csv");
    writeFileBytes(path, "old\n");
    const ReplaceError error = replaceFileAtomically(path, [](int fd) {
        writeAll(fd, "half of the new");
        errno = ENOSPC;
        return false;
    });
    EXPECT_EQ(error.error, ENOSPC);
    EXPECT_EQ(readFileBytes(path), "old\n");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"list.csv"});
}

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

// The notices of completed writes, caught for the test's length.
struct CaughtNotices {
    std::vector<std::string> told;
    CaughtNotices()
    {
        setCompletedWriteNotice([this](const std::string& text) { told.push_back(text); });
    }
    ~CaughtNotices() { setCompletedWriteNotice({}); }
};

// Runs `write` in a child process that `hook` may end part-way; its exit status.
int writeInChild(const std::function<void()>& write, std::function<void()> hook, bool inPlace)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (inPlace)
            inPlaceWriteHook() = std::move(hook);
        else
            SettingsFile::beforeRenameHook() = std::move(hook);
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A settings file with two names (hard links) is written in place, so that
// both names see the new text, from a complete copy beside it. A writer that
// stops while it writes over the file leaves that copy; the next read, under
// either way in (a settings read or the next write), completes the file from
// it and says so. One that stops before leaves the old file whole.
TEST(AtomicFile, AHardLinkedFileIsNeverLeftDamaged)
{
    // Several blocks of copying, the changed key first, so that a copy cut
    // short leaves a file that is neither the old one nor the new.
    const std::string old = "[Location]\nHome Directory=/a\n[Filler]\n" + std::string(300 * 1024, ';') + "\n";
    auto written = [&old](const std::vector<std::pair<std::string, std::string>>& keys) {
        TempDir scratch;
        const std::string file = joinPath(scratch.path(), "x.ini");
        writeFileBytes(file, old);
        for (const auto& [key, value] : keys)
            SettingsFile(file).writeString("Location", key, value);
        return *readFileBytes(file);
    };
    const std::string fresh = written({{"Home Directory", "/a/much/longer/home"}});
    enum class Stop { Never, BeforeTheCopy, DuringTheCopy };
    enum class NextRead { Reader, Write };
    const struct {
        Stop stop;
        NextRead next;
    } cases[] = {{Stop::Never, NextRead::Reader},
                 {Stop::BeforeTheCopy, NextRead::Reader},
                 {Stop::DuringTheCopy, NextRead::Reader},
                 {Stop::DuringTheCopy, NextRead::Write}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stop) * 10 + static_cast<int>(c.next));
        TempDir dir;
        const std::string path = joinPath(dir.path(), "dizaze.ini");
        const std::string other = joinPath(dir.path(), "linked.ini");
        writeFileBytes(path, old);
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        const ino_t inode = inodeOf(path);
        CaughtNotices notices;

        const int status = writeInChild(
            [&] { SettingsFile(path).writeString("Location", "Home Directory", "/a/much/longer/home"); },
            c.stop == Stop::Never ? std::function<void()>() : [] { ::_exit(9); }, c.stop == Stop::DuringTheCopy);
        const std::string copy = inPlaceCopyPath(path, inode);
        if (c.stop == Stop::DuringTheCopy) {
            // Cut short over the original: its start is new, its end old.
            ASSERT_EQ(status, 9);
            EXPECT_TRUE(readFileBytes(other) != old);
            EXPECT_TRUE(readFileBytes(other) != fresh);
            EXPECT_TRUE(readFileBytes(copy) == fresh);
            SettingsFile(other).readString("Location", "Home Directory", "");
            EXPECT_TRUE(notices.told.empty()) << "no copy beside this name";
            if (c.next == NextRead::Reader)
                EXPECT_EQ(SettingsFile(path).readString("Location", "Home Directory", ""), "/a/much/longer/home");
            else
                SettingsFile(path).writeString("Location", "Sort By", "2");
            ASSERT_EQ(notices.told.size(), 1u);
            EXPECT_EQ(notices.told[0], "The last write of " + path +
                                           " was cut short.\nIt has been completed from the copy of its new "
                                           "contents that was kept beside it.");
        } else {
            EXPECT_EQ(status, c.stop == Stop::Never ? 0 : 9);
            SettingsFile(path).readString("Location", "Home Directory", "");
            EXPECT_TRUE(notices.told.empty());
        }
        const std::string expected = c.next == NextRead::Write
                                         ? written({{"Home Directory", "/a/much/longer/home"}, {"Sort By", "2"}})
                                         : (c.stop == Stop::BeforeTheCopy ? old : fresh);
        // (Compared whole, not printed: the files are large.)
        EXPECT_TRUE(readFileBytes(path) == expected);
        EXPECT_TRUE(readFileBytes(other) == expected);
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_EQ(inodeOf(other), inode);
        EXPECT_EQ(completeInterruptedWrite(path), "");
        // What a writer stopped before its copy left goes with the next write.
        if (c.stop == Stop::BeforeTheCopy)
            SettingsFile(path).writeString("Location", "Home Directory", "/b");
        EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"dizaze.ini", "linked.ini"}));
    }
}

// The file system here holds ACLs and user attributes (ext4, tmpfs from
// Linux 6.6); elsewhere the test cannot be made.
bool holdsAclsAndAttributes(const std::string& folder)
{
    const std::string probe = joinPath(folder, "probe");
    writeFileBytes(probe, "");
    const bool acl = ::acl_extended_file(probe.c_str()) >= 0;
    const bool attr = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    ::unlink(probe.c_str());
    return acl && attr;
}

std::string aclText(const std::string& path, acl_type_t type = ACL_TYPE_ACCESS)
{
    acl_t acl = ::acl_get_file(path.c_str(), type);
    if (acl == nullptr)
        return "?";
    char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
    std::string out = text ? text : "?";
    ::acl_free(text);
    ::acl_free(acl);
    return out;
}

std::string attribute(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(n));
}

// Every replacement keeps the file's ACL and extended attributes, and so its
// mode: the group's write that only the ACL's mask allows is not opened to
// the whole group. A file without an ACL gains none from its folder.
TEST(AtomicFile, AReplacementKeepsTheAclAndTheExtendedAttributes)
{
    TempDir dir;
    if (!holdsAclsAndAttributes(dir.path()))
        GTEST_SKIP() << "this file system holds no ACLs or user attributes";
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, "[Options]\nQLX Version=1\n");
    ::chmod(path.c_str(), 0644);
    acl_t acl = ::acl_from_text("u::rw-,u:daemon:rw-,g::r--,m::rw-,o::r--");
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0);
    ::acl_free(acl);
    ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "made-up league", 14, 0), 0);
    const std::string before = aclText(path);
    EXPECT_EQ(modeOf(path), 0664u);

    SettingsFile(path).writeString("Options", "QLX Version", "3");
    EXPECT_EQ(replaceFileContents(path, "[Options]\nQLX Version=4\n"), "");
    EXPECT_EQ(readFileBytes(path), "[Options]\nQLX Version=4\n");
    EXPECT_EQ(aclText(path), before);
    EXPECT_NE(before.find("group::r--"), std::string::npos) << before;
    EXPECT_EQ(attribute(path, "user.origin"), "made-up league");
    EXPECT_EQ(modeOf(path), 0664u);

    // A folder whose default ACL came after the file: the file stays without one.
    const std::string plain = joinPath(dir.path(), "plain.ini");
    writeFileBytes(plain, "x\n");
    ::chmod(plain.c_str(), 0640);
    acl_t inherited = ::acl_from_text("u::rwx,u:daemon:rwx,g::r-x,m::rwx,o::r-x");
    ASSERT_EQ(::acl_set_file(dir.path().c_str(), ACL_TYPE_DEFAULT, inherited), 0);
    ::acl_free(inherited);
    EXPECT_EQ(replaceFileContents(plain, "y\n"), "");
    EXPECT_FALSE(::acl_extended_file(plain.c_str()) == 1) << aclText(plain);
    EXPECT_EQ(modeOf(plain), 0640u);
}

}  // namespace
}  // namespace runqlx
