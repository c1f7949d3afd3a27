// What the league chart draws on its QChart: one point a team (coloured by
// league, shaped by division) or one bar a team in order, the league
// averages, the legend of colours, shapes and lines, the teams' names placed
// apart, and the rings of the selected team and of the team the keys stepped
// to. What to draw is worked out in charts/; this binds it to Qt Charts.
#pragma once
#include <QObject>
#include <QPointF>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/chartitems.h"
#include "charts/chartplan.h"
#include "charts/leaguefigures.h"

class QChart;
class QGraphicsSimpleTextItem;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace runqlx {

class BarsItem;

enum class ChartKind { Scatter, Bars };

// What a chart shows, as last read: the teams of the statistics list or the
// players the players list lets through (the items), those plotted with the
// figures chosen, grouped, and each league's colour. The `team`-th plotted
// is a team or a player alike.
struct ChartTeams {
    std::shared_ptr<const ChartItems> items;  // shared with the chart that reads them again
    LeagueTeams teams;
    std::vector<TeamGroup> groups;
    std::vector<Rgb> colours;  // each league's

    ChartTeams(std::shared_ptr<const ChartItems> items, const std::vector<std::size_t>& figures);
    std::size_t size() const { return teams.size(); }
    ChartSubject subject() const { return items->subject(); }
    // The figures the items have, which the chart's figure numbers index.
    std::span<const ChartFigure> figures() const { return subjectFigures(subject()); }
    // The file name of the `team`-th plotted (a player's team's), as the list shows it.
    std::string fileName(std::size_t team) const;
    // Its name beside its point.
    std::string shortName(std::size_t team) const;
    // What hovering over it shows: who it is, then each figure.
    std::string caption(std::size_t team, const std::vector<std::size_t>& figures) const;
    // A figure as the list shows it.
    std::string figureText(std::size_t team, std::size_t figure) const;
    std::vector<double> values(std::size_t figure) const;
    // Under the bars in `order`: a label of its own each.
    std::vector<std::string> barLabels(const std::vector<std::size_t>& order) const;
    // "2 teams not shown: no figures"; "" when none was left out.
    std::string notShown() const;
};

class ChartSeries : public QObject {
    Q_OBJECT
public:
    explicit ChartSeries(QChart* chart, QObject* parent = nullptr);

    // The series of `kind` for `teams`, which stay the chart's until the next build.
    void build(ChartKind kind, const ChartTeams& teams);
    // Plots the figures (across and up for a scatter, one for bars).
    void plot(const std::vector<std::size_t>& figures);
    // The teams are going: nothing reads them any more.
    void forgetTeams() { teams_ = nullptr; }

    ChartKind kind() const { return kind_; }
    std::size_t plottedTeams() const;
    // The names written beside points or under bars (a name without room is left out).
    std::size_t drawnNames() const;
    // Where a team's point (or the middle of its bar's top) stands, in the
    // chart's coordinates; nothing before a plot.
    std::optional<QPointF> pointOf(std::size_t team) const;
    // The team whose point (or bar) lies under `inChart`, within `radius` pixels.
    std::optional<std::size_t> teamAt(QPointF inChart, double radius) const;
    // The teams in the order the keys step through them.
    std::vector<std::size_t> stepOrder() const;

    void setMarked(std::optional<std::size_t> team);
    void setStepped(std::optional<std::size_t> team);
    // While an image is drawn the rings can be left out.
    void setRingsShown(bool marked, bool stepped);

private:
    void clear();
    void placeNames();
    void nameBars();
    void placeRings();
    QPointF valuePointOf(std::size_t team) const;

    QChart* chart_;
    const ChartTeams* teams_ = nullptr;
    ChartKind kind_ = ChartKind::Scatter;
    std::vector<std::size_t> figures_;
    ScatterPlan scatter_;
    BarPlan bars_;
    std::vector<std::string> barNames_;  // every bar's, in bar order
    std::size_t barNameStride_ = 0;      // every how-many-th bar is named; 0 for none
    bool namingBars_ = false;
    std::optional<std::size_t> marked_, stepped_;

    QValueAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    std::vector<QXYSeries*> pointSeries_;  // scatter: one a group
    BarsItem* barsItem_ = nullptr;         // bars
    std::vector<QXYSeries*> meanSeries_;   // scatter: two a league; bars: one
    QScatterSeries* mark_ = nullptr;
    QScatterSeries* step_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> names_;
};

}  // namespace runqlx
