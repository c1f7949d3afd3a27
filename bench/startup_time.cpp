// startup_time: the main window's start-up on a large league against an
// empty DAT folder, beside runqlx-cli on the same league, in one run.
//
// 1. The window alone, from construction to the return of its first show, in
//    both list styles (the statistics list with the loading screen on), on
//    the league and on an empty folder; and runqlx-cli stats and teams on the
//    league (a fresh process each, its output thrown away). The scan's cost
//    in the window is the league's start-up less the empty folder's; the
//    ratio of that to the command line's time is printed for each style
//    ("View .dat Stats" against stats, "File Information" against teams).
// 2. The whole program, a fresh process from its launch (loading, the
//    application object, the window) to the return of the first show, on
//    the league against the empty folder. As in the program, the folder's
//    scan starts before the application object and the window, and goes on
//    beside them (startScanAhead); the in-process starts of 1. do the same.
// 3. The whole program on the empty folder with a large recap file (10 MB
//    unless told otherwise) against none.
//
// Each start gets a fresh home folder whose dizaze.ini names the DAT folder,
// the list style and the loading screen; dialogs and messages go to a
// FakePlatform. The measurements of one table take turns, so that a busy
// machine slows them alike; medians are printed. Runs on the offscreen
// platform unless told otherwise.
//
//   startup_time LEAGUE_FOLDER [REPETITIONS] [--cli RUNQLX_CLI] [--recap-mb MB]
//
// runqlx-cli is looked for beside this program's build folder
// (../src/runqlx-cli) unless given. The cases of the goals, on leagues made
// by make_league:
//
//   make_league L3000 3000 && startup_time L3000 7
//   make_league L30000 30000 && startup_time L30000 3
#include <QApplication>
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
#include "app/startupscan.h"
#include "benchsupport.h"
#include "platform/fakeplatform.h"

