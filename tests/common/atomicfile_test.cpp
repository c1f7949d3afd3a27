// Replacing a file at once: the contents arrive whole, links and permissions
// stay, and a refusal tells why and leaves the file and its folder as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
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
    const int error = replaceFileAtomically(path, [](int fd) {
        writeAll(fd, "half of the new");
        errno = ENOSPC;
        return false;
    });
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(readFileBytes(path), "old\n");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"list.csv"});
}

}  // namespace
}  // namespace runqlx
