// The team lists as text outside the window, for runqlx-cli and for "Export
// List…": a row a line, its cells between tabs (plain text) or commas (CSV).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "teams/teamlistrules.h"

namespace runqlx {

enum class ListTextForm { Plain, Csv };

// One cell. Plain text keeps one line per row and one tab between cells
// whatever a file or folder name holds: backslash, tab, line feed and
// carriage return are written as "\\", "\t", "\n" and "\r". CSV puts a cell
// that holds a comma, a double quote or a line break in double quotes, with
// each double quote doubled.
void appendListCell(std::string& out, std::string_view cell, ListTextForm form);

// Cells joined by the form's separator, ended by a line feed.
template <typename Cells> void appendListLine(std::string& out, const Cells& cells, ListTextForm form)
{
    bool first = true;
    for (const auto& cell : cells) {
        if (!first)
            out += form == ListTextForm::Csv ? ',' : '\t';
        first = false;
        appendListCell(out, cell, form);
    }
    out += '\n';
}

// A list as it is shown: the captions, then each of `rowCount` rows in order,
// with the cells of `columns` in the order given.
std::string listText(const std::vector<std::string>& captions, std::size_t rowCount, const std::vector<int>& columns,
                     const CellText& cell, ListTextForm form);

inline constexpr const char* kExportListTitle = "Export List";
inline constexpr const char* kExportListFilter = "CSV files|*.csv";

}  // namespace runqlx
