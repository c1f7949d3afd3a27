// The scan's own listing and reads: which names are team-file candidates, in
// which order, and files read in full whatever their size.
#include "teams/datread.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "common/dirlist.h"
#include "teamlines.h"

namespace runqlx {
namespace {

// "T<i>.dat", built by appending: GCC 12 at -O3 wrongly warns (-Wrestrict)
// on a literal + std::to_string(...) + literal chain.
std::string numberedName(int i)
{
    std::string name = "T";
    name += std::to_string(i);
    name += ".dat";
    return name;
}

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

// The text of file i: its number, then `length` filler bytes.
std::string numberedText(int i, std::size_t length)
{
    return "*file " + std::to_string(i) + std::string(length, 'x');
}

std::string numberedText(int i)
{
    return numberedText(i, static_cast<size_t>(i % 97));
}

// Enough files for the batch to share the work among threads: every result
// still lands in the place of its name.
TEST(DatRead, BatchKeepsTheOrderOfTheNames)
{
    testing::TempFolder dat("batch");
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back(numberedName(i));
        dat.write(names.back(), numberedText(i, static_cast<size_t>(i)));
    }
    const std::vector<FileBytes> files = readFiles(dat.path(), names, 0);
    ASSERT_EQ(files.size(), names.size());
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(files[static_cast<size_t>(i)].bytes, numberedText(i, static_cast<size_t>(i)));
}

// Whatever the window and the bytes allowed ahead, with threads (600 files)
// or without (20), the files come one by one in the order of the names.
TEST(DatRead, StreamGivesEveryFileInOrder)
{
    testing::TempFolder dat("stream");
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back(numberedName(i));
        dat.write(names.back(), numberedText(i));
    }
    names.insert(names.begin() + 300, "MISSING.dat");
    const std::vector<std::string> few(names.begin(), names.begin() + 20);
    struct Case {
        const std::vector<std::string>* names;
        std::size_t maxBytes, window, aheadBytes;
    };
    const Case cases[] = {
        {&names, 0, 1, kReadAheadBytes},           {&names, 0, 7, kReadAheadBytes}, {&names, 0, 256, 1},
        {&names, 6, kReadWindow, kReadAheadBytes}, {&names, 0, 100000, SIZE_MAX},   {&few, 0, 3, kReadAheadBytes}};
    for (const Case& c : cases) {
        SCOPED_TRACE("files " + std::to_string(c.names->size()) + ", head " + std::to_string(c.maxBytes) + ", window " +
                     std::to_string(c.window) + ", ahead " + std::to_string(c.aheadBytes));
        FileStream stream(dat.path(), *c.names, c.maxBytes, c.window, c.aheadBytes);
        FileBytes file;
        for (const std::string& name : *c.names) {
            ASSERT_TRUE(stream.next(file)) << name;
            if (name == "MISSING.dat") {
                EXPECT_FALSE(file.ok);
                EXPECT_EQ(file.error, ENOENT);
                EXPECT_TRUE(file.bytes.empty());
                continue;
            }
            const std::string whole = numberedText(std::stoi(name.substr(1)));
            ASSERT_TRUE(file.ok) << name;
            ASSERT_EQ(file.bytes, c.maxBytes ? whole.substr(0, c.maxBytes) : whole) << name;
            ASSERT_EQ(file.size, whole.size()) << name;
        }
        EXPECT_FALSE(stream.next(file));
    }
}

// The stream reads no further ahead than it may: a file beyond the window
// (or beyond the few in flight once the bytes allowed ahead are used) is
// still unread, so a change made to it now is what the stream gives.
TEST(DatRead, StreamReadsNoFurtherThanItsWindow)
{
    struct Case {
        std::size_t window, aheadBytes, changed;
    };
    for (const Case c : {Case{8, kReadAheadBytes, 12}, Case{kReadWindow, 1, 40}}) {
        testing::TempFolder dat("window");
        std::vector<std::string> names;
        for (int i = 0; i < 400; ++i) {
            names.push_back(numberedName(i));
            dat.write(names.back(), "old");
        }
        FileStream stream(dat.path(), names, 0, c.window, c.aheadBytes);
        FileBytes file;
        ASSERT_TRUE(stream.next(file));
        dat.write(names[c.changed], "new");
        for (std::size_t i = 1; i <= c.changed; ++i)
            ASSERT_TRUE(stream.next(file));
        EXPECT_EQ(file.bytes, "new") << "window " << c.window << ", ahead " << c.aheadBytes;
    }
}

// A stream left before its end stops its threads; a folder that cannot be
// opened gives every name its reason.
TEST(DatRead, StreamLeftEarlyAndMissingFolder)
{
    testing::TempFolder dat("early");
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back(numberedName(i));
        dat.write(names.back(), numberedText(i));
    }
    {
        FileStream stream(dat.path(), names, 0, 16);
        FileBytes file;
        ASSERT_TRUE(stream.next(file));
        EXPECT_EQ(file.bytes, numberedText(0));
    }
    FileStream missing(dat.file("none"), names, 0);
    FileBytes file;
    int count = 0;
    while (missing.next(file)) {
        EXPECT_FALSE(file.ok);
        EXPECT_EQ(file.error, ENOENT);
        ++count;
    }
    EXPECT_EQ(count, 300);
}

}  // namespace
}  // namespace runqlx
