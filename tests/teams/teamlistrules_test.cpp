// Sorting, find and select-none in the team lists, without a window.
#include "teams/teamlistrules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "teams/catalogue.h"

namespace runqlx {
namespace {

TEST(TeamListRules, HeaderClicksSetSortState)
{
    struct Case {
        SortState before;
        int column;
        SortState after;
    };
    const Case cases[] = {
        {{0, 0}, 0, {0, 1}},                       // same column, order 0: reversed
        {{0, 1}, 0, {0, 0}},                       // same column, order 1: back to 0
        {{0, 1}, 5, {5, 0}},                       // another column always starts at 0
        {{5, 0}, 2, {2, 0}}, {{3, 7}, 3, {3, 0}},  // an order other than 0 read from the settings
    };
    for (const auto& c : cases) {
        const SortState s = sortStateAfterClick(c.before, c.column);
        EXPECT_EQ(s.sortBy, c.after.sortBy);
        EXPECT_EQ(s.sortOrder, c.after.sortOrder);
    }
}

// The header's arrow points the way the rows read: text columns upward for
// order 0, the statistics columns (largest first at order 0) for order 1.
TEST(TeamListRules, SortArrowFollowsTheOrderShown)
{
    using K = TeamListKind;
    struct Case {
        K kind;
        SortState state;
        bool ascending;
    };
    const Case cases[] = {
        {K::Teams, {2, 0}, true},
        {K::Teams, {2, 1}, false},
        {K::Statistics, {0, 0}, true},
        {K::Statistics, {kFirstStatisticsColumn, 0}, false},
        {K::Statistics, {kFirstStatisticsColumn, 1}, true},
        {K::Teams, {20, 0}, true},  // a column the list lacks sorts the file names
    };
    for (const auto& c : cases)
        EXPECT_EQ(sortReadsAscending(c.kind, c.state), c.ascending)
            << "column " << c.state.sortBy << " order " << c.state.sortOrder;
    EXPECT_TRUE(isPathColumn(K::Teams, 0));
    EXPECT_TRUE(isPathColumn(K::Teams, kTeamListColumnCount - 1));
    EXPECT_TRUE(isPathColumn(K::Statistics, 0));
    EXPECT_FALSE(isPathColumn(K::Statistics, kTeamListColumnCount - 1));
    EXPECT_FALSE(isPathColumn(K::Teams, 2));
}

TEST(TeamListRules, TextComparisonIgnoresCaseOfLettersOnly)
{
    EXPECT_EQ(compareCellText("abc", "ABC"), 0);
    EXPECT_LT(compareCellText("abc", "ABD"), 0);
    EXPECT_LT(compareCellText("AB", "abc"), 0);
    // Letters compare as capitals, so "_" (after "Z") follows every letter.
    EXPECT_GT(compareCellText("_x", "zz"), 0);
    EXPECT_LT(compareCellText("1000", "999"), 0);
    // Bytes above 127 by their code, after ASCII.
    EXPECT_GT(compareCellText("\xe9", "z"), 0);
}

std::vector<std::vector<std::string>> sortedRows(TeamListKind kind, SortState state,
                                                 const std::vector<std::vector<std::string>>& rows)
{
    const auto order = sortedRowOrder(kind, state, rows.size(), [&](std::size_t r, int c) -> const std::string& {
        return rows[r][static_cast<size_t>(c)];
    });
    std::vector<std::vector<std::string>> out;
    for (auto i : order)
        out.push_back(rows[i]);
    return out;
}

std::vector<std::string> column(const std::vector<std::vector<std::string>>& rows, int c)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r[static_cast<size_t>(c)]);
    return out;
}

TEST(TeamListRules, TeamListSortsEveryColumnAsText)
{
    const std::vector<std::vector<std::string>> rows = {
        {"pilots.dat", "999", "AIRVIEW", "A", "2001", "W", "/d"},
        {"Comets.dat", "1000", "STARFIELD", "A", "2001", "W", "/d"},
        {"FOXES.dat", "2101", "RED HOLLOW", "N", "2001", "E", "/d"},
    };
    // Sizes as text: 1000 before 2101 before 999.
    EXPECT_EQ(column(sortedRows(TeamListKind::Teams, {1, 0}, rows), 1),
              (std::vector<std::string>{"1000", "2101", "999"}));
    EXPECT_EQ(column(sortedRows(TeamListKind::Teams, {1, 1}, rows), 1),
              (std::vector<std::string>{"999", "2101", "1000"}));
    EXPECT_EQ(column(sortedRows(TeamListKind::Teams, {0, 0}, rows), 0),
              (std::vector<std::string>{"Comets.dat", "FOXES.dat", "pilots.dat"}));
    // A sort column the team list does not have sorts by file name.
    EXPECT_EQ(column(sortedRows(TeamListKind::Teams, {20, 1}, rows), 0),
              (std::vector<std::string>{"pilots.dat", "FOXES.dat", "Comets.dat"}));
}

