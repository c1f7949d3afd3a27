// What the league chart plots, teams or players, seen the same way: the
// figures it can plot, which items have them (with their leagues and
// divisions), each item's values, name and caption, and the team file behind
// it (which a click selects in the main window's list).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts/leaguefigures.h"
#include "teams/players.h"

namespace runqlx {

enum class ChartSubject { Teams, Batters, Pitchers };
inline constexpr std::size_t kChartSubjectCount = 3;
// "teams", "batters", "pitchers": as the user's configuration keeps them.
const char* chartSubjectKey(ChartSubject subject);
std::optional<ChartSubject> chartSubjectByKey(std::string_view key);
// "Teams", "Batters", "Pitchers".
const char* chartSubjectCaption(ChartSubject subject);
// The players a subject stands for; nothing for the teams.
std::optional<PlayerKind> subjectPlayers(ChartSubject subject);

// The figures a subject can plot: the teams' (chartFigures), or the figure
// columns of the players list of that kind.
std::span<const ChartFigure> subjectFigures(ChartSubject subject);
std::optional<std::size_t> subjectFigureByKey(ChartSubject subject, std::string_view key);
// What a subject plots before the user chooses: across, up, and the bars.
struct SubjectFigures {
    std::size_t across = 0, up = 0, bars = 0;
};
SubjectFigures defaultSubjectFigures(ChartSubject subject);
// The key in the user's configuration of a subject's choice of a figure
// (`which`: "across", "up" or "bars"): "LeagueChart/across" for the teams, as
// before the chart plotted players; "LeagueChart/battersAcross" for batters.
std::string subjectFigureSetting(ChartSubject subject, std::string_view which);

class ChartItems {
public:
    virtual ~ChartItems() = default;
    virtual ChartSubject subject() const = 0;
    // Whether the items plotted depend on the figures (a player is plotted
    // only with the figures he has); the teams plotted are those with figures.
    virtual bool figuresChooseItems() const = 0;
    // The items plotted with `figures`, in list order, with their leagues and
    // divisions; `withoutFigures` counts those left out.
    virtual LeagueTeams plotted(const std::vector<std::size_t>& figures) const = 0;
    virtual std::vector<double> values(const LeagueTeams& items, std::size_t figure) const = 0;
    // An item named beside its point or under its bar; the bars' labels, one
    // of their own each.
    virtual std::string shortName(std::size_t item) const = 0;
    virtual std::vector<std::string> barLabels(const LeagueTeams& items,
                                               const std::vector<std::size_t>& order) const = 0;
    // What hovering over an item shows: who it is, then each figure as the list shows it.
    virtual std::string caption(std::size_t item, const std::vector<std::size_t>& figures) const = 0;
    // A figure of an item as the list shows it.
    virtual std::string figureText(std::size_t item, std::size_t figure) const = 0;
    // The file name of the item's team.
    virtual std::string teamFile(std::size_t item) const = 0;
    // "2 teams not shown: no figures"; "" when none was left out.
    virtual std::string notShown(std::size_t left) const = 0;
};

// The teams of the statistics list.
std::unique_ptr<ChartItems> teamItems(StatsTable rows);
// The players of a kind: the store's rows given (an item is a store row).
// Once the store is emptied, the items have nothing to tell.
std::unique_ptr<ChartItems> playerItems(const PlayerStore& store, PlayerKind kind, std::vector<std::uint32_t> rows);

}  // namespace runqlx
