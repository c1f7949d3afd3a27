// Tables as text: each cell's plain and CSV form, UTF-8 from either kind of
// bytes, padding dropped in CSV only, and captions made unique in CSV.
#include <gtest/gtest.h>

#include "common/codepage.h"
#include "common/tabletext.h"

namespace runqlx {
namespace {

// Builds a one-column writer only to format one cell, so each case shows the cell's form with no
// header, separator or line end. The kind is passed to appendCell directly and matches the
// column's.
std::string cellIn(ListTextForm form, std::string_view cell, CellKind kind)
{
    const TableWriter writer({{"x", kind}}, form);
    std::string out;
    writer.appendCell(out, cell, kind);
    return out;
}

// In plain text, newline, carriage return and backslash are escaped so a cell stays on one line,
// while a tab passes through. In CSV a cell is quoted only when it holds a comma, quote, CR or LF,
// and any inner quote is doubled.
TEST(TableText, CellsKeepOneLineInPlainTextAndAreQuotedInCsv)
{
    const struct {
        std::string cell, plain, csv;
    } cases[] = {
        {"TM00001.dat", "TM00001.dat", "TM00001.dat"},   {"", "", ""},
        {"a,b.dat", "a,b.dat", "\"a,b.dat\""},           {"say \"hi\".dat", "say \"hi\".dat", "\"say \"\"hi\"\".dat\""},
        {"two\nlines", "two\\nlines", "\"two\nlines\""}, {"cr\rhere", "cr\\rhere", "\"cr\rhere\""},
        {"tab\there", "tab\\there", "tab\there"},        {"back\\slash", "back\\\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(cellIn(ListTextForm::Plain, c.cell, CellKind::Path), c.plain);
        EXPECT_EQ(cellIn(ListTextForm::Csv, c.cell, CellKind::Path), c.csv);
    }
}

// Text cells are single-byte text turned into UTF-8, with their padding trimmed in CSV only;
// blanks alone become an empty CSV cell, and a trimmed cell is still quoted if it needs it. Path
// cells are taken as UTF-8 and keep their blanks. Each invalid byte or cut-off sequence in a path
// becomes the replacement character, so both forms always come out as valid UTF-8.
TEST(TableText, TextIsLatin1PathsAreUtf8AndBothComeOutAsUtf8)
{
    const struct {
        const char* what;
        std::string cell;
        CellKind kind;
        std::string plain, csv;
    } cases[] = {
        // A team file's own text: padded, single-byte.
        {"accented team name", "MONTR\311AL   ", CellKind::Text, "MONTR\303\211AL   ", "MONTR\303\211AL"},
        {"label with a leading blank", " ALPHA       ", CellKind::Text, " ALPHA       ", "ALPHA"},
        {"blanks only", "    ", CellKind::Text, "    ", ""},
        {"comma and quote in a name", "\"A, B\" ", CellKind::Text, "\"A, B\" ", "\"\"\"A, B\"\"\""},
        {"a figure", ".300", CellKind::Text, ".300", ".300"},
        // A file name: the file system's UTF-8, its blanks its own.
        {"UTF-8 name", "Montr\303\251al .dat", CellKind::Path, "Montr\303\251al .dat", "Montr\303\251al .dat"},
        {"name that is not UTF-8", "caf\xe9.dat", CellKind::Path, "caf\xef\xbf\xbd.dat", "caf\xef\xbf\xbd.dat"},
        {"cut-off sequence", "x\xc3", CellKind::Path, "x\xef\xbf\xbd", "x\xef\xbf\xbd"},
        {"blanks of a name kept", " a.dat ", CellKind::Path, " a.dat ", " a.dat "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plain = cellIn(ListTextForm::Plain, c.cell, c.kind);
        const std::string csv = cellIn(ListTextForm::Csv, c.cell, c.kind);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(csv, c.csv);
        EXPECT_TRUE(isValidUtf8(plain));
        EXPECT_TRUE(isValidUtf8(csv));
    }
}

// Only CSV renames repeated captions, and a column's kind does not matter. The second "H" becomes
// "H (2)", the given "H (2)" then clashes and becomes "H (2) (2)", and the last "H" skips the name
// already taken to reach "H (3)". Plain text keeps every caption as given, separated by tabs.
TEST(TableText, CsvCaptionsAreUniquePlainTextKeepsThem)
{
    const std::vector<TableColumn> columns = {
        {"H"}, {"BA"}, {"H"}, {"H (2)"}, {"H", CellKind::Path}, {"Note, \"x\""},
    };
    std::string csv, plain;
    TableWriter(columns, ListTextForm::Csv).appendHeader(csv);
    TableWriter(columns, ListTextForm::Plain).appendHeader(plain);
    EXPECT_EQ(csv, "H,BA,H (2),H (2) (2),H (3),\"Note, \"\"x\"\"\"\n");
    EXPECT_EQ(plain, "H\tBA\tH\tH (2)\tH\tNote, \"x\"\n");
}

// appendRow gives each cell its column's kind. Filename is a Path, so its blank stays. ID has no
// kind given and is read as Text, so its single-byte capital becomes UTF-8 and its padding is
// trimmed.
TEST(TableText, ARowsCellsTakeTheirColumnsKinds)
{
    const TableWriter writer({{"Filename", CellKind::Path}, {"ID"}, {"AB"}}, ListTextForm::Csv);
    std::string out;
    writer.appendHeader(out);
    writer.appendRow(out, std::vector<std::string>{"caf\xc3\xa9 .dat", " CAF\xc9   ", "400"});
    EXPECT_EQ(out, "Filename,ID,AB\ncaf\xc3\xa9 .dat,CAF\xc3\x89,400\n");
}

}  // namespace
}  // namespace runqlx
