/*
 * Builds the text of a team list or statistics list as a table: chosen column indexes map to
 * captions and cell kinds, then a TableWriter in the same form writes the header and one line per
 * row, each cell's text fetched through a callback.
 */
#include "teams/listtext.h"

#include <string_view>

#include "teams/catalogue.h"

namespace runqlx {

std::vector<TableColumn> listTableColumns(TeamListKind kind, const std::vector<int>& columns, ListTextForm form)
{
    std::vector<TableColumn> out;
    out.reserve(columns.size());
    for (int c : columns) {
        const ListColumn& column = kind == TeamListKind::Teams ? teamListColumns()[static_cast<std::size_t>(c)]
                                                               : statsListColumns()[static_cast<std::size_t>(c)];
        // CSV uses a column's unique caption when it has one, so that two columns with the same
        // caption stay apart.
        const char* caption = form == ListTextForm::Csv && column.uniqueCaption ? column.uniqueCaption : column.caption;
        out.push_back({caption, isPathColumn(kind, c) ? CellKind::Path : CellKind::Text});
    }
    return out;
}

// Every column of the list, in its own order.
std::vector<TableColumn> listTableColumns(TeamListKind kind, ListTextForm form)
{
    const int count = kind == TeamListKind::Teams ? kTeamListColumnCount : kStatsListColumnCount;
    std::vector<int> columns(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        columns[static_cast<std::size_t>(c)] = c;
    return listTableColumns(kind, columns, form);
}

std::string listText(TeamListKind kind, std::size_t rowCount, const std::vector<int>& columns, const CellText& cell,
                     ListTextForm form)
{
    const TableWriter writer(listTableColumns(kind, columns, form), form);
    std::string out;
    writer.appendHeader(out);
    // Reused for each row; each view is only read by appendRow before the next row replaces it.
    std::vector<std::string_view> cells(columns.size());
    for (std::size_t r = 0; r < rowCount; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells[c] = cell(r, columns[c]);
        writer.appendRow(out, cells);
    }
    return out;
}

}  // namespace runqlx
