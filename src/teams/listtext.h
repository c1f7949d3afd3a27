// The team lists as text outside the window, for runqlx-cli and for "Export
// List…": a row a line, its cells between tabs (plain text) or commas (CSV),
// in UTF-8, through the one TableWriter of every exported table.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/tabletext.h"
#include "teams/teamlistrules.h"

namespace runqlx {

// The table columns of a list's `columns`, in the order given: the captions
// as the list shows them (in CSV, the pitching figures that repeat a batting
// caption by their own names, "Pitching H", ...), the file and folder names
// as paths, every other cell as the team file's text.
std::vector<TableColumn> listTableColumns(TeamListKind kind, const std::vector<int>& columns, ListTextForm form);
// Every column of the list, in the list's order.
std::vector<TableColumn> listTableColumns(TeamListKind kind, ListTextForm form);

// A list as it is shown: the captions, then each of `rowCount` rows in order,
// with the cells of `columns` in the order given.
std::string listText(TeamListKind kind, std::size_t rowCount, const std::vector<int>& columns, const CellText& cell,
                     ListTextForm form);

inline constexpr const char* kExportListTitle = "Export List";
inline constexpr const char* kExportListFilter = "CSV files|*.csv";

}  // namespace runqlx
