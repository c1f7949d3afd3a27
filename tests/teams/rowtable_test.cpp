// The team lists' compact rows: cells read back as they went in, empty ones
// included, and a reorder moves whole rows.
#include "teams/rowtable.h"

#include <gtest/gtest.h>

namespace runqlx {
namespace {

TEST(RowTable, CellsReadBackAndRowsMoveWhole)
{
    RowTable<3> table;
    table.add({"B.dat", "", "CLUB B"});
    table.add({"A.dat", "1999", ""});
    table.add({"", "2001", "CLUB C with a long label that is not kept in the string object"});
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.cell(0, 0), "B.dat");
    EXPECT_EQ(table.cell(0, 1), "");
    EXPECT_EQ(table.cell(1, 2), "");
    EXPECT_EQ(table.cell(2, 0), "");
    EXPECT_EQ(table.cell(2, 2), "CLUB C with a long label that is not kept in the string object");

    table.reorder({1, 2, 0});
    EXPECT_EQ(table.cell(0, 0), "A.dat");
    EXPECT_EQ(table.cell(0, 1), "1999");
    EXPECT_EQ(table.cell(1, 1), "2001");
    EXPECT_EQ(table.cell(2, 2), "CLUB B");
    EXPECT_GT(table.bytes(), 0u);
}

TEST(RowTable, ApplyRowOrderMovesRowsInPlace)
{
    std::vector<std::string> rows = {"a", "b", "c", "d", "e", "f"};
    applyRowOrder(rows, {3, 0, 1, 2, 5, 4});  // a cycle of four and a swap
    EXPECT_EQ(rows, (std::vector<std::string>{"d", "a", "b", "c", "f", "e"}));
    applyRowOrder(rows, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(rows, (std::vector<std::string>{"d", "a", "b", "c", "f", "e"}));
}

}  // namespace
}  // namespace runqlx
