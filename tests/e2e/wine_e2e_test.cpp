// The Windows engine through real wine, end to end: the program's own window,
// its real platform (processes, the engine's console, the terminal for a
// console tool), the stand-in engine and tools cross-built as Windows
// programs, a fresh wine prefix, and folders named with blanks, accents and
// another script. Only the file dialogs and message boxes are scripted.
// What the Windows engines recorded is checked: the command line, working
// folder and program path Windows gave them, that every folder and file they
// were given opens as they see it, and the keys they read; the recap and
// results files must land where the program reads them; the console shows
// what they wrote through printf, the console API and conio.
//
// Needs wine, the cross-built programs (build/demo-win, build/e2e-win) and,
// for a tool, an X display with a terminal emulator (run under xvfb-run;
// ctest does, through tests/e2e/needs.sh).
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/blankfreepath.h"
#include "platform/enginelaunch.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "platform/wine.h"
#include "run/ui/runoptions1024.h"
#include "schedule/ui/recapview.h"
#include "testsupport/tempdir.h"
#include "testsupport/windows.h"
#include "testsupport/windowsform.h"

using namespace runqlx;
using runqlx::testing::windowsForm;
namespace fs = std::filesystem;

namespace {

// The real platform with its dialogs answered from a script and its messages recorded.
class ScriptedDialogs : public QtPlatform {
public:
    std::deque<std::string> openAnswers;
    std::vector<std::string> messages;
    std::optional<std::string> openFileName(const FileDialogRequest&) override
    {
        if (openAnswers.empty())
            return std::nullopt;
        std::string a = openAnswers.front();
        openAnswers.pop_front();
        return a;
    }
    std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
    void showMessage(const std::string& text, MessageIcon, const std::string&) override { messages.push_back(text); }
    bool askOkCancel(const std::string&, const std::string&, MessageIcon) override { return true; }
};

std::string read(const std::string& path)
{
    return readFileBytes(path).value_or("");
}

// The engine log's lines of the last run.
std::vector<std::string> lastRun(const std::string& log)
{
    const auto lines = splitLines(read(log));
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.rfind("--- ", 0) == 0)
            out.clear();
        out.push_back(line);
    }
    return out;
}

// The command line the Windows engine was given in that run.
std::string cmdlineOf(const std::vector<std::string>& run)
{
    for (const auto& line : run)
        if (line.rfind("cmdline=", 0) == 0)
            return line.substr(8);
    return {};
}

bool has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// What a console run showed, and drives it: each step waits for a text in
// the console, then types its keys; when the engine has ended, its text is
// kept and the window closed.
struct ConsoleStep {
    QString waitFor;
    std::vector<Qt::Key> keys;
};

class ConsoleDriver {
public:
    explicit ConsoleDriver(std::vector<ConsoleStep> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(50);
    }
    QString text;     // the console's text once the engine had ended
    size_t done = 0;  // steps taken

private:
    void poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* c = qobject_cast<EngineConsole*>(w);
            if (!c || !c->isVisible())
                continue;
            if (!c->engineRunning()) {
                text = c->outputText();
                c->accept();
                continue;
            }
            if (done < steps_.size() && !c->waitingForStart() && c->outputText().contains(steps_[done].waitFor)) {
                for (Qt::Key key : steps_[done].keys)
                    QTest::keyClick(c->findChild<QPlainTextEdit*>(), key);
                ++done;
            }
        }
    }
    std::vector<ConsoleStep> steps_;
    QTimer timer_;
};

// Answers every "Press any key" of the engine's console with a key, counting
// them, until the count is set below zero.
void answerPauses(const std::shared_ptr<int>& answered)
{
    QTimer::singleShot(50, [answered] {
        if (*answered < 0)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<EngineConsole*>(w); c && c->isVisible()) {
                const int asked = static_cast<int>(c->outputText().count("Press any key"));
                if (asked > *answered && c->engineRunning()) {
                    QTest::keyClick(c->findChild<QPlainTextEdit*>(), Qt::Key_Q);
                    ++*answered;
                }
            }
        answerPauses(answered);
    });
}

}  // namespace

class WineEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aTeamRunWithTheStatisticFolderSet();
    void aScheduleRunAndContinuedSeasonsWithPausesAnsweredByKeys();
    void aCommandFileRunAndLoadQlxb();
    void aConsoleEngineInAHomeOutsideCodePage1252WithACommandFile();
    void aConsoleToolOfWinesRuntimeOpensInOurWindowAPlainOneInATerminal();
    void a32BitEngineOnA64BitOnlyWineIsRefusedWithWhatToInstall();
    void aCrashEndsTheRunAsStoppedAbnormallyWithoutWinesDialog();

