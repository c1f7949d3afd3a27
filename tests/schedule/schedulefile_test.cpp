// The schedule reader: day records, their separators, slots, short and cut
// records, the table's capacity, cancel, and what a failed load leaves behind.
#include <gtest/gtest.h>

#include <sstream>

#include "common/paths.h"
#include "common/textfile.h"
#include "schedule/calendarday.h"
#include "schedule/schedulefile.h"
#include "schedule/schedulerecords.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using runqlx::schedtest::dayRecord;
using runqlx::schedtest::fullDay;
using runqlx::schedtest::Slot;

namespace {

// The second game of kApril1 carries extra slot text after its identifiers. The expected rows show
// only its visitor and home.
const std::string kApril1 = dayRecord("04/01/01", {{"HARBORS", "GULLS"}, {"MINERS", "LUMBER", "/vm:+ /hm:+ "}});
const std::string kApril2 = dayRecord("04/02/01", {{"COMETS", "FOXES"}});
const std::string kApril3 = dayRecord("04/03/01", {{"PILOTS", "RIVERDOG"}});

// throws marks a case where ScheduleError is expected after the games listed have been stored.
struct ReadCase {
    const char* name;
    std::string bytes;
    // Every stored game as "date|visitor|home".
    std::vector<std::string> games;
    bool throws = false;
};

// Entries are listed from 0 through LastIndex inclusive, so an empty table gives an empty list.
// Identifiers appear padded to eight characters, as stored.
std::vector<std::string> describe(const ScheduleTable& t)
{
    std::vector<std::string> out;
    for (int i = 0; i <= t.LastIndex; ++i)
        out.push_back(t.entry(i).Date + "|" + t.entry(i).Visitor + "|" + t.entry(i).Home);
    return out;
}

std::vector<ReadCase> readCases()
{
    const std::vector<std::string> twoDays = {"04/01/01|HARBORS |GULLS   ", "04/01/01|MINERS  |LUMBER  ",
                                              "04/02/01|COMETS  |FOXES   "};
    // These are the fifteen games fullDay writes for one date: visitors V0 to V14 and homes H0 to
    // H14, padded to eight characters.
    std::vector<std::string> fifteen;
    for (int k = 0; k < 15; ++k)
        fifteen.push_back("05/01/01|" + schedtest::padded("V" + std::to_string(k), 8) + "|" +
                          schedtest::padded("H" + std::to_string(k), 8));
    // A day record is 430 characters long. When it is cut at 401 only slots 0 to 12 are kept, and
    // when it is cut at 429 slots 0 to 13 are kept: the cut slot itself is never stored.
    std::vector<std::string> firstThirteen(fifteen.begin(), fifteen.begin() + 13);
    std::vector<std::string> firstFourteen(fifteen.begin(), fifteen.begin() + 14);

    return {
        {"two records without separator", kApril1 + kApril2, twoDays},
        {"LF between records", kApril1 + "\n" + kApril2 + "\n", twoDays},
        {"CR LF between records", kApril1 + "\r\n" + kApril2 + "\r\n", twoDays},
        {"CR between records", kApril1 + "\r" + kApril2 + "\r", twoDays},
        {"several blank lines between records", kApril1 + "\r\n\r\n\n" + kApril2, twoDays},
        {"a day with all 15 slots filled", fullDay("05/01/01"), fifteen},
        {"empty visitor skipped, later slots still read",
         dayRecord("04/04/01", {{"HARBORS", "GULLS"}, {"", "LUMBER"}, {"COMETS", "FOXES"}}),
         {"04/04/01|HARBORS |GULLS   ", "04/04/01|COMETS  |FOXES   "}},
        {"identifiers keep blanks and case", dayRecord("04/05/01", {{"abc", " X Y"}}), {"04/05/01|abc     | X Y    "}},
        {"no '/' in column 5 skips the record only",
         kApril1 + dayRecord("04-02-01", {{"COMETS", "FOXES"}}) + kApril3,
         {"04/01/01|HARBORS |GULLS   ", "04/01/01|MINERS  |LUMBER  ", "04/03/01|PILOTS  |RIVERDOG"}},
        {"short trailing chunk ignored", kApril2 + std::string(400, 'x'), {"04/02/01|COMETS  |FOXES   "}},
        {"end-of-file mark ignored", kApril2 + "\x1a", {"04/02/01|COMETS  |FOXES   "}},
        {"short line between records ignored",
         kApril2 + "\r\n; a comment line\r\n" + kApril3,
         {"04/02/01|COMETS  |FOXES   ", "04/03/01|PILOTS  |RIVERDOG"}},
        {"wrong date stored as written", dayRecord("13/45/01", {{"A", "B"}}), {"13/45/01|A       |B       "}},
        {"truncated record of 401: slots 0-12 kept, then an error", fullDay("05/01/01").substr(0, 401), firstThirteen,
         true},
        {"truncated record of 429: slots 0-13 kept, then an error", fullDay("05/01/01").substr(0, 429), firstFourteen,
         true},
        {"record broken by a line feed after column 420",
         kApril2 + fullDay("05/01/01").substr(0, 420) + "\n" + fullDay("05/01/01").substr(420),
         [&] {
             // The day before the broken record is kept whole, and the broken record keeps its
             // first fourteen slots before the error.
             std::vector<std::string> v{"04/02/01|COMETS  |FOXES   "};
             v.insert(v.end(), firstFourteen.begin(), firstFourteen.end());
             return v;
         }(),
         true},
        {"empty file", "", {}},
        {"only line breaks", "\r\n\r\n", {}},
    };
}

}  // namespace

