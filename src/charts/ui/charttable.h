// The league chart's teams as a table, for whoever cannot see the chart (a
// screen reader walks it cell by cell) or wants the figures in order: each
// team plotted with its league, division and the figures the chart shows.
#pragma once
#include <QAbstractTableModel>
#include <vector>

namespace runqlx {

struct ChartTeams;

class ChartTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the table sorts by: numbers for the figures, text for the rest.
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The teams (which stay the chart's until the next call) and the figures plotted.
    void show(const ChartTeams* teams, std::vector<std::size_t> figures);
    // Row r is the r-th team plotted.
    int rowOfTeam(std::size_t team) const { return static_cast<int>(team); }
    std::size_t teamOfRow(int row) const { return static_cast<std::size_t>(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ChartTeams* teams_ = nullptr;
    std::vector<std::size_t> figures_;
    std::vector<std::vector<double>> values_;  // each figure's, by team
};

}  // namespace runqlx