private:
    void writeIni(const std::string& rest);
    // Opens the options (team or schedule) and confirms them with OK.
    void confirmOptions(QAction* entry);
    void runQlx();

    TempDir base_;
    std::string home_, dat_, stats_, log_;
    std::string prefix_, data_;
    std::unique_ptr<ScriptedDialogs> platform_;
    std::unique_ptr<Runhome> window_;
};

void WineEndToEnd::initTestCase()
{
    const QByteArray path = qgetenv("PATH");
    if (findExecutableOnPath("wine", std::string(path.constData(), static_cast<size_t>(path.size()))).empty())
        QSKIP("wine is not installed");
    QVERIFY2(fileExists(RUNQLX_DEMO_WIN "/diamv46.exe"), "the stand-ins were not cross-built");
    QVERIFY2(fileExists(RUNQLX_E2E_WIN "/consoleengine.exe"), "the console engine was not cross-built");
    qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
    // A fresh prefix: the first run sets it up, as on a user's first start.
    prefix_ = joinPath(base_.path(), "wine prefix");
    qputenv("WINEPREFIX", QByteArray::fromStdString(prefix_));
    data_ = base_.makeDir("data");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(base_.makeDir("config")));

    home_ = base_.makeDir("QLX home");
    dat_ = base_.makeDir("QLX home/\xC3\xA9quipes ligue");
    stats_ = base_.makeDir("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA stats");
    log_ = joinPath(home_, "engine-calls.log");
    for (const auto& e : fs::directory_iterator(RUNQLX_DEMO_SOURCE "/home/dat"))
        fs::copy_file(e.path(), joinPath(dat_, e.path().filename().string()));
    fs::copy_file(RUNQLX_DEMO_WIN "/diamv46.exe", joinPath(home_, "diamv46.exe"));
    base_.makeDir("QLX home/tools/auto schedule");
    fs::copy_file(RUNQLX_DEMO_WIN "/fixgen.exe", joinPath(home_, "tools/auto schedule/fixgen.exe"));
}

void WineEndToEnd::writeIni(const std::string& rest)
{
    writeFileBytes(joinPath(home_, "dizaze.ini"), "[Location]\r\nHome Directory=" + home_ +
                                                      "\r\nDAT Directory=" + dat_ +
                                                      "\r\nAuto Schedule=" + joinPath(home_, "tools/auto schedule") +
                                                      "\r\n[Options]\r\nQLX Version=3\r\nLoading Screen=0\r\n" + rest);
    window_.reset();
    platform_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<Runhome>(*platform_, home_);
    platform_->setWindow(window_.get());
    window_->show();
}

void WineEndToEnd::confirmOptions(QAction* entry)
{
    whenShown<Runoptions1024>([](Runoptions1024* d) { d->okButton()->click(); });
    entry->trigger();
}

void WineEndToEnd::runQlx()
{
    window_->menu().runQlx->trigger();
}

void WineEndToEnd::aTeamRunWithTheStatisticFolderSet()
{
    writeIni("Option Type=Team\r\n[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=COMETS\r\nUse Home Team=1\r\n"
             "Home Team=HARBORS\r\nUse Games=1\r\nNumber Of Games=1\r\nUse DH=1\r\n"
             "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" +
             stats_ + "\r\nUse Stats File=1\r\nStats File=DEMO\r\n");
    confirmOptions(window_->menu().teamOptions);
    runQlx();
    const auto run = lastRun(log_);
    // The folders reach the Windows engine in plain ASCII, through links that last.
    const std::string links = joinPath(data_, "runqlx/links");
    const std::string expected = "cmdline=\"" + windowsForm(joinPath(home_, "diamv46.exe")) +
                                 "\" /p:" + windowsForm(joinPath(links, shortLinkName(dat_))) +
                                 "\\ /v:COMETS /h:HARBORS /n:1 /dh:y /vp:1 /hp:1 /s:n /pw:" +
                                 windowsForm(joinPath(links, shortLinkName(stats_))) + " /st:DEMO";
    QVERIFY2(has(run, expected), (expected + "\n" + joined(run)).c_str());
    QVERIFY2(has(run, "folder /p: exists") && has(run, "folder /pw: exists"), joined(run).c_str());
    // The recap and results are where the program reads them.
    QVERIFY(read(joinPath(stats_, "DEMO.res")).find("DEMO results through") == 0);
    QVERIFY(fileExists(joinPath(stats_, "DEMO.prn")));
    QVERIFY2(platform_->messages.empty(), joined(platform_->messages).c_str());
}