// beginScheduleLoad starts every case from an empty table marked as loading. A read that succeeds
// clears Loading. One that throws leaves it set, but keeps the games stored before the error.
TEST(ScheduleReader, ReadsTheTableOfCases)
{
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.name);
        ScheduleTable table;
        beginScheduleLoad(table);
        std::istringstream in(c.bytes);
        if (c.throws) {
            EXPECT_THROW(readScheduleRecords(table, in, "league.sch"), ScheduleError);
            EXPECT_TRUE(table.Loading) << "a failed load stays marked as loading";
        } else {
            const ScheduleReadResult r = readScheduleRecords(table, in, "league.sch");
            EXPECT_FALSE(r.cancelled);
            EXPECT_FALSE(r.full);
            EXPECT_FALSE(table.Loading);
        }
        EXPECT_EQ(describe(table), c.games);
        EXPECT_EQ(table.count(), static_cast<int>(c.games.size()));
    }
}

// The message gives the path as passed, the record number counted from 1, and how many of the 430
// characters were present.
TEST(ScheduleReader, CutRecordNamesTheFileAndTheRecord)
{
    ScheduleTable table;
    beginScheduleLoad(table);
    std::istringstream in(kApril1 + fullDay("05/01/01").substr(0, 410));
    try {
        readScheduleRecords(table, in, "/dat/league.sch");
        FAIL() << "no error";
    } catch (const ScheduleError& e) {
        EXPECT_STREQ(e.what(), "The schedule file /dat/league.sch has a day record cut short (record 2, 410 of 430 "
                               "characters).");
    }
}

