// The blank-free folder form: naming, the link folder and the link itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/blankfreepath.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Reads where a symbolic link points. readlink writes no terminating zero, so the string is built
// from the returned count n. A failed call, as for a missing path or a path that is no link, gives
// an empty string, which later tests use to tell that a link was removed.
std::string linkTarget(const std::string& path)
{
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    return n < 0 ? std::string() : std::string(buf.data(), static_cast<size_t>(n));
}

// A trailing separator on the data folder is dropped, so both forms give the same folder. An
// empty, null or relative data folder falls back to the home folder's .local/share. When the home
// holds a blank, or no home is given, the folder goes under /tmp, named by the third argument: 42
// gives /tmp/runqlx-42/links.
TEST(BlankFreePath, LinkFolderIsInTheUsersDataFolderWhereItLasts)
{
    EXPECT_EQ(shortLinkFolder("/xdg/data", "/home/ann", 1000), "/xdg/data/runqlx/links");
    EXPECT_EQ(shortLinkFolder("/xdg/data/", "/home/ann", 1000), "/xdg/data/runqlx/links");
    EXPECT_EQ(shortLinkFolder("", "/home/ann", 1000), "/home/ann/.local/share/runqlx/links");
    EXPECT_EQ(shortLinkFolder("relative/data", "/home/ann", 1000), "/home/ann/.local/share/runqlx/links");
    EXPECT_EQ(shortLinkFolder(nullptr, "/home/ann/", 1000), "/home/ann/.local/share/runqlx/links");
    // A data folder with a blank cannot give a blank-free link.
    EXPECT_EQ(shortLinkFolder(nullptr, "/home/Ann Lee", 1000), "/tmp/runqlx-1000/links");
    EXPECT_EQ(shortLinkFolder(nullptr, nullptr, 42), "/tmp/runqlx-42/links");
}

// The same folder gives the same name with or without a final separator, and a different folder
// gives a different name. The name is the last part with blanks turned to underscores, a dash, and
// 16 more characters.
TEST(BlankFreePath, LinkNamesAreStableReadableAndBlankFree)
{
    const std::string a = shortLinkName("/home/ann/QLX Stats 2001");
    EXPECT_EQ(a, shortLinkName("/home/ann/QLX Stats 2001"));
    EXPECT_EQ(a, shortLinkName("/home/ann/QLX Stats 2001/"));
    EXPECT_NE(a, shortLinkName("/home/bob/QLX Stats 2001"));
    // rfind starting at position 0 only matches at the start, so this checks that the name begins
    // with the prefix.
    EXPECT_EQ(a.rfind("QLX_Stats_2001-", 0), 0u) << a;
    EXPECT_EQ(a.size(), std::string("QLX_Stats_2001-").size() + 16);
    // Shell characters and quotes are dropped to leave only letters, digits, dot, underscore and
    // dash, and the readable part is cut to 24 characters, so the name is 24 + 1 + 16 = 41
    // characters long.
    const std::string odd = shortLinkName("/x/$(rm -rf) ;\"quoted\" and a very long folder name");
    EXPECT_FALSE(hasBlank(odd));
    EXPECT_EQ(odd.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
              std::string::npos)
        << odd;
    EXPECT_EQ(odd.size(), 24u + 1 + 16);
}

// A missing folder, an empty path and a regular file all give an empty string. A folder without a
// blank comes back unchanged, final separator included. None of these calls creates the link
// folder.
TEST(BlankFreePath, MissingFolderGivesNothingAndABlankFreeOneIsItself)
{
    TempDir base;
    const std::string links = joinPath(base.path(), "links");
    EXPECT_EQ(blankFreePath(joinPath(base.path(), "missing"), links), "");
    EXPECT_EQ(blankFreePath(joinPath(base.path(), "missing dir"), links), "");
    EXPECT_EQ(blankFreePath("", links), "");
    const std::string plain = base.makeDir("stats");
    EXPECT_EQ(blankFreePath(plain, links), plain);
    EXPECT_EQ(blankFreePath(plain + "/", links), plain + "/");
    writeFileBytes(joinPath(base.path(), "a file"), "x");
    EXPECT_EQ(blankFreePath(joinPath(base.path(), "a file"), links), "");
    EXPECT_FALSE(directoryExists(links));
}

