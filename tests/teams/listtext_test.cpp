// The lists as text: each cell's plain and CSV form, and a list written with
// its columns in the order shown.
#include <gtest/gtest.h>

#include "teams/listtext.h"

namespace runqlx {
namespace {

TEST(ListText, CellsKeepOneLineInPlainTextAndAreQuotedInCsv)
{
    const struct {
        std::string cell, plain, csv;
    } cases[] = {
        {"TM00001.dat", "TM00001.dat", "TM00001.dat"},   {"", "", ""},
        {"a,b.dat", "a,b.dat", "\"a,b.dat\""},           {"say \"hi\".dat", "say \"hi\".dat", "\"say \"\"hi\"\".dat\""},
        {"two\nlines", "two\\nlines", "\"two\nlines\""}, {"cr\rhere", "cr\\rhere", "\"cr\rhere\""},
        {"tab\there", "tab\\there", "tab\there"},        {"back\\slash", "back\\\\slash", "back\\slash"},
        {"\xe9t\xe9", "\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        std::string plain, csv;
        appendListCell(plain, c.cell, ListTextForm::Plain);
        appendListCell(csv, c.cell, ListTextForm::Csv);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(csv, c.csv);
    }
}

TEST(ListText, AListIsItsCaptionsThenItsRowsWithTheColumnsAsGiven)
{
    const std::vector<std::vector<std::string>> rows = {{"B.dat", "1", "x,y"}, {"A.dat", "2", "z"}};
    const CellText cell = [&](std::size_t r, int c) { return std::string_view(rows[r][static_cast<size_t>(c)]); };
    EXPECT_EQ(listText({"Note", "Filename"}, rows.size(), {2, 0}, cell, ListTextForm::Csv),
              "Note,Filename\n\"x,y\",B.dat\nz,A.dat\n");
    EXPECT_EQ(listText({"Filename", "Size"}, 0, {0, 1}, cell, ListTextForm::Plain), "Filename\tSize\n");
}

}  // namespace
}  // namespace runqlx
