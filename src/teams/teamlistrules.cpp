#include "teams/teamlistrules.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "common/asciicase.h"
#include "teams/catalogue.h"
#include "teams/teamfile.h"

namespace runqlx {

SortState sortStateAfterClick(SortState current, int column)
{
    SortState next;
    next.sortOrder = (column == current.sortBy && current.sortOrder == 0) ? 1 : 0;
    next.sortBy = column;
    return next;
}

namespace {
// A byte as the cell order weighs it: letters as capitals, then by value.
unsigned char upper(char c)
{
    return static_cast<unsigned char>(upperAscii(c));
}
}  // namespace

int compareCellText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = upper(a[i]), y = upper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

double cellNumber(std::string_view cell)
{
    const auto v = parseDecimal(cell);
    return v ? *v : 0.0;
}

bool isNumericColumn(TeamListKind kind, int column)
{
    return kind == TeamListKind::Statistics && column >= kFirstStatisticsColumn;
}

bool isPathColumn(TeamListKind kind, int column)
{
    return column == 0 || (kind == TeamListKind::Teams && column == kTeamListColumnCount - 1);
}

bool sortReadsAscending(TeamListKind kind, SortState state)
{
    const bool numeric = isNumericColumn(kind, effectiveSortColumn(kind, state.sortBy));
    return numeric ? state.sortOrder == 1 : state.sortOrder != 1;
}

int effectiveSortColumn(TeamListKind kind, int sortBy)
{
    const int columns = kind == TeamListKind::Teams ? kTeamListColumnCount : kStatsListColumnCount;
    return (sortBy >= 0 && sortBy < columns) ? sortBy : 0;
}

namespace {

// A cell's first eight bytes as one number that orders as compareCellText
// does (letters a-z as capitals, a shorter cell padded with zero bytes): two
// cells whose numbers differ compare the same way as the numbers.
std::uint64_t textPrefix(std::string_view cell)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < cell.size() ? upper(cell[i]) : 0u);
    return key;
}

struct TextKey {
    std::uint64_t prefix;
    std::size_t row;
};

}  // namespace

std::vector<std::size_t> sortedRowOrder(TeamListKind kind, SortState state, std::size_t rowCount, const CellText& cell)
{
    std::vector<std::size_t> order(rowCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    const int column = effectiveSortColumn(kind, state.sortBy);
    const bool second = state.sortOrder == 1;
    if (isNumericColumn(kind, column)) {
        // Each cell is converted once, not at every comparison.
        std::vector<double> keys(rowCount);
        for (std::size_t r = 0; r < rowCount; ++r)
            keys[r] = cellNumber(cell(r, column));
        if (second)
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        else
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
        return order;
    }
    // The cells lie all over the rows; most comparisons are settled by the
    // cells' first eight bytes, kept side by side with the row numbers, and
    // only cells that begin alike are compared in full.
    std::vector<std::string_view> cells(rowCount);
    std::vector<TextKey> keys(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        cells[r] = cell(r, column);
        keys[r] = {textPrefix(cells[r]), r};
    }
    if (second)
        std::stable_sort(keys.begin(), keys.end(), [&](const TextKey& a, const TextKey& b) {
            return a.prefix != b.prefix ? a.prefix > b.prefix : compareCellText(cells[a.row], cells[b.row]) > 0;
        });
    else
        std::stable_sort(keys.begin(), keys.end(), [&](const TextKey& a, const TextKey& b) {
            return a.prefix != b.prefix ? a.prefix < b.prefix : compareCellText(cells[a.row], cells[b.row]) < 0;
        });
    for (std::size_t i = 0; i < rowCount; ++i)
        order[i] = keys[i].row;
    return order;
}

std::optional<std::size_t> findTeamRow(std::size_t rowCount, const RowName& fileName, std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (startsWithIgnoringCase(fileName(r), text))
            return r;
    }
    return std::nullopt;
}

std::optional<std::size_t> rowOfFile(std::size_t rowCount, const RowName& fileName, std::string_view name)
{
    for (std::size_t r = 0; r < rowCount; ++r)
        if (fileName(r) == name)
            return r;
    return std::nullopt;
}

namespace {

// The first `n` bytes of `whole`. A cut after a fixed number of bytes may
// split a character of a UTF-8 file name; the split character is left out,
// so that the text stays a valid beginning of the name that the find can match.
std::string cutWithoutSplitCharacter(const std::string& whole, std::size_t n)
{
    std::string cut = whole.substr(0, n);
    if (cut.size() >= whole.size())
        return cut;
    if ((static_cast<unsigned char>(whole[cut.size()]) & 0xC0) != 0x80)
        return cut;  // the cut falls between characters
    size_t start = cut.size();
    while (start > 0 && (static_cast<unsigned char>(cut[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0 && static_cast<unsigned char>(cut[start - 1]) >= 0xC2)
        cut.resize(start - 1);
    return cut;
}

}  // namespace

std::string findTextForFileName(const std::string& fileName)
{
    if (fileName.size() > 11)
        return cutWithoutSplitCharacter(fileName, 8);
    return fileName.size() > 4 ? cutWithoutSplitCharacter(fileName, fileName.size() - 4) : std::string();
}

SelectionLabels selectionLabelsFor(std::size_t rowCount, const RowName& fileName, std::size_t row)
{
    SelectionLabels l;
    if (row >= rowCount)
        return l;
    l.current = std::string(fileName(row));
    if (row > 0)
        l.previous = std::string(fileName(row - 1));
    if (row + 1 < rowCount)
        l.next = std::string(fileName(row + 1));
    return l;
}

}  // namespace runqlx
