// players_goals: the players list's goals on made-up leagues, in one run,
// each printed with its ratio to its goal (met when the ratio is 1 or less).
//
// 1. View ▸ "Players" on a league of N teams (30,000 unless told), after the
//    main window's start-up scan ("View .dat Stats"): from the menu entry to
//    the window painted, with a sort by HR remembered (goal: 1 s).
// 2. A sort by each column, and a change of each filter, of a players window
//    over a list of at least 750,000 rows (the league's players read twice):
//    from the click to the window painted again; the slowest column and
//    filter (goals: 300 ms and 200 ms).
// 3. The peak memory of the main window's scan of the league's statistics
//    with the players and without, each in a fresh process (the lists'
//    panel as the main window holds it; goal: 1.5), and of the bare scan
//    without a window, for comparison; the scan's time both ways.
// 4. runqlx-cli players --csv against runqlx-cli stats --csv on a league of
//    3,000 teams, fresh processes, medians (goal: 3).
//
// The leagues are written by make_league beside this program. Runs on the
// offscreen platform unless told otherwise.
//
//   players_goals [TEAMS] [REPETITIONS]
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/runhome.h"
#include "benchsupport.h"
#include "platform/fakeplatform.h"
#include "settings/appstate.h"
#include "teams/catalogue.h"
#include "teams/players.h"
#include "teams/ui/runplayers.h"
#include "teams/ui/teamlistspanel.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using runqlx::bench::median;
using runqlx::bench::millisecondsSince;
using runqlx::bench::runProcess;

// The process's peak resident set (VmHWM): unlike getrusage's, it starts
// afresh in a program just started, whatever the program that started it held.
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Lets the window lay itself out, then paints it whole, as the screen would receive it.
void draw(QWidget& window)
{
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    window.render(&painter);
}

void writeHome(const fs::path& home, const fs::path& dat)
{
    fs::create_directories(home);
    std::ofstream ini(home / "dizaze.ini", std::ios::binary);
    ini << "[Location]\r\nDAT Directory=" << dat.string()
        << "\r\n[Options]\r\nList View Style=0\r\nLoading Screen=0\r\nShow Detailed Error Messages=0\r\n";
}

// One scan in a fresh process: its peak memory, time and what it kept, into `out`.
//   --child window|bare with|without LEAGUE OUT
int child(const std::string& how, bool players, const fs::path& league, const fs::path& out, int argc, char** argv)
{
    long peak = 0;
    double ms = 0;
    std::size_t storeBytes = 0, rows = 0;
    runqlx::PlayerStore store;
    if (how == "window") {
        // The lists' panel as the main window holds it, scanning the statistics.
        QApplication app(argc, argv);
        runqlx::AppState state;
        state.options.Location.DATDirectory = league.string();
        state.options.Location.HomeDirectory = fs::temp_directory_path().string();
        state.options.Options.ListViewStyle = 0;
        state.showDetailedErrorMessages = false;
        runqlx::FakePlatform platform;
        runqlx::TeamListsPanel panel(state, platform);
        if (players) {
            runqlx::TeamListsPanel::PlayerReading reading;
            reading.scan = [&store]() -> runqlx::PlayerSink* {
                store.clear();
                store.setFilled(true);
                return &store;
            };
            panel.readPlayersWith(std::move(reading));
        }
        const auto t0 = Clock::now();
        panel.rescan(true);
        ms = millisecondsSince(t0);
        rows = panel.statsModel()->rows();
        peak = peakKiB();
    } else {
        runqlx::ScanSettings s;
        s.datDirectory = league.string();
        s.listViewStyle = 0;
        s.showDetailedErrorMessages = false;
        if (players)
            s.players = &store;
        runqlx::SilentScanObserver silent;
        runqlx::CompactRows kept;
        const auto t0 = Clock::now();
        runqlx::scanCatalogue(s, silent, kept);
        ms = millisecondsSince(t0);
        rows = kept.stats.size();
        peak = peakKiB();
    }
    storeBytes = store.bytes();
    std::ofstream(out) << peak << " " << ms << " " << storeBytes << " " << rows << " "
                       << store.rows(runqlx::PlayerKind::Batters) + store.rows(runqlx::PlayerKind::Pitchers) << "\n";
    return 0;
}

struct ChildResult {
    double peakKiB = 0, ms = 0, storeBytes = 0, rows = 0, players = 0;
};