void WineEndToEnd::aScheduleRunAndContinuedSeasonsWithPausesAnsweredByKeys()
{
    fs::remove(joinPath(stats_, "DEMO.res"));
    fs::remove(joinPath(stats_, "DEMO.prn"));
    writeIni("Option Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=DEMO2001.sch\r\n"
             "DH Home=1\r\n[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" +
             stats_ + "\r\nUse Stats File=1\r\nStats File=DEMO\r\n");
    confirmOptions(window_->menu().scheduleOptions);
    runQlx();
    auto run = lastRun(log_);
    QVERIFY2(cmdlineOf(run).find(" /sch:DEMO2001.sch ") != std::string::npos && has(run, "folder /p: exists") &&
                 has(run, "folder /pw: exists"),
             joined(run).c_str());
    QVERIFY(read(joinPath(stats_, "DEMO.res")).find("DEMO results through 04/01/01.") == 0);

    // A season of that league, continued twice, the engine pausing after each game.
    writeFileBytes(joinPath(dat_, "SEASON.ssn"),
                   "[Options]\r\nDAT Directory=" + dat_ +
                       "\r\nOption Type=Sch\r\nQLX Version=3\r\n[Schedule Options]\r\nUse Schedule File=1\r\n"
                       "Schedule File=DEMO2001.sch\r\nDH Home=1\r\nPause After Each Game=1\r\n"
                       "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" +
                       stats_ + "\r\nUse Stats File=1\r\nStats File=DEMO\r\n");
    for (const char* day : {"04/02/01", "04/03/01"}) {
        platform_->openAnswers.push_back(joinPath(dat_, "SEASON.ssn"));
        auto answered = std::make_shared<int>(0);
        answerPauses(answered);
        window_->menu().continueSeason->trigger();
        const int keys = *answered;
        *answered = -1;
        run = lastRun(log_);
        QVERIFY2(cmdlineOf(run).find(" /pg ") != std::string::npos, joined(run).c_str());
        // Four games a day: the engine asked three times, and each key reached it as typed.
        QVERIFY2(keys == 3, (std::to_string(keys) + "\n" + joined(run)).c_str());
        QCOMPARE(static_cast<int>(std::count(run.begin(), run.end(), "key 113")), 3);
        QVERIFY2(read(joinPath(stats_, "DEMO.res")).find(std::string("DEMO results through ") + day) == 0,
                 read(joinPath(stats_, "DEMO.res")).c_str());
        // The recap is shown, its box drawing read in the engine's code page.
        const QString recap = window_->recapView()->shownText();
        QVERIFY2(recap.contains(QString::fromUtf8("\u2554\u2550")) && recap.contains(day), qPrintable(recap));
        QCOMPARE(window_->recapView()->statusLine()->text().toStdString(), joinPath(stats_, "DEMO.prn"));
    }
    QVERIFY2(platform_->messages.empty(), joined(platform_->messages).c_str());
}

void WineEndToEnd::aCommandFileRunAndLoadQlxb()
{
    writeIni("Option Type=Team\r\n[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=GULLS\r\nUse Home Team=1\r\n"
             "Home Team=MINERS\r\nUse Games=1\r\nNumber Of Games=2\r\n"
             "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" +
             stats_ + "\r\nUse Stats File=1\r\nStats File=CMD\r\nUse Command File=1\r\nCommand File Name=RUN1\r\n");
    confirmOptions(window_->menu().teamOptions);
    // The command file holds the Windows forms, in plain ASCII, ended by CR LF.
    const std::string line = read(joinPath(home_, "RUN1.qlxb"));
    const std::string links = joinPath(data_, "runqlx/links");
    const std::string expected =
        " /p:" + windowsForm(joinPath(links, shortLinkName(dat_))) +
        "\\ /v:GULLS /h:MINERS /n:2 /dh:n /vp:1 /hp:1 /s:n /pw:" + windowsForm(joinPath(links, shortLinkName(stats_))) +
        " /st:CMD\r\n";
    QVERIFY2(line == expected, (line + "\n" + expected).c_str());
    runQlx();
    auto run = lastRun(log_);
    QVERIFY2(has(run, "argv[1]=/cmd:RUN1") && has(run, "folder /p: exists") && has(run, "folder /pw: exists"),
             joined(run).c_str());
    QVERIFY(read(joinPath(stats_, "CMD.res")).find("CMD results through") == 0);

    // Loaded again from elsewhere with "Load QLXB".
    const std::string elsewhere = base_.makeDir("kept runs");
    fs::copy_file(joinPath(home_, "RUN1.qlxb"), joinPath(elsewhere, "AGAIN.qlxb"));
    platform_->openAnswers.push_back(joinPath(elsewhere, "AGAIN.qlxb"));
    window_->menu().loadQlxb->trigger();
    run = lastRun(log_);
    QVERIFY2(has(run, "argv[1]=/cmd:AGAIN") && has(run, "folder /pw: exists"), joined(run).c_str());
    QVERIFY2(platform_->messages.empty(), joined(platform_->messages).c_str());
}