// 367 days of 15 games are 5505 games. The first 366 days give 5490, so day 367 fills the last ten
// places with V0 to V9, and entry 5499 is V9.
TEST(ScheduleReader, StopsAtTheTableCapacityAndSaysSo)
{
    // 367 full days = 5505 games: the table keeps the first 5500, in file order.
    std::string bytes;
    for (int d = 0; d < 367; ++d) {
        char date[9];
        // The dates only need to be well formed at column 5, because dates are stored as written
        // and not checked.
        std::snprintf(date, sizeof date, "%02d/%02d/01", 1 + d / 31 % 12, 1 + d % 28);
        bytes += fullDay(date) + "\r\n";
    }
    ScheduleTable table;
    beginScheduleLoad(table);
    std::istringstream in(bytes);
    const ScheduleReadResult r = readScheduleRecords(table, in, "big.sch");
    EXPECT_TRUE(r.full);
    EXPECT_EQ(r.notice, "The schedule file big.sch holds more than 5500 games; only the first 5500 were loaded.");
    EXPECT_EQ(table.count(), ScheduleTable::kCapacity);
    EXPECT_EQ(table.LastIndex, 5499);
    EXPECT_EQ(table.Games.size(), 5500u);
    EXPECT_EQ(table.entry(5499).Visitor, "V9      ") << "day 367's first games fill the last places";
    // Reading beyond the capacity gives an empty entry, and append refuses a game once the table
    // is full.
    EXPECT_EQ(table.entry(5500).Date, "") << "nothing beyond the capacity";
    EXPECT_FALSE(table.Loading);
    EXPECT_FALSE(table.append({"01/01/01", "A", "B"}));

    // Exactly 5500 games is no overflow.
    ScheduleTable exact;
    beginScheduleLoad(exact);
    // Each full day is 430 characters plus CR LF, 432 in all. So 366 days come to 366 * 432 bytes,
    // and a last day of 10 games makes exactly 5500.
    std::istringstream in2(bytes.substr(0, 366 * 432) + fullDay("12/31/01", 10));
    const ScheduleReadResult r2 = readScheduleRecords(exact, in2, "exact.sch");
    EXPECT_FALSE(r2.full);
    EXPECT_EQ(r2.notice, "");
    EXPECT_EQ(exact.count(), 5500);
}

TEST(ScheduleReader, CancelStopsAtTheNextPollAndKeepsWhatWasRead)
{
    ScheduleTable table;
    beginScheduleLoad(table);
    std::istringstream in(kApril1 + kApril2 + kApril3);
    int yields = 0;
    // The callback runs once after each accepted chunk, and the reader checks CancelRequested
    // after it returns.
    const ScheduleReadResult r = readScheduleRecords(table, in, "league.sch", [&] {
        if (++yields == 2)
            table.CancelRequested = true;  // the ESC answer arrives during the second yield
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(yields, 2);
    // The April 1st record holds two games and April 2nd one, which makes three.
    EXPECT_EQ(table.count(), 3) << "April 1st and 2nd were read, April 3rd was not";
    EXPECT_TRUE(table.Loading) << "a cancelled load stays marked until the next one";
    EXPECT_TRUE(table.CancelRequested);

    // The next load starts from an empty table with the flags cleared.
    beginScheduleLoad(table);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.entry(0).Date, "");
    EXPECT_FALSE(table.CancelRequested);
    EXPECT_TRUE(table.Loading);
}

TEST(ScheduleReader, YieldsOnceForEveryAcceptedChunk)
{
    ScheduleTable table;
    beginScheduleLoad(table);
    // The 50-character line is too short to count as a record. The full-length record without a
    // date is accepted as a chunk and yields, but it stores no games.
    std::istringstream in(kApril1 + "\r\n" + std::string(50, 'x') + "\r\n" + dayRecord("no date", {}) + kApril2);
    int yields = 0;
    readScheduleRecords(table, in, "s", [&] { ++yields; });
    EXPECT_EQ(yields, 3) << "two days and the record without a date; not the short line";
}

TEST(ScheduleReader, FilesOnDiskAndAMissingFile)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "DEMO.sch");
    writeFileBytes(path, kApril1 + "\r\n" + kApril2 + "\r\n");
    ScheduleTable table;
    // Loading from disk reads the whole file and clears Loading, like a successful read from a
    // stream.
    loadScheduleFile(table, path);
    EXPECT_EQ(table.count(), 3);
    EXPECT_FALSE(table.Loading);

    // A missing file stores nothing; the calendar's conversion of the empty
    // first date is what fails, with the date error.
    loadScheduleFile(table, joinPath(dir.path(), "gone.sch"));
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.Loading);
    try {
        scheduleSpan(table, 2026);
        FAIL() << "no error";
    } catch (const DateError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid date and time");
    }
}
