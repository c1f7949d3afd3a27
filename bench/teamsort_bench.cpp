// Sorting a 3000-row team statistics list by a numeric column and by a text
// column, as a header click does (order computed, then the rows moved).
#include <benchmark/benchmark.h>

#include <random>

#include "teams/catalogue.h"
#include "teams/figures.h"
#include "teams/teamlistrules.h"

namespace {

using namespace runqlx;

std::vector<StatsRow> makeRows(int n)
{
    std::mt19937 rng(7);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<StatsRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TeamSums s;
        s.ab = between(4500, 6500);
        s.h = s.ab * between(230, 300) / 1000;
        s.doubles = between(200, 350), s.triples = between(10, 40), s.hr = between(100, 250);
        s.bb = between(400, 650), s.so = between(800, 1300), s.rbi = between(600, 950);
        s.sb = between(50, 250), s.cs = between(20, 60);
        s.ip = between(1250, 1450), s.ph = between(1150, 1450), s.pbb = between(400, 600);
        s.pso = between(800, 1200), s.w = between(50, 100), s.l = between(50, 100), s.s = between(30, 60);
        StatsRow row;
        char name[16];
        std::snprintf(name, sizeof name, "TM%05d.dat", between(0, 99999));
        row[0] = name;
        row[1] = std::to_string(between(1990, 2009));
        row[2] = std::string(1, between(0, 1) ? 'A' : 'N');
        row[3] = std::string(1, 'E');
        char label[32];
        std::snprintf(label, sizeof label, " CLUB %d", i);
        row[4] = std::string(label);
        const auto cells = statisticsCells(s).cells;
        for (int c = 0; c < kStatisticsCellCount; ++c)
            row[static_cast<size_t>(kFirstStatisticsColumn + c)] = cells[static_cast<size_t>(c)];
        rows.push_back(std::move(row));
    }
    return rows;
}

void sortBy(benchmark::State& state, int column)
{
    const std::vector<StatsRow> original = makeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<StatsRow> rows = original;
        state.ResumeTiming();
        const auto order =
            sortedRowOrder(TeamListKind::Statistics, {column, 0}, rows.size(),
                           [&](std::size_t r, int c) -> const std::string& { return rows[r][static_cast<size_t>(c)]; });
        applyRowOrder(rows, order);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortStatsByNumericColumn(benchmark::State& state)
{
    sortBy(state, 7);  // batting "BA"
}
void BM_SortStatsByTextColumn(benchmark::State& state)
{
    sortBy(state, 0);  // "Filename"
}

BENCHMARK(BM_SortStatsByNumericColumn)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortStatsByTextColumn)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
