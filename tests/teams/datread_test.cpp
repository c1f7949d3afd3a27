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
    const std::vector<std::string> names = listDatFileNames(dat.path());
    EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "a.Dat", "b.dat", "C.dat", "link.dat"}));
    // The same order as every other listing of the program.
    std::vector<std::string> common;
    for (const auto& e : listFilesWithExtension(dat.path(), ".dat"))
        common.push_back(e.name);
    EXPECT_EQ(names, common);
    EXPECT_TRUE(listDatFileNames(dat.file("none")).empty());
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

    std::string buffer;
    const long long n = readTeamFile(dat.file("BIG.dat"), buffer);
    ASSERT_EQ(n, static_cast<long long>(big.size()));
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(n)), big);
    EXPECT_EQ(readTeamFile(dat.file("EMPTY.dat"), buffer), 0);
    EXPECT_EQ(readTeamFile(dat.file("NONE.dat"), buffer), -1);

    std::string head;
    std::uint32_t size = 0;
    ASSERT_TRUE(readFileHead(dat.file("BIG.dat"), 64, head, size));
    EXPECT_EQ(head, big.substr(0, 64));
    EXPECT_EQ(size, big.size());
    ASSERT_TRUE(readFileHead(dat.file("EMPTY.dat"), 64, head, size));
    EXPECT_TRUE(head.empty());
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(readFileHead(dat.file("NONE.dat"), 64, head, size));
}

}  // namespace
}  // namespace runqlx