void WineEndToEnd::aConsoleEngineInAHomeOutsideCodePage1252WithACommandFile()
{
    // An engine of ours as old console programs are written, run from a
    // league home named in another script; its DAT folder is plain ASCII (no
    // link), its schedule is named with accents and reaches it through a
    // command file. Then again with a prefix that has no Z: drive.
    const std::string home = base_.makeDir("\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA liga/home");
    const std::string plain = base_.makeDir("plainleague");
    const std::string schedule = "\xC3\x89t\xC3\xA9"
                                 "2001.sch";
    for (const auto& e : fs::directory_iterator(RUNQLX_DEMO_SOURCE "/home/dat"))
        fs::copy_file(e.path(), joinPath(plain, e.path().filename().string()));
    fs::copy_file(joinPath(plain, "DEMO2001.sch"), joinPath(plain, schedule));
    fs::copy_file(RUNQLX_E2E_WIN "/consoleengine.exe", joinPath(home, "diamv46.exe"));
    // The options of the run, set up again before each (a run clears them).
    auto setUp = [&] {
        writeFileBytes(joinPath(home, "dizaze.ini"),
                       "[Location]\r\nHome Directory=" + home + "\r\nDAT Directory=" + plain +
                           "\r\n[Options]\r\nQLX Version=3\r\nLoading Screen=0\r\nOption Type=Sch\r\n"
                           "[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=" +
                           schedule + "\r\n[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=RUN2\r\n");
    };
    setUp();
    window_.reset();
    platform_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<Runhome>(*platform_, home);
    platform_->setWindow(window_.get());
    window_->show();
    confirmOptions(window_->menu().scheduleOptions);
    // The command file names the schedule in the engine's code page, the
    // plain folder as it is.
    const std::string line = read(joinPath(home, "RUN2.qlxb"));
    QVERIFY2(line.rfind(" /p:" + windowsForm(plain) +
                            "\\ /sch:\xC9t\xE9"
                            "2001.sch ",
                        0) == 0,
             line.c_str());

    const std::string log = joinPath(home, "console-engine.log");
    const std::string link = joinPath(data_, "runqlx/links/" + shortLinkName(home));
    const std::string zdrive = joinPath(prefix_, "dosdevices/z:");
    // Z: comes back however the test ends: the tests after it need it.
    struct DriveBack {
        std::string link;
        ~DriveBack()
        {
            std::error_code ec;
            if (!fs::is_symlink(link, ec))
                fs::create_directory_symlink("/", link, ec);
        }
    } zBack{zdrive};
    for (const bool withZ : {true, false}) {
        if (!withZ) {
            // Without Z: the folders are named through links on drive C:.
            fs::remove(zdrive);
            setUp();
            confirmOptions(window_->menu().scheduleOptions);
        }
        fs::remove(log);
        qunsetenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE");
        ConsoleDriver console(
            {{"Press any key", {Qt::Key_A, Qt::Key_Escape, Qt::Key_Up}}, {"Press a function key", {Qt::Key_F1}}});
        runQlx();
        qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
        const auto run = splitLines(read(log));
        const std::string where = withZ ? windowsForm(link) : "C:\\runqlx-links\\" + shortLinkName(home);
        QVERIFY2(has(run, "cwd=" + where) && has(run, "module=" + where + "\\diamv46.exe"), joined(run).c_str());
        QVERIFY2(has(run, "write in working folder: ok") && has(run, "folder /p: exists") &&
                     has(run, "schedule \xC9t\xE9"
                              "2001.sch opens"),
                 joined(run).c_str());
        // Esc at once as 27, an arrow as 224 and its code, F1 as a C runtime
        // of the engine's own reads it (0 59).
        const std::vector<std::string> keys{"getch 97", "getch 27", "getch 224", "getch 72", "fkey 0 59"};
        QVERIFY2(std::search(run.begin(), run.end(), keys.begin(), keys.end()) != run.end(), joined(run).c_str());
        // What it wrote through the console API, conio and printf, box drawing as lines.
        for (const char* shown : {"\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557",
                                  "\u2551 Console \u2551 written with _cputs", "printf box: \u2554\u2550\u2557",
                                  "(function key 0 59)", "The engine ended with exit status 0."})
            QVERIFY2(console.text.contains(QString::fromUtf8(shown)), qPrintable(console.text));
        QVERIFY2(platform_->messages.empty(), joined(platform_->messages).c_str());
        if (withZ)
            QVERIFY(!fs::exists(joinPath(data_, "runqlx/links/" + shortLinkName(plain))));
    }
}

