#include "teams/playerlist.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "common/asciicase.h"
#include "teams/teamlistrules.h"

namespace runqlx {

double playerMinimum(const PlayerFilter& filter, PlayerKind kind)
{
    return kind == PlayerKind::Batters ? filter.minAtBats : filter.minInnings;
}

PlayerSort playerSortAfterClick(PlayerSort current, int column)
{
    return {column, column == current.column && current.order == 0 ? 1 : 0};
}

bool playerSortReadsAscending(PlayerKind kind, PlayerSort sort)
{
    const int count = playerColumnCount(kind);
    const bool numeric =
        sort.column >= 0 && sort.column < count && playerColumns(kind)[static_cast<std::size_t>(sort.column)].numeric;
    return numeric ? sort.order == 1 : sort.order != 1;
}

namespace {

using Rows = std::vector<std::uint32_t>;

// The text of a column that belongs to the team.
std::string_view teamText(const PlayerStore& store, std::uint32_t team, int column)
{
    switch (column) {
    case kPlayerFileColumn:
        return store.fileName(team);
    case kPlayerTeamColumn:
        return store.teamCode(team);
    case kPlayerLeagueColumn:
        return store.league(team);
    case kPlayerDivisionColumn:
        return store.division(team);
    default:
        return store.year(team);
    }
}

// Empty cells last; the others A to Z, or Z to A for order 1.
bool textBefore(std::string_view a, std::string_view b, bool reverse)
{
    if (a.empty() != b.empty())
        return b.empty();
    const int c = compareCellText(a, b);
    return reverse ? c > 0 : c < 0;
}

// Team columns: the teams sorted, each with its rows in file order.
Rows sortedByTeam(const PlayerStore& store, PlayerKind kind, int column, bool reverse)
{
    const auto& teams = store.teamRows(kind);
    std::vector<std::uint32_t> order(teams.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return textBefore(teamText(store, teams[a].team, column), teamText(store, teams[b].team, column), reverse);
    });
    Rows rows;
    rows.reserve(store.rows(kind));
    for (const std::uint32_t t : order)
        for (std::uint32_t r = teams[t].first; r < teams[t].end; ++r)
            rows.push_back(r);
    return rows;
}

// Names: each distinct name ranked once, then the rows put in the order of their names' ranks.
Rows sortedByName(const PlayerStore& store, PlayerKind kind, bool reverse)
{
    const NameArena& names = store.names();
    std::vector<std::uint32_t> ids(names.size());
    std::iota(ids.begin(), ids.end(), 0u);
    std::stable_sort(ids.begin(), ids.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return textBefore(names.at(a), names.at(b), reverse); });
    std::vector<std::uint32_t> rank(names.size());
    for (std::uint32_t i = 0; i < ids.size(); ++i)
        rank[ids[i]] = i;
    // A counting sort by rank keeps the scan's order among equal names.
    const std::size_t n = store.rows(kind);
    std::vector<std::uint32_t> start(names.size() + 1, 0);
    for (std::size_t r = 0; r < n; ++r)
        ++start[rank[store.nameId(kind, r)] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    Rows rows(n);
    for (std::size_t r = 0; r < n; ++r)
        rows[start[rank[store.nameId(kind, r)]]++] = static_cast<std::uint32_t>(r);
    return rows;
}

// A number as a key whose unsigned order is the numbers' order.
std::uint64_t ascendingKey(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v + 0.0);  // -0 as 0
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

// The rows in the order of their keys, smallest first, equal keys in the
// order given: a radix sort a byte at a time, passing over the bytes that
// every key shares (a list of counts differs in its last bytes only).
Rows sortedByKeys(std::vector<std::uint64_t> keys, Rows rows)
{
    const std::size_t n = rows.size();
    std::vector<std::uint64_t> keysOut(n);
    Rows rowsOut(n);
    for (unsigned shift = 0; shift < 64; shift += 8) {
        std::size_t count[257] = {};
        for (const std::uint64_t k : keys)
            ++count[((k >> shift) & 0xFF) + 1];
        if (std::find(count + 1, count + 257, n) != count + 257)
            continue;  // one value of this byte for all
        for (std::size_t d = 1; d < 257; ++d)
            count[d] += count[d - 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = count[(keys[i] >> shift) & 0xFF]++;
            keysOut[at] = keys[i];
            rowsOut[at] = rows[i];
        }
        keys.swap(keysOut);
        rows.swap(rowsOut);
    }
    return rows;
}

Rows sortedByNumber(const PlayerStore& store, PlayerKind kind, int column, bool reverse)
{
    const std::size_t n = store.rows(kind);
    std::vector<double> values;
    values.reserve(n);
    Rows rows, empty;
    rows.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        const double v = store.cellNumber(kind, r, column);
        if (std::isnan(v)) {
            empty.push_back(static_cast<std::uint32_t>(r));
            continue;
        }
        values.push_back(v);
        rows.push_back(static_cast<std::uint32_t>(r));
    }
    // Counts and the thousandths of the figures are whole numbers of
    // thousandths: as such they differ in their last bytes only, and the sort
    // passes over the others. Any other number is sorted by all its bytes.
    constexpr double kLargest = 1e15;
    auto inThousandths = [](double v) {
        const double scaled = v * 1000;
        return static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    };
    const bool thousandths = std::all_of(values.begin(), values.end(), [&](double v) {
        return std::fabs(v) < kLargest && static_cast<double>(inThousandths(v)) / 1000 == v;
    });
    constexpr std::uint64_t kOffset = std::uint64_t(1) << 62;
    std::vector<std::uint64_t> keys(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint64_t key =
            thousandths ? kOffset + static_cast<std::uint64_t>(inThousandths(values[i])) : ascendingKey(values[i]);
        // Order 0 puts the largest first, as the leaders read.
        keys[i] = reverse ? key : ~key;
    }
    values = {};
    rows = sortedByKeys(std::move(keys), std::move(rows));
    rows.insert(rows.end(), empty.begin(), empty.end());
    return rows;
}

