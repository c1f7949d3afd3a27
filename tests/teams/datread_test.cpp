// The scan's own listing and reads: which names are team-file candidates, in
// which order, and files read in full whatever their size.
#include "teams/datread.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/dirlist.h"
#include "teamlines.h"

namespace runqlx {
namespace {

TEST(DatRead, ListsDatFilesOfAnyCaseInDirectoryOrder)
{
    testing::TempFolder dat("list");
    for (const char* name : {"b.dat", "A.DAT", "a.Dat", "C.dat", "notes.txt", "dat", "x.data"})
        dat.write(name, "*A\n");
    std::filesystem::create_directory(dat.file("folder.dat"));
    std::filesystem::create_symlink(dat.file("C.dat"), dat.file("link.dat"));
    std::filesystem::create_symlink(dat.file("missing"), dat.file("broken.dat"));
    const std::vector<std::string> names = listFilesWithExtension(dat.path(), ".dat");
    EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "a.Dat", "b.dat", "C.dat", "link.dat"}));
    EXPECT_TRUE(listFilesWithExtension(dat.file("none"), ".dat").empty());
}

TEST(DatRead, ReadsWholeFilesAndHeads)
{
    testing::TempFolder dat("read");
    std::string big;
    for (int i = 0; i < 2000; ++i)
        big += std::to_string(i) + " a line of a long team file\r\n";
    ASSERT_GT(big.size(), 40000u);
    dat.write("BIG.dat", big);
    dat.write("EMPTY.dat", "");

    const std::vector<std::string> names{"BIG.dat", "EMPTY.dat", "NONE.dat"};
    const std::vector<FileBytes> whole = readFiles(dat.path(), names, 0);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_TRUE(whole[0].ok);
    EXPECT_EQ(whole[0].bytes, big);
    EXPECT_TRUE(whole[1].ok);
    EXPECT_TRUE(whole[1].bytes.empty());
    EXPECT_FALSE(whole[2].ok);

    const std::vector<FileBytes> heads = readFiles(dat.path(), names, 64);
    EXPECT_EQ(heads[0].bytes, big.substr(0, 64));
    EXPECT_EQ(heads[0].size, big.size());
    EXPECT_TRUE(heads[1].ok);
    EXPECT_EQ(heads[1].size, 0u);
    EXPECT_FALSE(heads[2].ok);
}

// Enough files for the batch to share the work among threads: every result
// still lands in the place of its name.
TEST(DatRead, BatchKeepsTheOrderOfTheNames)
{
    testing::TempFolder dat("batch");
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back("T" + std::to_string(i) + ".dat");
        dat.write(names.back(), "*file " + std::to_string(i) + std::string(static_cast<size_t>(i), 'x'));
    }
    const std::vector<FileBytes> files = readFiles(dat.path(), names, 0);
    ASSERT_EQ(files.size(), names.size());
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(files[static_cast<size_t>(i)].bytes,
                  "*file " + std::to_string(i) + std::string(static_cast<size_t>(i), 'x'));
}

}  // namespace
}  // namespace runqlx
