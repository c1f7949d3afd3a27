// Team files from outside: the title, totals and roster readers take any bytes
// as a file's content without crashing or hanging, and what they give keeps
// its shape (entries numbered from the pitcher section, 28 statistics cells,
// messages in the one message form).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"
#include "teams/figures.h"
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitLines(bytes);
    const std::vector<std::string_view> views = splitLineViews(bytes);
    if (views.size() != lines.size())
        std::abort();
    for (size_t i = 0; i < lines.size(); ++i)
        if (views[i] != lines[i])
            std::abort();

    // Title reader.
    const TitleRead title = readTitle(lines.empty() ? std::string_view() : std::string_view(lines[0]));
    if (title.outcome == TitleRead::Outcome::Team &&
        (title.title.teamCode.size() != 12 || title.title.teamLabel.size() != 13 || !isTeamFile(lines)))
        std::abort();
    if (title.outcome == TitleRead::Outcome::Error &&
        !startsWith(titleErrorMessage("fuzz.dat", title, 0), "Error decoding team:\nFile name:  fuzz.dat\n"))
        std::abort();

    // Totals reader and the figures of its sums.
    const TotalsRead totals = readTotals(views);
    if (totals.ok) {
        const StatisticsCells cells = statisticsCells(totals.sums);
        for (const std::string& c : cells.cells)
            if (c.empty())
                std::abort();
        for (size_t i = 0; i < cells.cells.size(); ++i)
            (void)cellNumber(cells.cells[i]);
    } else if (!startsWith(totalsErrorMessage("fuzz.dat", totals), "Error decoding team:\nFile name:  fuzz.dat\n")) {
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
        previous = n;
    }
    for (const std::string& m : roster.messages)
        if (!startsWith(m, "Error decoding team:\nFile name:  /dat/fuzz.dat\n") && !startsWith(m, "Conversion Error\n"))
            std::abort();
    return 0;
}
