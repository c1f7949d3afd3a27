// Path helpers: final separators and paths resolved as the file system has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/paths.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

// Only trailing separators go. A path made wholly of separators collapses to "/" rather than to
// empty, an empty path stays empty, and a relative path stays relative.
TEST(Paths, DropsFinalSeparatorsButKeepsTheRoot)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/a/b/", "/a/b"}, {"/a/b///", "/a/b"}, {"/a/b", "/a/b"}, {"/", "/"}, {"///", "/"}, {"", ""}, {"rel/", "rel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutFinalSeparators(c.path), c.expected) << c.path;
}

// resolvedPath follows links and removes "." and ".." against the real file system, and gives the
// empty string for a path that does not exist. The expected values are built on the resolved
// temporary folder, so they match even when that folder's own path passes through a link.
TEST(Paths, ResolvesLinksAndDotsOrGivesNothing)
{
    TempDir dir;
    const std::string real = dir.makeDir("real folder");
    const std::string link = joinPath(dir.path(), "link");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const std::string base = resolvedPath(dir.path());
    EXPECT_EQ(resolvedPath(link), joinPath(base, "real folder"));
    EXPECT_EQ(resolvedPath(joinPath(link, "../link/.")), joinPath(base, "real folder"));
    EXPECT_EQ(resolvedPath(joinPath(dir.path(), "missing")), "");
}

}  // namespace
}  // namespace runqlx
