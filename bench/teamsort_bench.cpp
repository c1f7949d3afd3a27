// The team lists' header clicks and "Find Team" at 3,000 and 30,000 rows:
// sorting the statistics list by a numeric column and by a text column and
// the team list by a text column (order computed, then the rows moved), in
// both orders, and the find through every row (no row matches) or to the
// last one. A user must feel no pause: each well under 100 ms.
//
//   BUILD/bench/teamsort_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "teams/catalogue.h"
#include "teams/figures.h"
#include "teams/rowtable.h"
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

std::vector<TeamListRow> makeTeamRows(int n)
{
    std::mt19937 rng(11);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<TeamListRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        char name[16], code[32];
        std::snprintf(name, sizeof name, "TM%05d.dat", between(0, 99999));
        std::snprintf(code, sizeof code, "CLUB %06d ", i);
        rows.push_back({name, std::to_string(between(2500, 3500)), code, std::string(1, between(0, 1) ? 'A' : 'N'),
                        std::to_string(between(1990, 2009)), std::string(1, "EWC"[between(0, 2)]),
                        "/home/someone/baseball/league"});
    }
    return rows;
}

// The rows as the team lists window keeps them.
template <typename Row> RowTable<std::tuple_size_v<Row>> tableOf(const std::vector<Row>& rows)
{
    RowTable<std::tuple_size_v<Row>> table;
    table.reserve(rows.size());
    for (const Row& row : rows)
        table.add(row);
    return table;
}

// Sorts by `column` in the order of the second argument, as a header click does.
template <typename Row>
void sortRows(benchmark::State& state, TeamListKind kind, const std::vector<Row>& original, int column)
{
    const SortState sort{column, static_cast<int>(state.range(1))};
    const auto unsorted = tableOf(original);
    for (auto _ : state) {
        state.PauseTiming();
        auto rows = unsorted;
        state.ResumeTiming();
        auto order = sortedRowOrder(kind, sort, rows.size(),
                                    [&](std::size_t r, int c) { return rows.cell(r, static_cast<std::size_t>(c)); });
        rows.reorder(std::move(order));
        benchmark::DoNotOptimize(rows.cell(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortStatsByNumericColumn(benchmark::State& state)
{
    sortRows(state, TeamListKind::Statistics, makeRows(static_cast<int>(state.range(0))), 7);  // batting "BA"
}
void BM_SortStatsByTextColumn(benchmark::State& state)
{
    sortRows(state, TeamListKind::Statistics, makeRows(static_cast<int>(state.range(0))), 0);  // "Filename"
}
void BM_SortTeamListByTextColumn(benchmark::State& state)
{
    sortRows(state, TeamListKind::Teams, makeTeamRows(static_cast<int>(state.range(0))), 2);  // "Team Code"
}

// "Find Team" over the file names: a text that no row begins with (every
// row looked at), and the beginning of the last row's name.
void findTeam(benchmark::State& state, bool lastRow)
{
    std::vector<StatsRow> made = makeRows(static_cast<int>(state.range(0)));
    made.back()[0] = "ZZLAST.dat";
    const auto rows = tableOf(made);
    const std::string text = lastRow ? "zzlast" : "tz";
    const RowName name = [&](std::size_t r) { return rows.cell(r, 0); };
    for (auto _ : state)
        benchmark::DoNotOptimize(findTeamRow(rows.size(), name, text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_FindTeamNoMatch(benchmark::State& state)
{
    findTeam(state, false);
}
void BM_FindTeamLastRow(benchmark::State& state)
{
    findTeam(state, true);
}

void sortArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "order"})->Unit(benchmark::kMillisecond);
    for (int rows : {3000, 30000})
        for (int order : {0, 1})
            b->Args({rows, order});
}

BENCHMARK(BM_SortStatsByNumericColumn)->Apply(sortArgs);
BENCHMARK(BM_SortStatsByTextColumn)->Apply(sortArgs);
BENCHMARK(BM_SortTeamListByTextColumn)->Apply(sortArgs);
BENCHMARK(BM_FindTeamNoMatch)->ArgName("rows")->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTeamLastRow)->ArgName("rows")->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
