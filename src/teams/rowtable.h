// Rows of text cells kept compactly, for the team lists: each row's cells
// joined in one string, with where each cell ends. A list of 30,000 teams
// then holds about a quarter of what an array of separate strings per row
// holds, and reordering a row moves one string.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runqlx {

// Puts the rows into `order` (position i receives the row that was at
// order[i]) in place, moving each row once, without a second copy of the list.
// The heap block the allocator hands out for a string's buffer (nothing for
// a short string kept inside the string object), for measuring.
inline std::size_t stringHeapBytes(const std::string& s)
{
    return s.capacity() <= 15 ? 0 : (s.capacity() + 1 + sizeof(std::size_t) + 15) / 16 * 16;
}

template <typename Row> void applyRowOrder(std::vector<Row>& rows, std::vector<std::size_t> order)
{
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        Row held = std::move(rows[start]);
        std::size_t at = start;
        for (;;) {
            const std::size_t from = order[at];
            order[at] = at;
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
}

template <std::size_t N> class RowTable {
public:
    void reserve(std::size_t rows) { rows_.reserve(rows); }
    void clear() { rows_.clear(); }
    std::size_t size() const { return rows_.size(); }

    void add(const std::array<std::string, N>& cells)
    {
        Row& row = rows_.emplace_back();
        std::size_t length = 0;
        for (const std::string& c : cells)
            length += c.size();
        row.text.reserve(length);
        for (std::size_t i = 0; i < N; ++i) {
            // A cell is a file name, a folder or a figure: far below the
            // limit; a longer one would be cut there rather than misread.
            const std::size_t room = kMaxRowLength - row.text.size();
            row.text.append(cells[i], 0, std::min(cells[i].size(), room));
            row.ends[i] = static_cast<std::uint16_t>(row.text.size());
        }
    }

    // A copy of row `row` of `other`.
    void add(const RowTable& other, std::size_t row) { rows_.push_back(other.rows_[row]); }

    // The bytes the rows hold: the array of rows and each row's text buffer
    // (as the allocator rounds it), for measuring.
    std::size_t bytes() const
    {
        std::size_t n = rows_.capacity() * sizeof(Row);
        for (const Row& r : rows_)
            n += stringHeapBytes(r.text);
        return n;
    }

    std::string_view cell(std::size_t row, std::size_t column) const
    {
        const Row& r = rows_[row];
        const std::size_t begin = column == 0 ? 0 : r.ends[column - 1];
        return std::string_view(r.text).substr(begin, r.ends[column] - begin);
    }

    // Puts the rows into `order` (position i receives the row that was at order[i]).
    void reorder(std::vector<std::size_t> order) { applyRowOrder(rows_, std::move(order)); }

private:
    static constexpr std::size_t kMaxRowLength = 65535;
    struct Row {
        std::string text;
        std::array<std::uint16_t, N> ends{};
    };
    std::vector<Row> rows_;
};

}  // namespace runqlx