void WineEndToEnd::aConsoleToolOfWinesRuntimeOpensInOurWindowAPlainOneInATerminal()
{
    // The demo's tool (its C runtime is wine's) shows its box drawing as
    // lines in a console window of ours; a tool without it opens in the
    // terminal, which stays until Enter.
    if (qgetenv("DISPLAY").isEmpty())
        QSKIP("no X display for the terminal");
    writeIni("");
    const std::string toolLog = joinPath(home_, "tools-calls.log");
    qunsetenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE");
    ConsoleDriver console({});
    window_->menu().launch[4]->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!console.text.isEmpty(), 60000);
    qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
    QVERIFY2(read(toolLog).find("Auto Schedule") != std::string::npos, "the tool did not run");
    QVERIFY2(console.text.contains(QString::fromUtf8("\u2554\u2550")) &&
                 console.text.contains("The program ended with exit status 0."),
             qPrintable(console.text));

    fs::copy_file(RUNQLX_E2E_WIN "/plaintool.exe", joinPath(home_, "tools/auto schedule/fixgen.exe"),
                  fs::copy_options::overwrite_existing);
    // It runs in the current folder (a tool gets no folder of its own).
    const std::string ran = joinPath(currentDirectory(), "plain-tool.log");
    fs::remove(ran);
    window_->menu().launch[4]->trigger();
    for (int i = 0; i < 600 && read(ran).empty(); ++i)
        QTest::qWait(100);
    QVERIFY2(platform_->messages.empty(), joined(platform_->messages).c_str());
    QCOMPARE(read(ran), std::string("ran\n"));
    // The terminal waits for Enter once the tool has ended: give it one.
    QProcess xdotool;
    for (int i = 0; i < 100; ++i) {
        xdotool.start("xdotool", {"search", "--onlyvisible", "--class", "xterm"});
        xdotool.waitForFinished(5000);
        const QString id = QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
        if (!id.isEmpty()) {
            QProcess::execute("xdotool", {"windowfocus", "--sync", id, "key", "Return"});
            break;
        }
        QTest::qWait(100);
    }
}

void WineEndToEnd::a32BitEngineOnA64BitOnlyWineIsRefusedWithWhatToInstall()
{
    const QByteArray path = qgetenv("PATH");
    const std::string wine =
        findExecutableOnPath("wine", std::string(path.constData(), static_cast<size_t>(path.size())));
    if (wine32Support(wine) != Wine32Support::Missing)
        QSKIP("this wine runs 32-bit programs");
    // A 32-bit Windows program's header is all the check reads.
    std::string image(0x200, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[0x3C] = static_cast<char>(0x80);
    image.replace(0x80, 6, std::string("PE\0\0\x4c\x01", 6));
    writeFileBytes(joinPath(home_, "DIAMV45.EXE"), image);
    writeIni("");
    window_->menu().versions[2]->trigger();  // "Use QLX v4.5"
    runQlx();
    QCOMPARE(platform_->messages.size(), size_t(1));
    QVERIFY2(platform_->messages[0].find("DIAMV45.EXE is a 32-bit Windows program") != std::string::npos &&
                 platform_->messages[0].find("apt-get install wine32:i386") != std::string::npos,
             platform_->messages[0].c_str());
}

void WineEndToEnd::aCrashEndsTheRunAsStoppedAbnormallyWithoutWinesDialog()
{
    // Wine's crash dialog would wait for a click, and this run would never end.
    QString output;
    qunsetenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE");
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<EngineConsole*>(w); c && c->isVisible() && !c->engineRunning()) {
                output = c->outputText();
                c->accept();
            }
    });
    poll.start(20);
    ScriptedDialogs platform;
    const EngineRunResult r = platform.runEngine("diamv46 /crash", home_);
    qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
    QVERIFY(r.started);
    QVERIFY2(output.contains("Crashing, as asked.") && output.contains("The engine stopped abnormally."),
             qPrintable(output));
    QVERIFY2(!output.contains("exit status"), qPrintable(output));
}

QTEST_MAIN(WineEndToEnd)
#include "wine_e2e_test.moc"
