// Team files from outside: the title, totals and roster readers take any bytes
// as a file's content without crashing or hanging, and what they give keeps
// its shape (entries numbered from the pitcher section, 28 statistics cells
// whose counts are the sums, messages in the one message form, the lines
// reported in order, player rows that add up to the sums exactly).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"
#include "teams/figures.h"
#include "teams/players.h"
#include "teams/roster.h"
#include "teams/teamfile.h"
#include "teams/teamlistrules.h"
#include "teams/totals.h"

using namespace runqlx;

namespace {

bool startsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Lines are reported one after the other, from line 1, each within the file.
class OrderedProgress : public LineProgress {
public:
    explicit OrderedProgress(int count) : count_(count) {}
    void beforeLine(int lineIndex, int lineCount) override
    {
        if (lineCount != count_ || lineIndex <= last_ || lineIndex < 1 || lineIndex >= lineCount)
            std::abort();
        last_ = lineIndex;
    }

private:
    int count_;
    int last_ = 0;
};

// The count cells show the sums (to the 15 digits they are written with), so
// that sorting by them orders the teams by their sums.
void checkCountCells(const StatisticsCells& cells, const TeamSums& s)
{
    const struct {
        std::size_t cell;
        double sum;
    } counts[] = {{0, s.ab},   {1, s.h},    {3, s.doubles},   {4, s.triples},   {5, s.hr},
                  {10, s.bb},  {11, s.so},  {12, s.rbi},      {13, s.sb},       {14, s.cs},
                  {16, s.ip},  {17, s.ph},  {18, s.pDoubles}, {19, s.pTriples}, {20, s.phr},
                  {21, s.pbb}, {22, s.pso}, {25, s.w},        {26, s.l},        {27, s.s}};
    for (const auto& c : counts) {
        const double shown = cellNumber(cells.cells[c.cell]);
        if (std::fabs(shown - c.sum) > 1e-12 * std::fmax(1.0, std::fabs(c.sum)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitLines(bytes);
    const std::vector<std::string_view> views = splitLineViews(bytes);
    if (views.size() != lines.size())
        std::abort();
    for (size_t i = 0; i < lines.size(); ++i)
        if (views[i] != lines[i] || lines[i].find_first_of("\r\n") != std::string::npos)
            std::abort();
    if (firstLine(bytes) != (lines.empty() ? std::string_view() : std::string_view(lines[0])))
        std::abort();

    // Title reader.
    const TitleRead title = readTitle(lines.empty() ? std::string_view() : std::string_view(lines[0]));
    if (title.outcome == TitleRead::Outcome::Team &&
        (title.title.teamCode.size() != 12 || title.title.teamLabel.size() != 13 || !isTeamFile(lines)))
        std::abort();
    if (title.outcome == TitleRead::Outcome::Error &&
        !startsWith(titleErrorMessage("fuzz.dat", title, 0), "Error decoding team:\nFile name:  fuzz.dat\n"))
        std::abort();

    // Totals reader and the figures of its sums; the lines as views and as
    // strings give the same result.
    OrderedProgress progress(static_cast<int>(views.size()));
    const TotalsRead totals = readTotals(views, &progress);
    const TotalsRead again = readTotals(lines);
    if (again.ok != totals.ok || again.sums != totals.sums || again.lineIndex != totals.lineIndex ||
        again.fieldCode != totals.fieldCode || again.titleFilled != totals.titleFilled)
        std::abort();
    if (totals.ok) {
        const StatisticsCells cells = statisticsCells(totals.sums);
        for (const std::string& c : cells.cells)
            if (c.empty())
                std::abort();
        for (size_t i = 0; i < cells.cells.size(); ++i)
            (void)cellNumber(cells.cells[i]);
        checkCountCells(cells, totals.sums);
        if (!cells.failed && !cells.mathError.empty())
            std::abort();
    } else {
        if (!startsWith(totalsErrorMessage("fuzz.dat", totals), "Error decoding team:\nFile name:  fuzz.dat\n"))
            std::abort();
        if (!totals.noData && (totals.lineIndex < 1 || static_cast<size_t>(totals.lineIndex) >= lines.size()))
            std::abort();
    }

    // The players: the rows of a file read whole, kept exactly (their sums in
    // file order are the totals), every cell formed; none of a file refused.
    PlayerStore store;
    const TotalsRead withPlayers = readTeamPlayers("fuzz.dat", views, store);
    if (withPlayers.ok != totals.ok || withPlayers.sums != totals.sums)
        std::abort();
    if (!totals.ok &&
        (store.rows(PlayerKind::Batters) != 0 || store.rows(PlayerKind::Pitchers) != 0 || store.refusedTeams() != 1))
        std::abort();
    if (totals.ok) {
        TeamSums sums;
        for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
            for (std::size_t r = 0; r < store.rows(kind); ++r) {
                const auto v = store.fields(kind, r).values;
                double* batting[] = {&sums.ab, &sums.h,  &sums.doubles, &sums.triples, &sums.hr,
                                     &sums.bb, &sums.so, &sums.rbi,     &sums.sb,      &sums.cs};
                double* pitching[] = {&sums.ip,  &sums.ph,  &sums.pDoubles, &sums.pTriples, &sums.phr,
                                      &sums.pbb, &sums.pso, &sums.w,        &sums.l,        &sums.s};
                for (std::size_t f = 0; f < 10; ++f)
                    *(kind == PlayerKind::Batters ? batting : pitching)[f] += v[f];
                const int line = store.lineIndex(kind, r);
                if (line < 1 || static_cast<std::size_t>(line) >= lines.size() || store.name(kind, r).size() > 18)
                    std::abort();
                for (int c = 0; c < playerColumnCount(kind); ++c) {
                    (void)store.cellText(kind, r, c);
                    if (playerColumns(kind)[static_cast<std::size_t>(c)].numeric)
                        (void)store.cellNumber(kind, r, c);
                }
            }
        }
        if (sums != totals.sums)
            std::abort();
    }

    // Roster reader.
    const Roster roster = rosterFromLines(lines, "/dat/fuzz.dat");
    if (roster.pitchers.size() != roster.pitcherNumbers.size() || roster.batters.size() > 9)
        std::abort();
    int previous = 0;
    for (size_t i = 0; i < roster.pitchers.size(); ++i) {
        const int n = roster.pitcherNumbers[i];
        if (n <= previous || static_cast<size_t>(n) + 10 >= lines.size())
            std::abort();
        // An entry begins with its number, as the engine receives it.
        if (!startsWith(roster.pitchers[i], padLeft(std::to_string(n), 2) + " "))
            std::abort();
        previous = n;
    }
    for (const std::string& m : roster.messages)
        if (!startsWith(m, "Error decoding team:\nFile name:  /dat/fuzz.dat\n") && !startsWith(m, "Conversion Error\n"))
            std::abort();
    return 0;
}