TEST(BlankFreePath, FolderWithABlankGetsALinkToIt)
{
    TempDir base;
    const std::string links = joinPath(base.path(), "data/runqlx/links");
    const std::string folder = base.makeDir("QLX Stats");

    // Asked without creating: the path it would be, nothing on disk.
    const std::string preview = blankFreePath(folder, links, false);
    EXPECT_EQ(preview, joinPath(links, shortLinkName(folder)));
    EXPECT_FALSE(directoryExists(links));

    // The created link resolves to the folder itself, so a file written in the folder reads back
    // through the link.
    const std::string link = blankFreePath(folder, links);
    EXPECT_EQ(link, preview);
    EXPECT_FALSE(hasBlank(link));
    EXPECT_EQ(linkTarget(link), folder);
    writeFileBytes(joinPath(folder, "SEASON.sts"), "through the link");
    EXPECT_EQ(readFileBytes(joinPath(link, "SEASON.sts")).value_or(""), "through the link");
    // Masking st_mode with 0777 keeps the permission bits, which must show the link folder as
    // owner-only.
    struct stat st {};
    ASSERT_EQ(::stat(links.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Again: the same link; with a final separator: the same link and the separator.
    EXPECT_EQ(blankFreePath(folder, links), link);
    EXPECT_EQ(blankFreePath(folder + "/", links), link + "/");
}

// A link already at the computed name but pointing elsewhere is replaced. A regular file at that
// name is never overwritten, and the call then gives an empty string.
TEST(BlankFreePath, StaleLinkIsReplacedAndOtherFilesAreLeftAlone)
{
    TempDir base;
    // Gives the hand-made link folder the 0700 mode that blankFreePath gives the folders it
    // creates.
    const std::string links = base.makeDir("links");
    ::chmod(links.c_str(), 0700);
    const std::string folder = base.makeDir("my stats");
    const std::string link = joinPath(links, shortLinkName(folder));
    ASSERT_EQ(::symlink("/somewhere/else", link.c_str()), 0);
    EXPECT_EQ(blankFreePath(folder, links), link);
    EXPECT_EQ(linkTarget(link), folder);

    const std::string other = base.makeDir("other stats");
    writeFileBytes(joinPath(links, shortLinkName(other)), "not a link");
    EXPECT_EQ(blankFreePath(other, links), "");
    EXPECT_EQ(readFileBytes(joinPath(links, shortLinkName(other))).value_or(""), "not a link");
}

// Creating a link also removes links whose folders no longer exist, while links to live folders
// stay. A regular file with a link-like name (dash and 16 hex characters) and a link of another
// name are both left in place.
TEST(BlankFreePath, LinksOfFoldersThatAreGoneGoWhenTheNextLinkIsMade)
{
    TempDir base;
    const std::string links = base.makeDir("links");
    ::chmod(links.c_str(), 0700);
    const std::string kept = base.makeDir("kept stats");
    const std::string gone = base.makeDir("gone stats");
    const std::string keptLink = blankFreePath(kept, links);
    const std::string goneLink = blankFreePath(gone, links);
    ::rmdir(gone.c_str());
    // Named like a link but a file, and a link of another name: not ours to remove.
    const std::string file = joinPath(links, "x-0123456789abcdef");
    writeFileBytes(file, "kept");
    const std::string foreign = joinPath(links, "mine");
    ASSERT_EQ(::symlink("/nowhere/at/all", foreign.c_str()), 0);

    const std::string later = base.makeDir("later stats");
    EXPECT_EQ(linkTarget(blankFreePath(later, links)), later);
    EXPECT_EQ(linkTarget(keptLink), kept);
    // An empty target means the link for the removed folder is gone.
    EXPECT_EQ(linkTarget(goneLink), "");
    EXPECT_TRUE(fileExists(file));
    EXPECT_EQ(linkTarget(foreign), "/nowhere/at/all");
}

// A relative folder is resolved against the working folder at the time of the call, and the link
// holds the full path. The working folder is restored before the checks, so a failed expectation
// cannot leave later tests in the temporary folder.
TEST(BlankFreePath, RelativeFolderIsLinkedByItsFullPath)
{
    TempDir base;
    const std::string links = joinPath(base.path(), "links");
    base.makeDir("rel stats");
    const std::string before = currentDirectory();
    ASSERT_TRUE(setCurrentDirectory(base.path()));
    const std::string link = blankFreePath("rel stats", links);
    setCurrentDirectory(before);
    EXPECT_EQ(linkTarget(link), joinPath(base.path(), "rel stats"));
}

}  // namespace
