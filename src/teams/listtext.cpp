#include "teams/listtext.h"

namespace runqlx {

void appendListCell(std::string& out, std::string_view cell, ListTextForm form)
{
    if (form == ListTextForm::Plain) {
        for (char c : cell) {
            const char* escape = c == '\\'   ? "\\\\"
                                 : c == '\t' ? "\\t"
                                 : c == '\n' ? "\\n"
                                 : c == '\r' ? "\\r"
                                             : nullptr;
            if (escape)
                out += escape;
            else
                out += c;
        }
        return;
    }
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string listText(const std::vector<std::string>& captions, std::size_t rowCount, const std::vector<int>& columns,
                     const CellText& cell, ListTextForm form)
{
    std::string out;
    appendListLine(out, captions, form);
    std::vector<std::string_view> cells(columns.size());
    for (std::size_t r = 0; r < rowCount; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells[c] = cell(r, columns[c]);
        appendListLine(out, cells, form);
    }
    return out;
}

}  // namespace runqlx
