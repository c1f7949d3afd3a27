// catalogue_memory: one catalogue scan of a league in a fresh process, with
// the process's peak resident set (getrusage), its resident set just before
// the scan, the bytes the finished rows themselves hold, and the scan's time.
// The peak less the resident set before the scan less the rows is what the
// scan needed on top of its result: the part that must not grow with the
// league. bench/catalogue_memory.sh runs it on leagues of several sizes.
//
//   catalogue_memory LEAGUE_FOLDER stats|teams [--loading] [--compact]
//
// --loading scans with the loading screen on (the statistics list then
// reads every file and counts the team files before it reports the first,
// for the percentage: what it made waits compactly meanwhile, a few numbers
// and the row of each team, so that this part grows with the league by
// about a fifth of a kilobyte a team, in exchange for opening each file once).
// --compact keeps the rows as the team lists window does: handed over by the
// scan as they are made and joined one string a row (teams/rowtable.h).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "teams/catalogue.h"
#include "teams/rowtable.h"

namespace {

using namespace runqlx;

long residentKiB()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    long pages = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long peakKiB()
{
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

template <typename Row> std::size_t rowsBytes(const std::vector<Row>& rows)
{
    std::size_t n = rows.capacity() * sizeof(Row);
    for (const Row& row : rows)
        for (const std::string& cell : row)
            n += stringHeapBytes(cell);
    return n;
}

class CountingObserver : public ScanObserver {
public:
    void showMessage(const std::string&) override { ++messages; }
    void progressAdvance(int, int) override { ++steps; }
    int messages = 0;
    int steps = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[2], "stats") != 0 && std::strcmp(argv[2], "teams") != 0)) {
        std::fprintf(stderr, "Usage: catalogue_memory LEAGUE_FOLDER stats|teams [--loading] [--compact]\n");
        return 2;
    }
    ScanSettings s;
    s.datDirectory = argv[1];
    s.listViewStyle = std::strcmp(argv[2], "stats") == 0 ? 0 : 1;
    s.showDetailedErrorMessages = true;
    bool compact = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--loading") == 0)
            s.loadingScreen = true;
        else if (std::strcmp(argv[i], "--compact") == 0)
            compact = true;
    }

    const long before = residentKiB();
    CountingObserver observer;
    const auto t0 = std::chrono::steady_clock::now();
    CompactRows compactRows;
    const TeamCatalogue cat = compact ? scanCatalogue(s, observer, compactRows) : scanCatalogue(s, observer);
    const auto t1 = std::chrono::steady_clock::now();
    const long peak = peakKiB();
    const std::size_t rowBytes = compact ? compactRows.teams.bytes() + compactRows.stats.bytes()
                                         : rowsBytes(cat.teamRows) + rowsBytes(cat.statsRows);
    const long rows = static_cast<long>(rowBytes / 1024);
    const std::size_t rowCount =
        compact ? compactRows.teams.size() + compactRows.stats.size() : cat.teamRows.size() + cat.statsRows.size();
    std::printf("%s rows=%zu teams=%d total=%d messages=%d steps=%d before_kib=%ld peak_kib=%ld rows_kib=%ld "
                "scan_kib=%ld ms=%.1f\n",
                argv[2], rowCount, cat.teamCount, cat.total, observer.messages, observer.steps, before, peak, rows,
                peak - before - rows, std::chrono::duration<double, std::milli>(t1 - t0).count());
    return 0;
}
