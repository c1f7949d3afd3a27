// The players list's rules: sorting any column (numbers as numbers, empty
// cells last, equal cells in the scan's order), the filters and their
// choices, and the find by name.
#include "teams/playerlist.h"

#include <gtest/gtest.h>

#include "teamlines.h"

namespace runqlx {
namespace {

using testing::Bat;
using testing::batterLine;
using testing::markerLine;
using testing::Pitch;
using testing::pitcherLine;
using testing::titleLine;

struct Batter {
    const char* name;
    Bat bat;
};

// Three teams of batters (and one pitcher each), read as a scan reads them.
struct League {
    PlayerStore store;
    League()
    {
        add("ZED.dat", titleLine('N', 'W', "1999", "zebras"),
            {{"amos Hart", {300, 90, 10, 1, 30, 20, 40, 50, 5, 5}}, {"Cy Young", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}});
        add("alpha.dat", titleLine('A', 'E', "2001", "Aces"),
            {{"Bo Dunn", {120, 30, 5, 0, 30, 10, 20, 20, 0, 0}},
             {"Al Crane", {99, 40, 5, 0, 12, 10, 20, 20, 2, 0}},
             {"bo dunn", {400, 100, 20, 2, 7, 40, 60, 50, 9, 3}}});
        // A short title line: no league, division, team code or year.
        add("MID.dat", "*A       E2001 SHORT", {{"Ed Irwin", {250, 75, 10, 2, 30, 30, 50, 45, 1, 1}}});
    }
    void add(const std::string& file, const std::string& title, const std::vector<Batter>& batters)
    {
        std::vector<std::string> lines = {title};
        for (const Batter& b : batters)
            lines.push_back(batterLine(b.name, b.bat));
        for (std::size_t i = batters.size(); i < 9; ++i)
            lines.push_back("short line");  // not a player
        lines.push_back(markerLine("*Pitchers"));
        lines.push_back(pitcherLine(file.substr(0, 3) + " Arm",
                                    {100 * static_cast<int>(file.size()), 90, 0, 0, 9, 30, 80, "0300", 5, 5, 0, 10}));
        std::vector<std::string_view> views(lines.begin(), lines.end());
        readTeamPlayers(file, views, store);
    }
    std::vector<std::string> names(const std::vector<std::uint32_t>& rows, PlayerKind kind = PlayerKind::Batters) const
    {
        std::vector<std::string> out;
        for (std::uint32_t r : rows)
            out.emplace_back(store.name(kind, r));
        return out;
    }
};

int column(const char* caption)
{
    const auto columns = playerColumns(PlayerKind::Batters);
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (std::string_view(caption) == columns[c].caption)
            return static_cast<int>(c);
    return -1;
}

TEST(PlayerList, SortsEveryKindOfColumn)
{
    League l;
    const PlayerKind b = PlayerKind::Batters;
    struct Case {
        const char* caption;
        int order;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Numbers largest first; equal numbers in the scan's order; the second order smallest first.
        {"HR", 0, {"amos Hart", "Bo Dunn", "Ed Irwin", "Al Crane", "bo dunn", "Cy Young"}},
        {"HR", 1, {"Cy Young", "bo dunn", "Al Crane", "amos Hart", "Bo Dunn", "Ed Irwin"}},
        // An empty cell (no at bats, no average) is last in either order.
        {"BA", 0, {"Al Crane", "amos Hart", "Ed Irwin", "Bo Dunn", "bo dunn", "Cy Young"}},
        {"BA", 1, {"Bo Dunn", "bo dunn", "amos Hart", "Ed Irwin", "Al Crane", "Cy Young"}},
        // Text without regard to case; equal names keep their order.
        {"Name", 0, {"Al Crane", "amos Hart", "Bo Dunn", "bo dunn", "Cy Young", "Ed Irwin"}},
        {"Name", 1, {"Ed Irwin", "Cy Young", "Bo Dunn", "bo dunn", "amos Hart", "Al Crane"}},
        // A team's cell sorts its players together, in file order; no code is last.
        {"File", 0, {"Bo Dunn", "Al Crane", "bo dunn", "Ed Irwin", "amos Hart", "Cy Young"}},
        {"Team", 0, {"Bo Dunn", "Al Crane", "bo dunn", "amos Hart", "Cy Young", "Ed Irwin"}},
        {"Team", 1, {"amos Hart", "Cy Young", "Bo Dunn", "Al Crane", "bo dunn", "Ed Irwin"}},
        {"Line", 0, {"bo dunn", "Cy Young", "Al Crane", "amos Hart", "Bo Dunn", "Ed Irwin"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l.names(sortedPlayerRows(l.store, b, {column(c.caption), c.order})), c.names)
            << c.caption << " " << c.order;
    // Unsorted: as the scan found them.
    EXPECT_EQ(l.names(sortedPlayerRows(l.store, b, {})),
              (std::vector<std::string>{"amos Hart", "Cy Young", "Bo Dunn", "Al Crane", "bo dunn", "Ed Irwin"}));
    // The pitchers' columns are their own: IP.
    EXPECT_EQ(
        l.names(sortedPlayerRows(l.store, PlayerKind::Pitchers, {kFirstPlayerFigureColumn, 0}), PlayerKind::Pitchers),
        (std::vector<std::string>{"alp Arm", "ZED Arm", "MID Arm"}));
}

TEST(PlayerList, ClicksAndTheHeadersArrow)
{
    PlayerSort s;
    s = playerSortAfterClick(s, 11);
    EXPECT_EQ(s, (PlayerSort{11, 0}));
    EXPECT_FALSE(playerSortReadsAscending(PlayerKind::Batters, s));  // largest first
    s = playerSortAfterClick(s, 11);
    EXPECT_EQ(s, (PlayerSort{11, 1}));
    EXPECT_TRUE(playerSortReadsAscending(PlayerKind::Batters, s));
    s = playerSortAfterClick(s, 11);
    EXPECT_EQ(s, (PlayerSort{11, 0}));
    s = playerSortAfterClick(s, kPlayerNameColumn);
    EXPECT_EQ(s, (PlayerSort{kPlayerNameColumn, 0}));
    EXPECT_TRUE(playerSortReadsAscending(PlayerKind::Batters, s));  // A to Z
}

TEST(PlayerList, FiltersKeepTheSortedOrder)
{
    League l;
    PlayerList list(l.store);
    list.storeChanged();
    list.headerClicked(column("HR"));
    EXPECT_EQ(list.shown().size(), 6u);

    PlayerFilter f;
    f.minAtBats = 100;  // at least 100 at bats: Al Crane (99) and Cy Young (0) go
    list.setFilter(f);
    EXPECT_EQ(l.names(list.shown()), (std::vector<std::string>{"amos Hart", "Bo Dunn", "Ed Irwin", "bo dunn"}));
    f.league = "A";
    list.setFilter(f);
    EXPECT_EQ(l.names(list.shown()), (std::vector<std::string>{"Bo Dunn", "bo dunn"}));
    f.league = "";  // no league: the team with a short title
    list.setFilter(f);
    EXPECT_EQ(l.names(list.shown()), (std::vector<std::string>{"Ed Irwin"}));
    f = {};
    f.division = "W";
    f.teamFile = "ZED.dat";
    list.setFilter(f);
    EXPECT_EQ(l.names(list.shown()), (std::vector<std::string>{"amos Hart", "Cy Young"}));
    f.teamFile = "alpha.dat";  // not in division W
    list.setFilter(f);
    EXPECT_TRUE(list.shown().empty());

    // The innings are the pitchers' minimum; the at bats do not touch them.
    f = {};
    f.minAtBats = 1000;
    f.minInnings = 800;
    list.setFilter(f);
    list.setKind(PlayerKind::Pitchers);
    EXPECT_EQ(l.names(list.shown(), PlayerKind::Pitchers), (std::vector<std::string>{"alp Arm"}));
    EXPECT_EQ(l.names(list.passing(PlayerKind::Batters)), std::vector<std::string>{});
    // Each kind keeps its own sort.
    EXPECT_EQ(list.sort(PlayerKind::Pitchers), PlayerSort{});
    EXPECT_EQ(list.sort(PlayerKind::Batters), (PlayerSort{column("HR"), 0}));
}

TEST(PlayerList, FilterChoices)
{
    League l;
    EXPECT_EQ(playerLeagues(l.store), (std::vector<std::string>{"", "A", "N"}));
    EXPECT_EQ(playerDivisions(l.store), (std::vector<std::string>{"", "E", "W"}));
    std::vector<std::string> files;
    for (std::uint32_t t : playerTeamsByCode(l.store))
        files.emplace_back(l.store.fileName(t));
    // By team code (none first), then file name.
    EXPECT_EQ(files, (std::vector<std::string>{"MID.dat", "alpha.dat", "ZED.dat"}));
}

TEST(PlayerList, FindByNameLooksOnAndWraps)
{
    League l;
    const auto rows = sortedPlayerRows(l.store, PlayerKind::Batters, {});
    const PlayerKind b = PlayerKind::Batters;
    EXPECT_EQ(findPlayer(l.store, b, rows, "DUNN", 0), std::optional<std::size_t>(2));
    EXPECT_EQ(findPlayer(l.store, b, rows, "dunn", 3), std::optional<std::size_t>(4));
    EXPECT_EQ(findPlayer(l.store, b, rows, "dunn", 5), std::optional<std::size_t>(2));  // from the top again
    EXPECT_EQ(findPlayer(l.store, b, rows, "rt", 0), std::optional<std::size_t>(0));    // inside a name
    EXPECT_EQ(findPlayer(l.store, b, rows, "nobody", 0), std::nullopt);
    EXPECT_EQ(findPlayer(l.store, b, rows, "", 0), std::nullopt);
}

}  // namespace
}  // namespace runqlx