ChildResult runChild(const char* self, const std::string& how, bool players, const fs::path& league,
                     const fs::path& work)
{
    const fs::path out = work / "child.txt";
    fs::remove(out);
    runProcess({self, "--child", how, players ? "with" : "without", league.string(), out.string()});
    ChildResult r;
    std::ifstream in(out);
    in >> r.peakKiB >> r.ms >> r.storeBytes >> r.rows >> r.players;
    return r;
}

void verdict(const char* what, double ratio)
{
    std::printf("  %-62s ratio %5.2f  %s\n", what, ratio, ratio <= 1.0 ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        if (argc != 6)
            return 2;
        return child(argv[2], std::strcmp(argv[3], "with") == 0, argv[4], argv[5], argc, argv);
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int teams = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30000;
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fs::path bench = fs::canonical("/proc/self/exe").parent_path();
    const std::string makeLeague = (bench / "make_league").string();
    const std::string cli = runqlx::bench::buildsCli();
    const fs::path work = fs::temp_directory_path() / ("runqlx-players-" + std::to_string(::getpid()));
    const fs::path league = work / "league", small = work / "league3000", home = work / "home";
    fs::create_directories(work);
    // The configuration of this run is its own, never the user's.
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    if (runProcess({makeLeague, league.string(), std::to_string(teams)}) < 0 ||
        runProcess({makeLeague, small.string(), "3000"}) < 0) {
        std::fprintf(stderr, "players_goals: cannot run %s\n", makeLeague.c_str());
        return 2;
    }
    writeHome(home, league);
    std::printf("League of %d teams in %s, %d repetitions\n", teams, league.c_str(), reps);

    QApplication app(argc, argv);
    std::vector<std::string> verdicts;

    // 1. Opening the window after the start-up scan, a sort by HR remembered.
    {
        auto memory = runqlx::Runhome::openLayoutMemory();
        memory->setValue("Players/batterSort", "HR 0");
        memory->sync();
    }
    std::vector<double> open;
    std::size_t shown = 0;
    for (int r = 0; r <= reps; ++r) {  // the first round warms up fonts and caches, and is not counted
        runqlx::FakePlatform platform;
        runqlx::Runhome w(platform, home.string());
        w.rememberLayoutIn(runqlx::Runhome::openLayoutMemory());
        w.show();
        QApplication::processEvents();
        const auto t0 = Clock::now();
        w.menu().players->trigger();
        draw(*w.playersWindow());
        const double ms = millisecondsSince(t0);
        shown = static_cast<std::size_t>(w.playersWindow()->model()->rowCount());
        if (r > 0)
            open.push_back(ms);
    }
    const double openMs = median(open);
    std::printf("\n1. View > Players after the scan: %zu batters shown, sorted by HR\n", shown);
    std::printf("  opened and painted: median %.0f ms (min %.0f, max %.0f)\n", openMs,
                *std::min_element(open.begin(), open.end()), *std::max_element(open.begin(), open.end()));

    // 2. Sorts and filters over a list of at least 750,000 rows.
    runqlx::PlayerStore store;
    {
        runqlx::ScanSettings s;
        s.datDirectory = league.string();
        s.listViewStyle = 0;
        s.players = &store;
        runqlx::SilentScanObserver silent;
        runqlx::CompactRows discard;
        store.setFilled(true);
        while (store.rows(runqlx::PlayerKind::Pitchers) < 750000) {
            runqlx::scanCatalogue(s, silent, discard);
            discard = {};
        }
    }
    runqlx::FakePlatform platform;
    runqlx::Runplayers window(platform, store, runqlx::PlayersSource{});
    window.resize(runqlx::Runplayers::kDefaultWidth, runqlx::Runplayers::kDefaultHeight);
    window.show();
    window.storeChanged();
    draw(window);
    struct Worst {
        double ms = 0;
        std::string what;
        std::vector<double> all;
        void take(double t, const std::string& w)
        {
            all.push_back(t);
            if (t > ms)
                ms = t, what = w;
        }
    };
    Worst sorts, filters;
    auto timed = [&](const std::function<void()>& change) {
        std::vector<double> times;
        for (int r = 0; r < reps; ++r) {
            const auto t0 = Clock::now();
            change();
            draw(window);
            times.push_back(millisecondsSince(t0));
        }
        return median(times);
    };
    for (runqlx::PlayerKind kind : {runqlx::PlayerKind::Batters, runqlx::PlayerKind::Pitchers}) {
        window.setKind(kind);
        const int columns = runqlx::playerColumnCount(kind);
        for (int c = 0; c < columns; ++c) {
            // Each click sorts afresh: order 0, then order 1 on the second click.
            const double ms = timed([&] { window.headerClicked(c); });
            sorts.take(ms, std::string(runqlx::playerKindName(kind)) + " " + runqlx::playerColumns(kind)[c].caption);
        }
        window.headerClicked(runqlx::kFirstPlayerFigureColumn + 4);  // HR, the most first
        int step = 0;
        filters.take(timed([&] { window.setMinimum(++step % 2 ? 100 : 0); }),
                     std::string(runqlx::playerKindName(kind)) + " minimum");
        filters.take(timed([&] { window.setLeague(++step % 2 ? 1 : 0); }),
                     std::string(runqlx::playerKindName(kind)) + " league");
        filters.take(timed([&] { window.setDivision(++step % 2 ? 2 : 0); }),
                     std::string(runqlx::playerKindName(kind)) + " division");
        filters.take(timed([&] { window.setTeam(++step % 2 ? 7 : 0); }),
                     std::string(runqlx::playerKindName(kind)) + " team");
    }
    std::printf("\n2. A players window over %zu batters and %zu pitchers\n", store.rows(runqlx::PlayerKind::Batters),
                store.rows(runqlx::PlayerKind::Pitchers));
    std::printf("  sort by a column, click to painted: median of the columns %.0f ms, slowest %.0f ms (%s)\n",
                median(sorts.all), sorts.ms, sorts.what.c_str());
    std::printf("  filter changed, to painted: median %.0f ms, slowest %.0f ms (%s)\n", median(filters.all), filters.ms,
                filters.what.c_str());

    // 3. Memory and time of the scan, with the players and without, in fresh processes.
    std::printf("\n3. The statistics scan of the league, fresh processes (medians of %d)\n", reps);
    auto medianOf = [&](const std::string& how, bool players) {
        std::vector<double> peak, ms;
        ChildResult last;
        for (int r = 0; r < reps; ++r) {
            last = runChild(argv[0], how, players, league, work);
            peak.push_back(last.peakKiB);
            ms.push_back(last.ms);
        }
        last.peakKiB = median(peak);
        last.ms = median(ms);
        return last;
    };
    runChild(argv[0], "bare", false, league, work);  // the files into the page cache
    const ChildResult windowWith = medianOf("window", true), windowWithout = medianOf("window", false);
    const ChildResult bareWith = medianOf("bare", true), bareWithout = medianOf("bare", false);
    std::printf("  main window's scan: peak %.0f KiB with %0.f players (their store %.0f KiB), %.0f KiB without;"
                " %.0f ms and %.0f ms\n",
                windowWith.peakKiB, windowWith.players, windowWith.storeBytes / 1024, windowWithout.peakKiB,
                windowWith.ms, windowWithout.ms);
    std::printf("  bare scan (no window):  peak %.0f KiB with the players, %.0f KiB without (%.2f x);"
                " %.0f ms and %.0f ms\n",
                bareWith.peakKiB, bareWithout.peakKiB, bareWith.peakKiB / bareWithout.peakKiB, bareWith.ms,
                bareWithout.ms);

    // 4. The command line on 3,000 teams.
    std::vector<double> players, stats;
    runProcess({cli, "players", "--csv", small.string()});
    for (int r = 0; r < std::max(reps, 5); ++r) {
        players.push_back(runProcess({cli, "players", "--csv", small.string()}));
        stats.push_back(runProcess({cli, "stats", "--csv", small.string()}));
    }
    std::printf("\n4. runqlx-cli on 3,000 teams: players --csv median %.1f ms, stats --csv median %.1f ms\n",
                median(players), median(stats));

    std::printf("\nGoals (ratio = measured / goal):\n");
    verdict("Players window shown after the scan / 1 s", openMs / 1000);
    verdict("slowest sort at 750,000 rows or more / 300 ms", sorts.ms / 300);
    verdict("slowest filter change at 750,000 rows or more / 200 ms", filters.ms / 200);
    verdict("scan's peak memory with players / without, / 1.5", windowWith.peakKiB / windowWithout.peakKiB / 1.5);
    verdict("players --csv / stats --csv on 3,000 teams, / 3", median(players) / median(stats) / 3);
    std::printf("  (peak memory with players / without: %.2f in the window, %.2f bare)\n",
                windowWith.peakKiB / windowWithout.peakKiB, bareWith.peakKiB / bareWithout.peakKiB);

    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