// The lower-case form of A-Z, for the find.
std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

}  // namespace

Rows sortedPlayerRows(const PlayerStore& store, PlayerKind kind, PlayerSort sort)
{
    const int count = playerColumnCount(kind);
    if (sort.column < 0 || sort.column >= count) {
        Rows rows(store.rows(kind));
        std::iota(rows.begin(), rows.end(), 0u);
        return rows;
    }
    const bool reverse = sort.order == 1;
    if (playerColumns(kind)[static_cast<std::size_t>(sort.column)].numeric)
        return sortedByNumber(store, kind, sort.column, reverse);
    if (sort.column == kPlayerNameColumn)
        return sortedByName(store, kind, reverse);
    return sortedByTeam(store, kind, sort.column, reverse);
}

Rows filteredPlayerRows(const PlayerStore& store, PlayerKind kind, const Rows& order, const PlayerFilter& filter)
{
    // Which rows pass, worked out team by team in the store's order, then
    // taken in the order given.
    std::vector<std::uint8_t> pass(store.rows(kind), 0);
    const double minimum = playerMinimum(filter, kind);
    auto matches = [](const std::optional<std::string>& wanted, std::string_view text) {
        return !wanted || *wanted == text;
    };
    for (const PlayerStore::TeamRows& t : store.teamRows(kind)) {
        if (!matches(filter.league, store.league(t.team)) || !matches(filter.division, store.division(t.team)) ||
            !matches(filter.teamFile, store.fileName(t.team)))
            continue;
        for (std::uint32_t r = t.first; r < t.end; ++r)
            pass[r] = minimum <= 0 || store.field(kind, r, 0) >= minimum;
    }
    Rows rows;
    rows.reserve(order.size());
    for (const std::uint32_t r : order)
        if (pass[r])
            rows.push_back(r);
    return rows;
}

std::optional<std::size_t> findPlayer(const PlayerStore& store, PlayerKind kind, const Rows& rows,
                                      std::string_view text, std::size_t from)
{
    if (text.empty() || rows.empty())
        return std::nullopt;
    const std::string wanted = lowered(text);
    // Each distinct name is looked at once.
    std::vector<std::int8_t> holds(store.names().size(), -1);
    auto matches = [&](std::uint32_t row) {
        std::int8_t& h = holds[store.nameId(kind, row)];
        if (h < 0)
            h = lowered(store.name(kind, row)).find(wanted) != std::string::npos ? 1 : 0;
        return h == 1;
    };
    from = std::min(from, rows.size());
    for (std::size_t i = from; i < rows.size(); ++i)
        if (matches(rows[i]))
            return i;
    for (std::size_t i = 0; i < from; ++i)
        if (matches(rows[i]))
            return i;
    return std::nullopt;
}

namespace {
std::vector<std::string> distinctTexts(const PlayerStore& store,
                                       std::string_view (PlayerStore::*text)(std::uint32_t) const)
{
    std::vector<std::string> out;
    for (std::uint32_t t = 0; t < store.teamCount(); ++t)
        out.emplace_back((store.*text)(t));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
}  // namespace

std::vector<std::string> playerLeagues(const PlayerStore& store)
{
    return distinctTexts(store, &PlayerStore::league);
}

std::vector<std::string> playerDivisions(const PlayerStore& store)
{
    return distinctTexts(store, &PlayerStore::division);
}

std::vector<std::uint32_t> playerTeamsByCode(const PlayerStore& store)
{
    std::vector<std::uint32_t> teams(store.teamCount());
    std::iota(teams.begin(), teams.end(), 0u);
    std::stable_sort(teams.begin(), teams.end(), [&store](std::uint32_t a, std::uint32_t b) {
        const int code = compareCellText(store.teamCode(a), store.teamCode(b));
        return code != 0 ? code < 0 : compareCellText(store.fileName(a), store.fileName(b)) < 0;
    });
    return teams;
}

// ---- PlayerList -----------------------------------------------------------

void PlayerList::storeCleared()
{
    sorted_ = {};
    shown_ = {};
}

void PlayerList::storeChanged()
{
    resort();
}

void PlayerList::restore(PlayerKind kind, const PlayerFilter& filter, PlayerSort batters, PlayerSort pitchers)
{
    kind_ = kind;
    filter_ = filter;
    batterSort_ = batters;
    pitcherSort_ = pitchers;
    storeCleared();
}

void PlayerList::setKind(PlayerKind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    resort();
}

void PlayerList::setFilter(const PlayerFilter& filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    refilter();
}

void PlayerList::setSort(PlayerKind kind, PlayerSort sort)
{
    (kind == PlayerKind::Batters ? batterSort_ : pitcherSort_) = sort;
    if (kind == kind_)
        resort();
}

void PlayerList::headerClicked(int column)
{
    setSort(kind_, playerSortAfterClick(sort(kind_), column));
}

std::vector<std::uint32_t> PlayerList::passing(PlayerKind kind) const
{
    Rows all(store_.rows(kind));
    std::iota(all.begin(), all.end(), 0u);
    return filteredPlayerRows(store_, kind, all, filter_);
}

void PlayerList::resort()
{
    sorted_ = sortedPlayerRows(store_, kind_, sort(kind_));
    refilter();
}

void PlayerList::refilter()
{
    shown_ = filteredPlayerRows(store_, kind_, sorted_, filter_);
}

}  // namespace runqlx
