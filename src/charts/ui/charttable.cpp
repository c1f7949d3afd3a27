/*
 * Serves the chart's teams as a flat table. show() resets the model with the teams and the figures
 * plotted, and keeps each figure's values by team. rowCount and columnCount read that state. data
 * gives text for display, and under kSortRole gives raw numbers for the figure columns, so the
 * sorting proxy orders them as numbers. Rows are teams in plotted order; the columns are team,
 * league, division, then one for each figure.
 */
#include "charts/ui/charttable.h"

#include "charts/ui/chartseries.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {
// Column FirstFigure + i shows figures_[i], so with two figures the columns run 0 to 4.
enum Column { Team, League, Division, FirstFigure };
}  // namespace

void ChartTableModel::show(const ChartTeams* teams, std::vector<std::size_t> figures)
{
    // The reset brackets the swap so views drop their rows before teams_ changes. With null teams
    // each figure gets an empty vector, but rowCount then returns 0, so those vectors are never
    // indexed.
    beginResetModel();
    teams_ = teams;
    figures_ = std::move(figures);
    values_.clear();
    for (const std::size_t f : figures_)
        values_.push_back(teams_ ? teams_->values(f) : std::vector<double>());
    endResetModel();
}

int ChartTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, and there are no rows before any teams.
    return parent.isValid() || !teams_ ? 0 : static_cast<int>(teams_->size());
}

int ChartTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstFigure + static_cast<int>(figures_.size());
}

QVariant ChartTableModel::data(const QModelIndex& index, int role) const
{
    if (!teams_ || !index.isValid())
        return {};
    // Alignment is answered ahead of the role filter below: figures are right-aligned, names
    // left-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= FirstFigure ? int(Qt::AlignRight | Qt::AlignVCenter)
                                             : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Under kSortRole the team, league and division columns return the same text as on display, so
    // they sort as text.
    if (role != Qt::DisplayRole && role != kSortRole)
        return {};
    const std::size_t team = teamOfRow(index.row());
    const LeagueTeams& t = teams_->teams;
    switch (index.column()) {
    case Team:
        return mixedToQt(teams_->shortName(team));
    case League:
        return toQt(t.leagues[t.league[team]]);
    case Division:
        return toQt(t.divisions[t.division[team]]);
    default: {
        const auto f = static_cast<std::size_t>(index.column() - FirstFigure);
        // For example, column 4 gives f = 1, the second figure plotted; its number makes 10 sort
        // after 9, where text would not.
        if (role == kSortRole)
            return values_[f][team];
        return toQt(teams_->figureText(team, figures_[f]));
    }
    }
}

QVariant ChartTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Vertical headers count rows from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Team:
        // Before any teams are shown the column is headed "Team".
        return !teams_ || teams_->subject() == ChartSubject::Teams ? "Team" : "Player";
    case League:
        return "League";
    case Division:
        return "Division";
    default:
        // Columns past the figures get nothing; without teams a figure's header is empty.
        if (section - FirstFigure < static_cast<int>(figures_.size()))
            return QString::fromLatin1(
                teams_ ? teams_->figures()[figures_[static_cast<std::size_t>(section - FirstFigure)]].label : "");
        return {};
    }
}

}  // namespace runqlx