namespace {

namespace fs = std::filesystem;
using runqlx::bench::median;
using runqlx::bench::millisecondsSince;
using runqlx::bench::runProcess;

struct Home {
    fs::path dat;
    int listViewStyle = 1;
    std::string statisticFile;  // "" for none
};

void writeHome(const fs::path& home, const Home& h)
{
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream ini(home / "dizaze.ini", std::ios::binary);
    ini << "[Location]\r\nDAT Directory=" << h.dat.string() << "\r\n";
    if (!h.statisticFile.empty())
        ini << "Statistic File=" << h.statisticFile << "\r\n";
    ini << "[Options]\r\nList View Style=" << h.listViewStyle
        << "\r\nLoading Screen=1\r\nShow Detailed Error Messages=1\r\n";
}

// The whole program in a child process: launch to the return of the first show.
double startProcess(const char* self, const fs::path& home, const Home& h)
{
    writeHome(home, h);
    return runProcess({self, "--child", home.string()});
}

// The window in this process: construction to the return of the first show.
double startWindow(const fs::path& home, const Home& h)
{
    writeHome(home, h);
    runqlx::FakePlatform platform;
    const auto t0 = std::chrono::steady_clock::now();
    double ms = 0;
    {
        // As the program does: the scan starts before the window is built.
        runqlx::startScanAhead(home.string());
        runqlx::Runhome window(platform, home.string());
        window.show();
        ms = millisecondsSince(t0);
    }
    QApplication::processEvents();
    return ms;
}

struct Measure {
    const char* name;
    std::function<double()> once;
    std::vector<double> times = {};
};

// Runs each measure `reps` times, taking turns, and prints each median.
std::vector<double> runTable(std::vector<Measure>& measures, int reps)
{
    for (int r = 0; r < reps; ++r)
        for (Measure& m : measures)
            m.times.push_back(m.once());
    std::vector<double> medians;
    for (const Measure& m : measures) {
        medians.push_back(median(m.times));
        std::printf("  %-58s median %8.1f ms  (min %.1f, max %.1f)\n", m.name, medians.back(),
                    *std::min_element(m.times.begin(), m.times.end()),
                    *std::max_element(m.times.begin(), m.times.end()));
    }
    return medians;
}

// A made-up recap of about `bytes` bytes: box scores, page after page.
void writeRecap(const fs::path& path, std::size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    std::size_t written = 0;
    char line[128];
    for (int game = 1; written < bytes; ++game) {
        int n = std::snprintf(line, sizeof line, "\fGAME %6d        HARBORS %2d  at  GULLS %2d\r\n", game, game % 11,
                              game % 7);
        out.write(line, n);
        written += static_cast<std::size_t>(n);
        for (int b = 0; b < 24; ++b) {
            n = std::snprintf(line, sizeof line, "  Batter %02d   %d  %d  %d  %d    .%03d  HR %d  RBI %d\r\n", b, b % 5,
                              b % 3, b % 2, b % 4, (game * 7 + b * 13) % 1000, b % 2, b % 6);
            out.write(line, n);
            written += static_cast<std::size_t>(n);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: startup_time LEAGUE_FOLDER [REPETITIONS] [--cli RUNQLX_CLI] [--recap-mb MB]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::string(argv[1]) == "--child" && argc == 3) {
        // One start of the program, then out: the scan starts before Qt, as
        // the program's own start does.
        runqlx::startScanAhead(argv[2]);
        QApplication app(argc, argv);
        runqlx::FakePlatform platform;
        runqlx::Runhome window(platform, argv[2]);
        window.show();
        std::_Exit(0);
    }
    int reps = 9;
    double recapMb = 10;
    std::string cli = runqlx::bench::buildsCli();
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cli") == 0 && i + 1 < argc)
            cli = argv[++i];
        else if (std::strcmp(argv[i], "--recap-mb") == 0 && i + 1 < argc)
            recapMb = std::atof(argv[++i]);
        else
            reps = std::max(1, std::atoi(argv[i]));
    }
    if (!fs::exists(cli)) {
        std::fprintf(stderr, "startup_time: no runqlx-cli at %s (give it with --cli)\n", cli.c_str());
        return 2;
    }

    QApplication app(argc, argv);
    const fs::path league = fs::absolute(argv[1]);
    const fs::path work = fs::temp_directory_path() / ("runqlx-startup-" + std::to_string(::getpid()));
    const fs::path empty = work / "empty-dat";
    const fs::path home = work / "home";
    fs::create_directories(empty);
    const std::string stat = (work / "stats" / "RECAP").string();
    fs::create_directories(work / "stats");
    writeRecap(stat + ".prn", static_cast<std::size_t>(recapMb * 1e6));

    std::printf("League %s, %d repetitions\n", league.c_str(), reps);
    // One start first, so that fonts and plugins are loaded before timing.
    startWindow(home, {empty, 1, ""});

    std::printf("\n1. The window, construction to the return of the first show, beside runqlx-cli:\n");
    std::vector<Measure> window = {
        {"window, league, \"View .dat Stats\", loading screen on",
         [&] {
             return startWindow(home, {league, 0, ""});
         }},
        {"window, empty folder, \"View .dat Stats\", loading screen on",
         [&] {
             return startWindow(home, {empty, 0, ""});
         }},
        {"window, league, \"File Information\"",
         [&] {
             return startWindow(home, {league, 1, ""});
         }},
        {"window, empty folder, \"File Information\"",
         [&] {
             return startWindow(home, {empty, 1, ""});
         }},
        {"runqlx-cli stats LEAGUE",
         [&] {
             return runProcess({cli, "stats", league.string()});
         }},
        {"runqlx-cli teams LEAGUE",
         [&] {
             return runProcess({cli, "teams", league.string()});
         }},
    };
    const std::vector<double> w = runTable(window, reps);
    std::printf("  scan in the window against the command line (target <= 1.2):\n");
    std::printf("    \"View .dat Stats\": (%.1f - %.1f) / %.1f = %.2f\n", w[0], w[1], w[4], (w[0] - w[1]) / w[4]);
    std::printf("    \"File Information\": (%.1f - %.1f) / %.1f = %.2f\n", w[2], w[3], w[5], (w[2] - w[3]) / w[5]);

    std::printf("\n2. The whole program, launch to the return of the first show:\n");
    std::vector<Measure> whole = {
        {"program, league, \"View .dat Stats\", loading screen on",
         [&] {
             return startProcess(argv[0], home, {league, 0, ""});
         }},
        {"program, empty folder, \"View .dat Stats\", loading screen on",
         [&] {
             return startProcess(argv[0], home, {empty, 0, ""});
         }},
        {"program, league, \"File Information\"",
         [&] {
             return startProcess(argv[0], home, {league, 1, ""});
         }},
        {"program, empty folder, \"File Information\"",
         [&] {
             return startProcess(argv[0], home, {empty, 1, ""});
         }},
    };
    const std::vector<double> p = runTable(whole, reps);
    std::printf("  league against empty folder (target <= 1.3 for a league of 3,000 teams):\n");
    std::printf("    \"View .dat Stats\": %.2f\n", p[0] / p[1]);
    std::printf("    \"File Information\": %.2f\n", p[2] / p[3]);

    std::printf("\n3. The whole program on the empty folder, with a recap of %.0f MB and without:\n", recapMb);
    std::vector<Measure> recap = {
        {"program, large recap",
         [&] {
             return startProcess(argv[0], home, {empty, 1, stat});
         }},
        {"program, no recap",
         [&] {
             return startProcess(argv[0], home, {empty, 1, ""});
         }},
    };
    const std::vector<double> r = runTable(recap, reps);
    std::printf("  with the recap against without (target <= 1.2): %.2f\n", r[0] / r[1]);

    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