// Text sorting settles most comparisons on the cells' first bytes; cells that
// begin alike for eight bytes and more, differ only in letter case, hold zero
// or high bytes, or are a prefix of one another still sort exactly as
// compareCellText orders them, equal cells in their first order.
TEST(TeamListRules, TextSortAgreesWithCellComparison)
{
    const std::string alphabet("aAbZ_ \xe9\0", 8);
    std::vector<std::vector<std::string>> rows;
    unsigned state = 1;
    for (int i = 0; i < 400; ++i) {
        state = state * 1103515245u + 12345u;
        std::string text = i % 3 ? "CLUBNAME" : "";  // many cells share eight bytes
        for (unsigned n = (state >> 16) % 6; n > 0; --n) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        rows.push_back({text, std::to_string(i), "", "", "", "", ""});
    }
    for (int order : {0, 1}) {
        std::vector<std::vector<std::string>> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            const int c = compareCellText(a[0], b[0]);
            return order == 0 ? c < 0 : c > 0;
        });
        // Row numbers tell equal cells apart, so the check covers their order too.
        EXPECT_EQ(column(sortedRows(TeamListKind::Teams, {0, order}, rows), 1), column(expected, 1)) << order;
    }
}

TEST(TeamListRules, StatisticsSortLargestFirstThenReversed)
{
    auto row = [](const char* name, const char* ab, const char* ba) {
        std::vector<std::string> r(kStatsListColumnCount, "0");
        r[0] = name;
        r[5] = ab;
        r[7] = ba;
        return r;
    };
    const std::vector<std::vector<std::string>> rows = {
        row("B.dat", "5580", ".280"),
        row("A.dat", "6505", "1.000"),
        row("C.dat", "5580", ".300"),
        row("D.dat", "999", ".045"),
    };
    // "AB" once: most at bats first (equal cells keep their order); again: fewest first.
    EXPECT_EQ(column(sortedRows(TeamListKind::Statistics, {5, 0}, rows), 0),
              (std::vector<std::string>{"A.dat", "B.dat", "C.dat", "D.dat"}));
    EXPECT_EQ(column(sortedRows(TeamListKind::Statistics, {5, 1}, rows), 0),
              (std::vector<std::string>{"D.dat", "B.dat", "C.dat", "A.dat"}));
    // Averages as numbers: "1.000" is 1, ".300" is 0.3.
    EXPECT_EQ(column(sortedRows(TeamListKind::Statistics, {7, 0}, rows), 0),
              (std::vector<std::string>{"A.dat", "C.dat", "B.dat", "D.dat"}));
    // "Filename" is text: A to Z.
    EXPECT_EQ(column(sortedRows(TeamListKind::Statistics, {0, 0}, rows), 0),
              (std::vector<std::string>{"A.dat", "B.dat", "C.dat", "D.dat"}));
    EXPECT_EQ(cellNumber(".300"), 0.3);
    EXPECT_EQ(cellNumber("1.000"), 1.0);
    EXPECT_EQ(cellNumber(""), 0.0);
}

TEST(TeamListRules, FindFirstRowStartingWithText)
{
    const std::vector<std::string> names = {"COMETS.dat", "Abbey.dat", "abc.dat", "ABCDEFGH.dat", "ab"};
    const RowName name = [&](std::size_t r) -> const std::string& { return names[r]; };
    struct Case {
        std::string text;
        std::optional<std::size_t> row;
    };
    const std::vector<Case> cases = {
        {"ab", 1},          {"AB", 1},
        {"aBc", 2},         {"abcd", 3},
        {"comets.DAT", 0},  {"zz", std::nullopt},
        {"", std::nullopt}, {"ABCDEFGH.dat.x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findTeamRow(names.size(), name, c.text), c.row) << c.text;
}

TEST(TeamListRules, FindTextOfClickedFileName)
{
    EXPECT_EQ(findTextForFileName("COMETS.dat"), "COMETS");
    EXPECT_EQ(findTextForFileName("RIVERDOG.dat"), "RIVERDOG");  // 12 characters: first 8
    EXPECT_EQ(findTextForFileName("VERYLONGNAME.dat"), "VERYLONG");
    EXPECT_EQ(findTextForFileName("ABCDEFG.dat"), "ABCDEFG");  // 11 characters
    EXPECT_EQ(findTextForFileName("A.dat"), "A");
    EXPECT_EQ(findTextForFileName(".dat"), "");
}

TEST(TeamListRules, SelectionLabels)
{
    const std::vector<std::string> names = {"A.dat", "B.dat", "C.dat"};
    const RowName name = [&](std::size_t r) -> const std::string& { return names[r]; };
    SelectionLabels l = selectionLabelsFor(3, name, 0);
    EXPECT_EQ(l.current, "A.dat");
    EXPECT_EQ(l.previous, "");
    EXPECT_EQ(l.next, "B.dat");
    l = selectionLabelsFor(3, name, 2);
    EXPECT_EQ(l.previous, "B.dat");
    EXPECT_EQ(l.next, "");
    EXPECT_TRUE(l.anyFilled());
    EXPECT_FALSE(SelectionLabels{}.anyFilled());
    EXPECT_FALSE(selectionLabelsFor(3, name, 7).anyFilled());
}

}  // namespace
}  // namespace runqlx
