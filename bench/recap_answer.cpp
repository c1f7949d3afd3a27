// recap_answer: how fast the main window answers while a huge recap comes in
// beside an over-full schedule ("Auto Load Schedule" on), the case that once
// froze it for minutes.
//
// Makes a home folder with a recap of RECAP_MB megabytes (default 50) and a
// schedule of 368 full days (5520 games, more than the table holds), starts
// the main window on it (dialogs and messages answered by a FakePlatform)
// and, with a timer that asks for the event loop every millisecond, measures
// the longest wait for it (the window's worst answer time) and the 99th
// percentile of the waits: from the window's show until the recap is whole
// and the schedule loaded, then while the whole recap is scrolled through
// to its end and back (a page at a time, then in jumps), while it is read
// again after the engine wrote more, and while it is put in anew in another
// encoding. Prints the figures in milliseconds
// (as the wall clock and as the window thread's processor time, which a busy
// machine does not stretch), and the time until the recap was whole and the
// schedule in.
//
//   recap_answer [RECAP_MB]
//
// Runs on the offscreen platform unless told otherwise.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runhome.h"
#include "platform/fakeplatform.h"
#include "schedule/ui/recapview.h"

namespace {

namespace fs = std::filesystem;

void writeHome(const fs::path& home, int recapMb)
{
    fs::remove_all(home);
    fs::create_directories(home / "dat");
    std::ofstream ini(home / "dizaze.ini", std::ios::binary);
    ini << "[Location]\r\nDAT Directory=" << (home / "dat").string()
        << "\r\nStatistic File=" << (home / "dat" / "DEMO").string()
        << "\r\n[Options]\r\nLoading Screen=0\r\nAuto Load Schedule=1\r\n[Schedule Options]\r\nSchedule "
           "File=DEMO2001.sch\r\n";
    std::ofstream sch(home / "dat" / "DEMO2001.sch", std::ios::binary);
    for (int d = 0; d < 368; ++d) {
        std::string record = "  " + QDate(2001, 1, 1).addDays(d).toString("MM/dd/yy").toStdString();
        for (int k = 0; k < 15; ++k)
            record += "HARBORS GULLS   " + std::string(12, ' ');
        sch << record << "\r\n";
    }
    std::ofstream prn(home / "dat" / "DEMO.prn", std::ios::binary);
    const std::string line = "  HARBORS   1 0 0  0 2 0  0 1 x   4  9  1   GULLS  0 0 0  1 0 0  2 0 0   3  8  2\r\n";
    for (std::size_t written = 0; written < static_cast<std::size_t>(recapMb) * 1024 * 1024; written += line.size())
        prn << line;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The waits for the event loop, in milliseconds: as a clock on the wall sees
// them, and as the processor time the window's thread spent in them (on a
// busy machine the first is longer than the work; the second is the work).
struct Waits {
    std::vector<double> wall;
    std::vector<double> cpu;
    static void sortedFigures(std::vector<double> v, double& worst, double& p99)
    {
        std::sort(v.begin(), v.end());
        worst = v.empty() ? 0 : v.back();
        p99 = v.empty() ? 0 : v[v.size() * 99 / 100];
    }
    void print(const char* what) const
    {
        double wallWorst = 0, wallP99 = 0, cpuWorst = 0, cpuP99 = 0;
        sortedFigures(wall, wallWorst, wallP99);
        sortedFigures(cpu, cpuWorst, cpuP99);
        std::printf(
            "%s\n  turns %zu; longest wait %.1f ms (processor time %.1f ms); 99th percentile %.1f ms (%.1f ms)\n", what,
            wall.size(), wallWorst, cpuWorst, wallP99, cpuP99);
    }
};

// Runs the event loop until `done`, measuring how long each turn kept it.
Waits measure(const std::function<bool()>& done, const std::function<void()>& eachTurn = {})
{
    Waits waits;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    double lastCpu = threadCpuMs();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double nowCpu = threadCpuMs();
        waits.wall.push_back((now - last) / 1e6);
        waits.cpu.push_back(nowCpu - lastCpu);
        last = now;
        lastCpu = nowCpu;
        if (eachTurn)
            eachTurn();
    });
    probe.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return waits;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int recapMb = argc > 1 ? std::atoi(argv[1]) : 50;
    const fs::path home = fs::temp_directory_path() / "runqlx-recap-answer";
    writeHome(home, recapMb);

    runqlx::FakePlatform platform;
    runqlx::Runhome window(platform, home.string());
    runqlx::RecapView* recap = window.recapView();
    QElapsedTimer whole;
    whole.start();
    window.show();
    const Waits startup = measure([&] { return !recap->recapFilling() && recap->scheduleTable().count() == 5500; });
    std::printf("recap of %d MB whole and schedule loaded after %.0f ms (%zu message(s))\n", recapMb,
                whole.nsecsElapsed() / 1e6, platform.messages().size());
    startup.print("start-up, recap and schedule coming in:");

    window.menu().recapView->trigger();
    QScrollBar* bar = recap->textView()->verticalScrollBar();
    int step = 0;
    const Waits scrolling = measure([&] { return step > 400; },
                                    [&] {
                                        // Pages down to the end, jumps back, pages on.
                                        if (step % 100 == 99)
                                            bar->setValue(step % 200 == 99 ? bar->maximum() : 0);
                                        else
                                            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                                        ++step;
                                    });
    scrolling.print("scrolling through the whole recap:");

    // The engine writes the recap anew: the view reads it again.
    {
        std::ofstream prn(home / "dat" / "DEMO.prn", std::ios::binary | std::ios::app);
        prn << "ONE MORE GAME\r\n";
    }
    QElapsedTimer again;
    again.start();
    const Waits reread = measure([&] {
        const QTextDocument* shown = recap->textView()->document();
        return !recap->recapFilling() && shown->lastBlock().previous().text() == "ONE MORE GAME";
    });
    std::printf("recap read again after the engine's rewrite in %.0f ms\n", again.nsecsElapsed() / 1e6);
    reread.print("reading the rewritten recap again:");

    // Another encoding chosen: the whole recap is put in the view anew, and
    // the one it showed is taken apart while the loop runs.
    QElapsedTimer anew;
    anew.start();
    window.menu().recapEncodings[3]->trigger();
    const Waits refill = measure([&] { return !recap->recapFilling() && anew.elapsed() > 3000; });
    std::printf("recap put in the view anew (another encoding) in %.0f ms\n", anew.nsecsElapsed() / 1e6);
    refill.print("putting the recap in anew, the old one taken apart:");
    fs::remove_all(home);
    return 0;
}
