// startup_time: the main window's start-up, from construction to the return
// of its first show, on a large league and on an empty DAT folder, side by
// side. Each start gets a fresh home folder whose dizaze.ini names the DAT
// folder, the list style and the loading screen; dialogs and messages go to
// a FakePlatform. Runs on the offscreen platform unless told otherwise.
// A second table times the whole program the same way: a fresh process from
// its launch (loading, the application object, the window) to the return of
// the first show.
//
//   startup_time LEAGUE_FOLDER [REPETITIONS]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "app/runhome.h"
#include "platform/fakeplatform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Setup {
    const char* name;
    bool league;  // the league folder, or an empty one
    int listViewStyle;
};

void writeHome(const fs::path& home, const fs::path& dat, int listViewStyle)
{
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream ini(home / "dizaze.ini", std::ios::binary);
    ini << "[Location]\r\nDAT Directory=" << dat.string() << "\r\n[Options]\r\nList View Style=" << listViewStyle
        << "\r\nLoading Screen=1\r\nShow Detailed Error Messages=1\r\n";
}

// The whole program in a child process: launch to the return of the first show.
double startProcess(const char* self, const fs::path& home, const fs::path& dat, int listViewStyle)
{
    writeHome(home, dat, listViewStyle);
    const std::string homeText = home.string();
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(homeText.c_str()),
                    nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double startOnce(const fs::path& home, const fs::path& dat, int listViewStyle)
{
    writeHome(home, dat, listViewStyle);
    runqlx::FakePlatform platform;
    const auto t0 = std::chrono::steady_clock::now();
    double ms = 0;
    {
        runqlx::Runhome window(platform, home.string());
        window.show();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    QApplication::processEvents();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: startup_time LEAGUE_FOLDER [REPETITIONS]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::string(argv[1]) == "--child" && argc == 3) {
        // One start of the program, then out.
        QApplication app(argc, argv);
        runqlx::FakePlatform platform;
        runqlx::Runhome window(platform, argv[2]);
        window.show();
        std::_Exit(0);
    }
    QApplication app(argc, argv);
    const fs::path league = fs::absolute(argv[1]);
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const fs::path work = fs::temp_directory_path() / ("runqlx-startup-" + std::to_string(::getpid()));
    const fs::path empty = work / "empty-dat";
    fs::create_directories(empty);

    const std::vector<Setup> setups = {
        {"league, \"View .dat Stats\", loading screen on", true, 0},
        {"league, \"File Information\" (default style)", true, 1},
        {"empty folder, \"View .dat Stats\", loading screen on", false, 0},
        {"empty folder, \"File Information\" (default style)", false, 1},
    };
    // One start first, so that fonts and plugins are loaded before timing.
    startOnce(work / "home", empty, 1);

    std::vector<std::vector<double>> times(setups.size());
    for (int r = 0; r < reps; ++r)
        for (size_t s = 0; s < setups.size(); ++s)
            times[s].push_back(startOnce(work / "home", setups[s].league ? league : empty, setups[s].listViewStyle));

    std::vector<double> medians;
    for (size_t s = 0; s < setups.size(); ++s) {
        medians.push_back(median(times[s]));
        std::printf("%-55s median %8.1f ms  (min %.1f, max %.1f, %d runs)\n", setups[s].name, medians.back(),
                    *std::min_element(times[s].begin(), times[s].end()),
                    *std::max_element(times[s].begin(), times[s].end()), reps);
    }
    std::printf("ratio league/empty, \"View .dat Stats\":  %.2f  (target <= 1.5)\n", medians[0] / medians[2]);
    std::printf("ratio league/empty, \"File Information\": %.2f  (target <= 1.5)\n", medians[1] / medians[3]);

    std::printf("\nWhole program, launch to the return of the first show:\n");
    std::vector<std::vector<double>> whole(setups.size());
    for (int r = 0; r < reps; ++r)
        for (size_t s = 0; s < setups.size(); ++s)
            whole[s].push_back(
                startProcess(argv[0], work / "home", setups[s].league ? league : empty, setups[s].listViewStyle));
    std::vector<double> wholeMedians;
    for (size_t s = 0; s < setups.size(); ++s) {
        wholeMedians.push_back(median(whole[s]));
        std::printf("%-55s median %8.1f ms  (min %.1f, max %.1f, %d runs)\n", setups[s].name, wholeMedians.back(),
                    *std::min_element(whole[s].begin(), whole[s].end()),
                    *std::max_element(whole[s].begin(), whole[s].end()), reps);
    }
    std::printf("ratio league/empty, \"View .dat Stats\":  %.2f\n", wholeMedians[0] / wholeMedians[2]);
    std::printf("ratio league/empty, \"File Information\": %.2f\n", wholeMedians[1] / wholeMedians[3]);
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
