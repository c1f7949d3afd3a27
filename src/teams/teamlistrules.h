// The rules of the two team lists that need no window: sorting by a column
// header, the comparison of cells, "Find Team", the selection labels and
// "Select None".
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

enum class TeamListKind { Teams, Statistics };

struct SortState {
    int sortBy = 0;     // column index, one value for both lists
    int sortOrder = 0;  // 0 or 1
};

// A click on the header of `column`: the order becomes 1 when the same column
// is clicked again while it was 0, and 0 in every other case.
SortState sortStateAfterClick(SortState current, int column);

// Text order of two cells: the letters A-Z without regard to case, every
// other character by its code. Negative, zero or positive.
int compareCellText(std::string_view a, std::string_view b);

// A statistics cell as a number (".300" is 0.3, "1.000" is 1); 0 when it does not convert.
double cellNumber(std::string_view cell);

// The statistics list's columns from "AB" on compare as numbers.
bool isNumericColumn(TeamListKind kind, int column);

// The column a list sorts by: `sortBy` when the list has it, the file names otherwise.
int effectiveSortColumn(TeamListKind kind, int sortBy);

// The columns holding file system names (the file name, the team list's
// folder), shown as paths rather than as the files' own text.
bool isPathColumn(TeamListKind kind, int column);

// Whether a sorted list reads upward (A to Z, smallest first) in its sort
// column, for the header's arrow: text columns do for order 0, the
// statistics columns (largest first for order 0) for order 1.
bool sortReadsAscending(TeamListKind kind, SortState state);

// The rows' order after sorting (stable, so equal cells keep their order):
// text columns A to Z for order 0 and Z to A for order 1; numeric columns
// largest first for order 0 and smallest first for order 1.
using CellText = std::function<std::string_view(std::size_t row, int column)>;
std::vector<std::size_t> sortedRowOrder(TeamListKind kind, SortState state, std::size_t rowCount, const CellText& cell);

// "Find Team": the first row whose file name is at least as long as `text`
// and begins with it, compared in small letters; nothing for an empty text.
using RowName = std::function<std::string_view(std::size_t row)>;
std::optional<std::size_t> findTeamRow(std::size_t rowCount, const RowName& fileName, std::string_view text);

// The row whose file name is `name`, byte for byte.
std::optional<std::size_t> rowOfFile(std::size_t rowCount, const RowName& fileName, std::string_view name);

// What a click on a row puts into "Find Team": the first 8 characters of a
// file name longer than 11, otherwise the name without its last 4 characters.
std::string findTextForFileName(const std::string& fileName);

struct SelectionLabels {
    std::string current;
    std::string previous;
    std::string next;
    bool anyFilled() const { return !current.empty() || !previous.empty() || !next.empty(); }
};

// The file names of the selected row and of the rows above and below it.
SelectionLabels selectionLabelsFor(std::size_t rowCount, const RowName& fileName, std::size_t row);

}  // namespace runqlx
