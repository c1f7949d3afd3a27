// Tables written as text for scripts and spreadsheets: a line of captions,
// then a line a row, as tab-separated plain text or as CSV, in UTF-8 either
// way. Each column says what its cells' bytes are, so that a file's own
// single-byte text and a file system name both come out as UTF-8.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

enum class ListTextForm { Plain, Csv };

enum class CellKind {
    // A file's own text (team names and codes, figures): single-byte, read
    // as Latin-1, as the windows show it. CSV drops its padding blanks.
    Text,
    // A file or folder name: the file system's bytes, UTF-8; a byte that is
    // not UTF-8 is written as U+FFFD, as the windows show it. Kept whole.
    Path,
};

struct TableColumn {
    std::string caption;  // UTF-8
    CellKind kind = CellKind::Text;
};

class TableWriter {
public:
    // In CSV a caption that repeats an earlier one gets " (2)", " (3)", ...,
    // so that a spreadsheet or a script can tell every column by its name;
    // plain text keeps the captions as given.
    TableWriter(std::vector<TableColumn> columns, ListTextForm form);

    // The captions, ended by a line feed.
    void appendHeader(std::string& out) const;

    // One row: the cells of the columns in their order, ended by a line feed.
    template <typename Cells> void appendRow(std::string& out, const Cells& cells) const
    {
        std::size_t c = 0;
        for (const auto& cell : cells) {
            if (c > 0)
                out += separator();
            appendCell(out, cell, c < columns_.size() ? columns_[c].kind : CellKind::Text);
            ++c;
        }
        out += '\n';
    }

    // One cell of the given kind, escaped or quoted as the form wants.
    void appendCell(std::string& out, std::string_view cell, CellKind kind) const;

    const std::vector<TableColumn>& columns() const { return columns_; }

private:
    char separator() const { return form_ == ListTextForm::Csv ? ',' : '\t'; }

    std::vector<TableColumn> columns_;
    ListTextForm form_;
};

// A cell's text in UTF-8 as its kind reads (without the form's escapes).
std::string cellUtf8(std::string_view cell, CellKind kind);

// The form's escapes of a UTF-8 text. Plain text keeps one line per row and
// one tab between cells whatever a name holds: backslash, tab, line feed and
// carriage return are written as "\\", "\t", "\n" and "\r". CSV puts a cell
// that holds a comma, a double quote or a line break in double quotes, with
// each double quote doubled.
void appendEscaped(std::string& out, std::string_view utf8, ListTextForm form);

}  // namespace runqlx
