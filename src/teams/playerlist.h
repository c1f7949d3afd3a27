// The players list's rules that need no window: which rows it shows (a
// minimum of at bats or innings, the league, division and team filters),
// their order after a click on a column's header, the find by name, and the
// choices the filters offer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teams/players.h"

namespace runqlx {

struct PlayerFilter {
    double minAtBats = 0;   // batters with fewer at bats are not shown
    double minInnings = 0;  // pitchers with fewer innings are not shown
    // Nothing: every league, division or team; a text: only that one ("" for none).
    std::optional<std::string> league;
    std::optional<std::string> division;
    std::optional<std::string> teamFile;
    bool operator==(const PlayerFilter&) const = default;
};
// The minimum that applies to a kind: at bats for batters, innings for pitchers.
double playerMinimum(const PlayerFilter& filter, PlayerKind kind);

// A column and its order: -1 for the rows as the scan found them.
struct PlayerSort {
    int column = -1;
    int order = 0;  // 0: text A to Z, numbers largest first; 1: the other way
    bool operator==(const PlayerSort&) const = default;
};
// A click on a column's header: the other order when the column is clicked
// again while its order is 0, otherwise order 0 on that column.
PlayerSort playerSortAfterClick(PlayerSort current, int column);
// Whether the sorted column reads upward (A to Z, smallest first), for the header's arrow.
bool playerSortReadsAscending(PlayerKind kind, PlayerSort sort);

// Every row of the kind in the order of `sort`: stable (equal cells keep the
// scan's order), text without regard to the case of A-Z, numbers as
// numbers, empty cells last in either order.
std::vector<std::uint32_t> sortedPlayerRows(const PlayerStore& store, PlayerKind kind, PlayerSort sort);
// The rows of `order` that pass `filter`, in that order.
std::vector<std::uint32_t> filteredPlayerRows(const PlayerStore& store, PlayerKind kind,
                                              const std::vector<std::uint32_t>& order, const PlayerFilter& filter);
// The place in `rows` of the first player whose name holds `text` (without
// regard to the case of A-Z), looking from `from` on and then from the top;
// nothing for an empty text or no such player.
std::optional<std::size_t> findPlayer(const PlayerStore& store, PlayerKind kind, const std::vector<std::uint32_t>& rows,
                                      std::string_view text, std::size_t from);

// What the filters offer: the leagues and divisions of the teams that gave
// players, in text order ("" for a team without one), and those teams,
// ordered by team code and then file name.
std::vector<std::string> playerLeagues(const PlayerStore& store);
std::vector<std::string> playerDivisions(const PlayerStore& store);
std::vector<std::uint32_t> playerTeamsByCode(const PlayerStore& store);

// The players list: the kind shown, each kind's sort, the filter, and the
// rows they show. The rows of each kind in the order of its sort are kept,
// so that a change of filter only walks them.
class PlayerList {
public:
    explicit PlayerList(const PlayerStore& store) : store_(store) {}

    // The store is about to be emptied: no row is shown until it is filled again.
    void storeCleared();
    // The store was filled again: every row is worked out anew.
    void storeChanged();

    // Everything at once (as remembered); the rows are worked out at the next storeChanged.
    void restore(PlayerKind kind, const PlayerFilter& filter, PlayerSort batters, PlayerSort pitchers);

    PlayerKind kind() const { return kind_; }
    void setKind(PlayerKind kind);
    const PlayerFilter& filter() const { return filter_; }
    void setFilter(const PlayerFilter& filter);
    PlayerSort sort(PlayerKind kind) const { return kind == PlayerKind::Batters ? batterSort_ : pitcherSort_; }
    void setSort(PlayerKind kind, PlayerSort sort);
    // A click on the header of `column` of the kind shown.
    void headerClicked(int column);

    // The store's rows shown, in order.
    const std::vector<std::uint32_t>& shown() const { return shown_; }
    // The rows of a kind that the filter lets through, in the scan's order
    // (what the chart plots of that kind).
    std::vector<std::uint32_t> passing(PlayerKind kind) const;
    const PlayerStore& store() const { return store_; }

private:
    void resort();
    void refilter();

    const PlayerStore& store_;
    PlayerKind kind_ = PlayerKind::Batters;
    PlayerFilter filter_;
    PlayerSort batterSort_, pitcherSort_;
    std::vector<std::uint32_t> sorted_;  // every row of the kind shown, sorted
    std::vector<std::uint32_t> shown_;
};

}  // namespace runqlx
