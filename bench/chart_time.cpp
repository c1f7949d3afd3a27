// chart_time: the league chart on a large league. The statistics are scanned
// once; then, again and again, a fresh chart window is given those rows (as
// the statistics list hands them over when the scan ends) and timed until it
// is drawn, then a change of figure is timed until the chart is drawn again,
// for the scatter and for the bars. "Drawn" is the window painted into an
// image, as the screen would receive it. Runs on the offscreen platform unless
// told otherwise.
//
//   chart_time LEAGUE_FOLDER [REPETITIONS]
#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "charts/ui/runchart.h"
#include "platform/fakeplatform.h"
#include "teams/catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Lets the window lay itself out, then paints it whole.
void draw(QWidget& window)
{
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    window.render(&painter);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const std::vector<double>& times, double target)
{
    std::printf("%-46s median %7.1f ms  (min %.1f, max %.1f, %zu runs)  target <= %.0f ms\n", what, median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                times.size(), target);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: chart_time LEAGUE_FOLDER [REPETITIONS]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    runqlx::ScanSettings settings;
    settings.datDirectory = argv[1];
    settings.listViewStyle = 0;
    settings.showDetailedErrorMessages = false;
    runqlx::SilentScanObserver silent;
    runqlx::CompactRows rows;
    const auto scanStart = Clock::now();
    const runqlx::TeamCatalogue catalogue = runqlx::scanCatalogue(settings, silent, rows);
    std::printf("league: %zu team files, scanned in %.0f ms (not counted below)\n", rows.stats.size(),
                msSince(scanStart));
    (void)catalogue;

    runqlx::FakePlatform platform;
    runqlx::ChartSource source;
    source.shownStatistics = [&rows] { return &rows.stats; };
    source.scanStatistics = [&rows] { return rows.stats; };
    source.datDirectory = [&settings] { return settings.datDirectory; };
    source.homeDirectory = [] { return std::string("."); };
    source.selectedTeam = [] { return std::string(); };
    source.selectTeam = [](const std::string&) {};
    source.refreshList = [] {};
    QWidget main;
    main.resize(700, 480);

    const std::size_t slg = *runqlx::chartFigureByKey("SLG"), pba = *runqlx::chartFigureByKey("pBA");
    const std::size_t ba = *runqlx::chartFigureByKey("BA"), whip = *runqlx::chartFigureByKey("WHIP");
    const std::size_t hr = *runqlx::chartFigureByKey("HR"), so = *runqlx::chartFigureByKey("pSO");
    std::vector<double> open, change, bars, barChange;
    std::size_t plotted = 0;
    for (int r = 0; r <= reps; ++r) {  // the first round warms up fonts and caches, and is not counted
        runqlx::Runchart chart(platform, source);
        chart.setScatterFigures(slg, pba);
        auto t0 = Clock::now();
        chart.showBeside(&main);
        draw(chart);
        const double opened = msSince(t0);
        t0 = Clock::now();
        chart.setScatterFigures(ba, whip);
        draw(chart);
        const double changed = msSince(t0);
        t0 = Clock::now();
        chart.setBarFigure(hr);
        chart.setKind(runqlx::ChartKind::Bars);
        draw(chart);
        const double barsDrawn = msSince(t0);
        t0 = Clock::now();
        chart.setBarFigure(so);
        draw(chart);
        const double barChanged = msSince(t0);
        plotted = chart.plottedTeams();
        if (r == 0)
            continue;
        open.push_back(opened);
        change.push_back(changed);
        bars.push_back(barsDrawn);
        barChange.push_back(barChanged);
    }
    std::printf("chart: %zu teams drawn, window %dx%d\n", plotted, runqlx::Runchart::kDefaultWidth,
                runqlx::Runchart::kDefaultHeight);
    report("scatter drawn after the scan (SLG, pitching BA)", open, 1000);
    report("figures changed, drawn again (BA, WHIP)", change, 300);
    report("switched to bars, drawn (HR)", bars, 1000);
    report("bar figure changed, drawn again (pitching SO)", barChange, 300);
    return 0;
}
