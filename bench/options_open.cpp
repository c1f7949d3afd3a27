// options_open: the options dialog's opening on a large league against a
// league of eight teams, side by side. Each league gets a home folder whose
// dizaze.ini names it and a team run between two of its teams; the main
// window starts on it (its scan is not timed), then the options dialog's
// opening is timed, as "Team Options" opens it after the reset: from the call
// to the moment the dialog's own event loop has painted it (lists filled,
// options and rosters loaded, the window shown), and the dialog is closed at
// once. The first opening, which also lays out and polishes the dialog's
// widgets, is reported apart from the later ones. Dialogs and messages
// of the program go to a FakePlatform. Runs on the offscreen platform unless
// told otherwise.
//
//   options_open LARGE_LEAGUE_FOLDER SMALL_LEAGUE_FOLDER [REPETITIONS]
//
// The cases of the goals, on leagues made by make_league:
//
//   make_league L8 8 && make_league L3000 3000 && options_open L3000 L8 7
//   make_league L30000 30000 && options_open L30000 L8 7
//
// While the main window's watch of the DAT folder sees no change, later
// openings take the lists from its scan; the first also fills the team lists.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/runhome.h"
#include "benchsupport.h"
#include "platform/fakeplatform.h"
#include "run/optionlists.h"
#include "run/ui/runoptions1024.h"
#include "teams/ui/teamlistspanel.h"

namespace {

namespace fs = std::filesystem;
using runqlx::bench::median;

void writeHome(const fs::path& home, const fs::path& dat)
{
    fs::remove_all(home);
    fs::create_directories(home);
    // The first two teams of the folder, so that opening reads two rosters
    // whatever the league's size.
    const std::vector<std::string> teams = runqlx::teamChoices(dat.string());
    const std::string visiting = teams.empty() ? "" : teams[0];
    const std::string homeTeam = teams.size() < 2 ? visiting : teams[1];
    std::ofstream ini(home / "dizaze.ini", std::ios::binary);
    ini << "[Location]\r\nDAT Directory=" << dat.string()
        << "\r\n[Options]\r\nList View Style=1\r\nLoading Screen=0\r\nOption Type=Team\r\n"
           "[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team="
        << visiting << "\r\nUse Home Team=1\r\nHome Team=" << homeTeam << "\r\n";
}

// Milliseconds from the opening to the dialog painted, for each opening; the
// first one first.
std::vector<double> openings(const fs::path& home, const fs::path& dat, int reps)
{
    writeHome(home, dat);
    runqlx::FakePlatform platform;
    runqlx::Runhome window(platform, home.string());
    window.show();
    QApplication::processEvents();
    if (!window.teamLists()->folderWatcher()->watching())
        std::printf("(%s cannot be watched: each opening looks at its files)\n", dat.c_str());
    std::vector<double> times;
    QElapsedTimer clock;
    for (int r = 0; r <= reps; ++r) {
        double ms = 0;
        QTimer::singleShot(0, window.optionsDialog(), [&] {
            QApplication::processEvents();  // the dialog's first paint
            ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            window.optionsDialog()->reject();
        });
        window.optionsDialog()->reset();
        clock.start();
        window.optionsDialog()->edit(window.state().options.Options.QLXVersion);
        times.push_back(ms);
    }
    return times;
}

void report(const char* name, const std::vector<double>& t)
{
    std::printf("%-42s median %8.1f ms  (min %.1f, max %.1f, %zu openings)\n", name, median(t),
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), t.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Usage: options_open LARGE_LEAGUE_FOLDER SMALL_LEAGUE_FOLDER [REPETITIONS]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const fs::path large = fs::absolute(argv[1]);
    const fs::path small = fs::absolute(argv[2]);
    const int reps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    const fs::path work = fs::temp_directory_path() / ("runqlx-options-open-" + std::to_string(::getpid()));

    const std::vector<double> smallAll = openings(work / "home", small, reps);
    const std::vector<double> largeAll = openings(work / "home", large, reps);
    std::printf("first opening: small league %.1f ms, large league %.1f ms, ratio %.2f  (target <= 1.5)\n", smallAll[0],
                largeAll[0], largeAll[0] / smallAll[0]);
    const std::vector<double> smallTimes(smallAll.begin() + 1, smallAll.end());
    const std::vector<double> largeTimes(largeAll.begin() + 1, largeAll.end());
    report("later openings, small league", smallTimes);
    report("later openings, large league", largeTimes);
    std::printf("later openings: ratio large/small %.2f, large - small %.1f ms\n",
                median(largeTimes) / median(smallTimes), median(largeTimes) - median(smallTimes));
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
