// The lists as text: their captions (unique in CSV), the kinds of their
// cells, and a list written with its columns in the order shown.
#include <gtest/gtest.h>

#include <set>

#include "teams/catalogue.h"
#include "teams/listtext.h"

namespace runqlx {
namespace {

// Collects the captions in column order, so whole headers can be compared at once.
std::vector<std::string> captionsOf(const std::vector<TableColumn>& columns)
{
    std::vector<std::string> out;
    for (const auto& c : columns)
        out.push_back(c.caption);
    return out;
}

TEST(ListText, CsvNamesEveryColumnOncePlainTextAsTheListDoes)
{
    for (TeamListKind kind : {TeamListKind::Teams, TeamListKind::Statistics}) {
        std::string header;
        TableWriter(listTableColumns(kind, ListTextForm::Csv), ListTextForm::Csv).appendHeader(header);
        // Drops the header's closing newline so the split below sees only captions; each
        // comma-separated field must be new to the set.
        header.pop_back();
        std::set<std::string> seen;
        for (std::size_t start = 0, end; start <= header.size(); start = end + 1) {
            end = std::min(header.find(',', start), header.size());
            EXPECT_TRUE(seen.insert(header.substr(start, end - start)).second) << header.substr(start, end - start);
        }
    }
    const auto csv = captionsOf(listTableColumns(TeamListKind::Statistics, ListTextForm::Csv));
    const auto plain = captionsOf(listTableColumns(TeamListKind::Statistics, ListTextForm::Plain));
    // CSV gives the 12 pitching columns distinct captions, such as Pitching H against the batting
    // H at 6, while Plain keeps the list's own captions in order.
    ASSERT_EQ(csv.size(), 33u);
    EXPECT_EQ(std::vector<std::string>(csv.begin() + 21, csv.end()),
              (std::vector<std::string>{"INN", "Pitching H", "Pitching 2B", "Pitching 3B", "Pitching HR", "Pitching BB",
                                        "Pitching SO", "Pitching BA", "WHIP", "W", "L", "S"}));
    EXPECT_EQ(csv[6], "H");
    for (std::size_t c = 0; c < plain.size(); ++c)
        EXPECT_EQ(plain[c], statsListColumns()[c].caption);
}

TEST(ListText, FileAndFolderNamesArePathsTheRestTheFilesText)
{
    // The indices pick list columns and their order: column 6 comes out as Path, 2 as Team Code
    // and 0 as Filename.
    const auto teams = listTableColumns(TeamListKind::Teams, {6, 2, 0}, ListTextForm::Csv);
    EXPECT_EQ(captionsOf(teams), (std::vector<std::string>{"Path", "Team Code", "Filename"}));
    EXPECT_EQ(teams[0].kind, CellKind::Path);
    EXPECT_EQ(teams[1].kind, CellKind::Text);
    EXPECT_EQ(teams[2].kind, CellKind::Path);
    const auto stats = listTableColumns(TeamListKind::Statistics, ListTextForm::Csv);
    // In the statistics list only column 0 is a path; every other cell is text.
    for (std::size_t c = 0; c < stats.size(); ++c)
        EXPECT_EQ(stats[c].kind, c == 0 ? CellKind::Path : CellKind::Text) << c;
}

TEST(ListText, AListIsItsCaptionsThenItsRowsWithTheColumnsAsGiven)
{
    const std::vector<std::vector<std::string>> rows = {{"B,1.dat", "1", "CODE\xc9  "}, {"A.dat", "2", "Z"}};
    const CellText cell = [&](std::size_t r, int c) { return std::string_view(rows[r][static_cast<size_t>(c)]); };
    // CSV quotes the cell holding a comma, trims the trailing spaces and turns the byte 0xC9 into
    // the two bytes 0xC3 0x89; Plain joins cells with tabs, quotes nothing and keeps the spaces.
    EXPECT_EQ(listText(TeamListKind::Teams, rows.size(), {2, 0}, cell, ListTextForm::Csv),
              "Team Code,Filename\nCODE\xc3\x89,\"B,1.dat\"\nZ,A.dat\n");
    EXPECT_EQ(listText(TeamListKind::Teams, rows.size(), {2, 0}, cell, ListTextForm::Plain),
              "Team Code\tFilename\nCODE\xc3\x89  \tB,1.dat\nZ\tA.dat\n");
    // With no rows only the caption line is written, still ending in a newline.
    EXPECT_EQ(listText(TeamListKind::Teams, 0, {0, 1}, cell, ListTextForm::Plain), "Filename\tSize\n");
}

TEST(ListText, AbbreviatedCaptionsSayWhatTheyStandFor)
{
    // Every caption of up to four letters that is not a plain word has a meaning.
    const std::set<std::string> words = {"Year", "Path"};
    auto check = [&](const ListColumn& c) {
        const std::string caption = c.caption;
        // A caption of four characters or fewer that is not in the word set must carry a meaning
        // string; the two spot checks pin positions 11 and 32.
        if (caption.size() <= 4 && !words.count(caption)) {
            EXPECT_NE(c.meaning, nullptr) << caption;
        }
    };
    for (const auto& c : teamListColumns())
        check(c);
    for (const auto& c : statsListColumns())
        check(c);
    EXPECT_STREQ(statsListColumns()[11].meaning, "Home runs per at bat");
    EXPECT_STREQ(statsListColumns()[32].meaning, "Saves");
}

}  // namespace
}  // namespace runqlx
