// The real process layer: the engine started without a shell in its console,
// arguments arriving literally, lookup on PATH and through wine, keystrokes
// passed on, the exit status shown, and an engine that cannot be started.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/blankfreepath.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "run/runflow.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"
#include "testsupport/windowsform.h"

using namespace runqlx;
using runqlx::testing::windowsForm;

namespace {

std::vector<std::string> linesOf(const std::string& path)
{
    return splitLines(readFileBytes(path).value_or(""));
}

// Records its arguments one per line and its working folder, says something, ends with 3.
const char* const kRecordingEngine = ": > args.txt\n"
                                     "for a in \"$@\"; do printf '%s\\n' \"$a\" >> args.txt; done\n"
                                     "pwd > cwd.txt\n"
                                     "echo \"engine output line\"\n"
                                     "exit 3\n";

// A QtPlatform whose message boxes are recorded instead of shown.
class RecordingPlatform : public QtPlatform {
public:
    std::vector<std::string> messages;
    void showMessage(const std::string& text, MessageIcon, const std::string&) override { messages.push_back(text); }
};

EngineConsole* openConsole()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<EngineConsole*>(w); c && c->isVisible())
            return c;
    return nullptr;
}

// Counts the tests, so that a step left waiting by one test never runs in the next.
int testNumber = 0;

// Calls `step` with the console once it is open (and again while it returns
// false), for as long as the test that asked runs.
void whenConsoleOpen(std::function<bool(EngineConsole*)> step, int test = -1)
{
    if (test < 0)
        test = testNumber;
    QTimer::singleShot(20, [step, test] {
        if (test != testNumber)
            return;
        EngineConsole* c = openConsole();
        if (!c || !step(c))
            whenConsoleOpen(step, test);
    });
}

class PathGuard {
public:
    explicit PathGuard(const std::string& prepend, bool only = false) : old_(qgetenv("PATH"))
    {
        qputenv("PATH", QByteArray::fromStdString(prepend) + (only ? QByteArray() : ":" + old_));
    }
    ~PathGuard() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};

// Sets (or with nothing, removes) an environment variable for one test.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::optional<std::string>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A run to its end: what the console showed when the engine had ended, its
// status line, and the run's result (the window closed with its button).
struct ConsoleEnd {
    EngineRunResult result;
    QString output;
    QString status;
};

ConsoleEnd runToEnd(QtPlatform& platform, const std::string& command, const std::string& home)
{
    EnvGuard attended("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", std::nullopt);
    ConsoleEnd end;
    whenConsoleOpen([&end](EngineConsole* c) {
        if (c->engineRunning())
            return false;
        end.output = c->outputText();
        end.status = c->statusText();
        for (QPushButton* b : c->findChildren<QPushButton*>())
            if (b->text() == "Close")
                b->click();
        return true;
    });
    end.result = platform.runEngine(command, home);
    return end;
}

}  // namespace

class EngineProcessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1"); }
    void init() { ++testNumber; }
    void argumentsArriveLiterallyAndNothingElseRuns();
    void missingEngineIsReportedWithTheProgramAndTheHome();
    void engineOnThePathIsFoundAfterTheHome();
    void windowsEngineRunsThroughWineWithWindowsFolders();
    void wineTellsHowTheEngineEnded_data();
    void wineTellsHowTheEngineEnded();
    void outputIsShownAsAConsoleShowsIt();
    void theWindowSaysWhatItWaitsForUnderWine();
    void keystrokesReachTheEngine();
    void consoleShowsOutputAndExitStatusUntilTheUserCloses();
    void closingTheConsoleStopsTheEngine();
    void engineFolderLinksAFolderWithABlankWhereItLasts();
    void pathsReachTheEngineWithTheirOwnBytes();
    void consoleHeadsWithTheArgumentsAsReceived();
    void theUserIsToldWhyTheEngineDidNotStart_data();
    void theUserIsToldWhyTheEngineDidNotStart();
};

void EngineProcessTest::argumentsArriveLiterallyAndNothingElseRuns()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), kRecordingEngine);
    QtPlatform platform;
    const std::string command = "diamond /v:A;touch pwned1 /h:$(touch pwned2) /st:\"q\" /bx:'s' "
                                "/sc:a&&touch pwned3 /stb:`touch pwned4` /p:|x>pwned5  /n:1";
    const std::string before = currentDirectory();
    const EngineRunResult r = platform.runEngine(command, home.path());
    QVERIFY(r.started);
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(r.program, joinPath(home.path(), "diamond"));
    QCOMPARE(linesOf(joinPath(home.path(), "args.txt")),
             (std::vector<std::string>{"/v:A;touch", "pwned1", "/h:$(touch", "pwned2)", "/st:\"q\"", "/bx:'s'",
                                       "/sc:a&&touch", "pwned3", "/stb:`touch", "pwned4`", "/p:|x>pwned5", "/n:1"}));
    QCOMPARE(linesOf(joinPath(home.path(), "cwd.txt")), std::vector<std::string>{home.path()});
    for (const std::string& folder : {home.path(), before, std::string("/tmp")})
        for (const char* name : {"pwned", "pwned1", "pwned2", "pwned3", "pwned4", "pwned5", "x"})
            QVERIFY2(!fileExists(joinPath(folder, name)), (folder + "/" + name).c_str());
}

void EngineProcessTest::missingEngineIsReportedWithTheProgramAndTheHome()
{
    TempDir home;
    RecordingPlatform platform;
    const EngineRunResult r = platform.runEngine("diamv45 /v:A", home.path());
    QVERIFY(!r.started);
    QCOMPARE(r.program, std::string("diamv45"));

    QVERIFY(!startEngine(platform, home.path(), "diamv45 /v:A"));
    QCOMPARE(platform.messages.size(), size_t(1));
    QVERIFY(platform.messages[0].find("\"diamv45\"") != std::string::npos);
    QVERIFY(platform.messages[0].find(home.path()) != std::string::npos);

    // An empty command names nothing to start.
    QVERIFY(!platform.runEngine("  ", home.path()).started);
}

void EngineProcessTest::engineOnThePathIsFoundAfterTheHome()
{
    TempDir home, bin;
    writeScript(joinPath(bin.path(), "diamv40"), kRecordingEngine);
    PathGuard path(bin.path());
    QtPlatform platform;
    EngineRunResult r = platform.runEngine("diamv40 /n:2", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.program, joinPath(bin.path(), "diamv40"));
    QCOMPARE(linesOf(joinPath(home.path(), "args.txt")), std::vector<std::string>{"/n:2"});

    writeScript(joinPath(home.path(), "diamv40"), "echo home > which.txt\n");
    r = platform.runEngine("diamv40", home.path());
    QCOMPARE(r.program, joinPath(home.path(), "diamv40"));
    QCOMPARE(linesOf(joinPath(home.path(), "which.txt")), std::vector<std::string>{"home"});
}

void EngineProcessTest::windowsEngineRunsThroughWineWithWindowsFolders()
{
    TempDir home, bin, base;
    writeFileBytes(joinPath(home.path(), "DIAMV46.EXE"), "MZ");
    // A stand-in for wine that records what it was given and how it was set up.
    writeScript(joinPath(bin.path(), "wine"), "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > wine-args.txt\n"
                                              "printf '%s\\n' \"$WINEDEBUG\" \"$WINEDLLOVERRIDES\" > wine-env.txt\n");
    // The user's prefix maps Z: to the root, as wine makes it.
    const std::string prefix = base.makeDir("prefix");
    base.makeDir("prefix/dosdevices");
    ::symlink("/", joinPath(prefix, "dosdevices/z:").c_str());
    const std::string dat = base.makeDir("qlx/dat");
    const std::string stats = base.makeDir("qlx/\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA");
    PathGuard path(bin.path());
    EnvGuard winePrefix("WINEPREFIX", prefix);
    EnvGuard data("XDG_DATA_HOME", base.makeDir("data"));
    EnvGuard debug("WINEDEBUG", std::nullopt);
    EnvGuard overrides("WINEDLLOVERRIDES", std::string("mscoree="));
    QtPlatform platform;
    // A line built for a native engine: its folders are given in Windows form
    // (the one named in another script through a link with a plain name); a
    // value already in Windows form stays.
    const EngineRunResult r =
        platform.runEngine("diamv46 /p:" + dat + "/ /v:A /pw:" + stats + " /bx:C:\\BOX", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.program, joinPath(home.path(), "DIAMV46.EXE"));
    const auto args = linesOf(joinPath(home.path(), "wine-args.txt"));
    QCOMPARE(args.size(), size_t(5));
    QCOMPARE(args[0], joinPath(home.path(), "DIAMV46.EXE"));
    QCOMPARE(args[1], "/p:" + windowsForm(dat) + "\\");
    QCOMPARE(args[2], std::string("/v:A"));
    const std::string links = joinPath(base.path(), "data/runqlx/links");
    const std::string link = joinPath(links, shortLinkName(stats));
    QCOMPARE(args[3], "/pw:" + windowsForm(link));
    QCOMPARE(std::filesystem::read_symlink(link).string(), stats);
    QCOMPARE(args[4], std::string("/bx:C:\\BOX"));
    // Quiet, and without the crash debugger, on top of the user's own overrides.
    QCOMPARE(linesOf(joinPath(home.path(), "wine-env.txt")),
             (std::vector<std::string>{"-all,err+module", "mscoree=;winedbg.exe=d"}));
}

void EngineProcessTest::wineTellsHowTheEngineEnded_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("shown");
    QTest::newRow("crash") << QByteArray("echo playing\n"
                                         "echo 'wine: Unhandled page fault on write access to 0000000000000000 at "
                                         "address 0000000140001629 (thread 0188), starting debugger...' >&2\n"
                                         "exit 5\n")
                           << true << "The engine stopped abnormally.";
    QTest::newRow("not loaded") << QByteArray("echo '0024:err:module:import_dll Library QLX.dll (which is needed by "
                                              "L\"Z:\\\\qlx\\\\diamv46.exe\") not found' >&2\n"
                                              "exit 0\n")
                                << false << "Wine could not load the QLX engine";
    QTest::newRow("normal end") << QByteArray("echo playing\necho '0024:err:module:something' >&2\nexit 0\n") << true
                                << "The engine ended with exit status 0.";
}

void EngineProcessTest::wineTellsHowTheEngineEnded()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, started);
    QFETCH(QString, shown);
    TempDir home, bin;
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    writeScript(joinPath(bin.path(), "wine"), script.toStdString());
    PathGuard path(bin.path());
    RecordingPlatform platform;
    const ConsoleEnd end = runToEnd(platform, "diamv46 /v:A", home.path());
    const EngineRunResult& r = end.result;
    const QString& output = end.output;
    QCOMPARE(r.started, started);
    QVERIFY2(output.contains(shown), qPrintable(output));
    if (!started) {
        QVERIFY2(QString::fromStdString(r.problem).contains("import_dll Library QLX.dll"), r.problem.c_str());
        // Reported as not started, never as an exit status.
        QVERIFY(!output.contains("exit status"));
    }
}

void EngineProcessTest::outputIsShownAsAConsoleShowsIt()
{
    // A Windows engine prints in its console's code page; progress lines
    // return to the line's start; a native engine prints UTF-8.
    TempDir home, bin;
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    writeScript(joinPath(bin.path(), "wine"), "printf 'box \\311\\315\\273\\r\\n'\n"
                                              "printf 'Game 1\\rGame 2\\rGame 3\\r\\ndone\\n'\n");
    writeScript(joinPath(home.path(), "diamond"), "printf 'L\\305\\201\\303\\263d\\305\\272 1%%\\r100%%\\n'\n");
    PathGuard path(bin.path());
    for (const char* engine : {"diamv46", "diamond"}) {
        QtPlatform platform;
        const ConsoleEnd end = runToEnd(platform, engine, home.path());
        QVERIFY(end.result.started);
        const QString& output = end.output;
        if (std::string(engine) == "diamv46") {
            QVERIFY2(output.startsWith(QString::fromUtf8("box \u2554\u2550\u2557\nGame 3\ndone\n")),
                     qPrintable(output));
        } else {
            QVERIFY2(output.startsWith(QString::fromUtf8("100%\u017A 1%\n")), qPrintable(output));
        }
    }
}

void EngineProcessTest::theWindowSaysWhatItWaitsForUnderWine()
{
    TempDir home, bin, base;
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    // Wine's own notice on its error output is not yet the engine.
    writeScript(joinPath(bin.path(), "wine"), "echo \"wine: created the configuration directory '$WINEPREFIX'\" >&2\n"
                                              "sleep 1\necho ready\n");
    PathGuard path(bin.path());
    EnvGuard winePrefix("WINEPREFIX", joinPath(base.path(), "new prefix"));
    QString waiting, later;
    whenConsoleOpen([&](EngineConsole* c) {
        if (c->outputText().contains("configuration directory") && waiting.isEmpty())
            waiting = c->statusText();
        if (!c->outputText().contains("ready"))
            return false;
        later = c->statusText();
        return true;
    });
    QtPlatform platform;
    QVERIFY(platform.runEngine("diamv46", home.path()).started);
    QVERIFY2(waiting.startsWith(QString::fromUtf8("Preparing Wine\u2026")), qPrintable(waiting));
    QVERIFY2(waiting.contains("new prefix"), qPrintable(waiting));
    QVERIFY2(!later.contains("Preparing"), qPrintable(later));
}

void EngineProcessTest::keystrokesReachTheEngine()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), "echo 'Type a line:'\n"
                                                  "read line\n"
                                                  "echo \"got:$line\" > input.txt\n"
                                                  "echo 'Press any key for the next game...'\n"
                                                  "dd bs=1 count=1 2>/dev/null > key.txt\n");
    QtPlatform platform;
    whenConsoleOpen([](EngineConsole* c) {
        if (!c->outputText().contains("Press any key")) {
            if (c->outputText().contains("Type a line:") && !c->property("typed").toBool()) {
                auto* view = c->findChild<QPlainTextEdit*>();
                QTest::keyClicks(view, "hello x");
                QTest::keyClick(view, Qt::Key_Return);
                c->setProperty("typed", true);
            }
            return false;
        }
        QTest::keyClick(c->findChild<QPlainTextEdit*>(), Qt::Key_Q);
        return true;
    });
    const EngineRunResult r = platform.runEngine("diamond", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(linesOf(joinPath(home.path(), "input.txt")), std::vector<std::string>{"got:hello x"});
    QCOMPARE(readFileBytes(joinPath(home.path(), "key.txt")).value_or(""), std::string("q"));
}

void EngineProcessTest::consoleShowsOutputAndExitStatusUntilTheUserCloses()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), kRecordingEngine);
    qunsetenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE");
    QString output, status;
    bool stillOpenAfterEnd = false;
    whenConsoleOpen([&](EngineConsole* c) {
        if (c->engineRunning())
            return false;
        // The engine has ended: the window waits for the user.
        QTest::qWait(100);
        stillOpenAfterEnd = c->isVisible();
        output = c->outputText();
        status = c->statusText();
        for (QPushButton* b : c->findChildren<QPushButton*>())
            if (b->text() == "Close")
                b->click();
        return true;
    });
    QtPlatform platform;
    const EngineRunResult r = platform.runEngine("diamond /v:A", home.path());
    qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
    QVERIFY(r.started);
    QVERIFY(stillOpenAfterEnd);
    QVERIFY2(output.contains("engine output line"), qPrintable(output));
    QVERIFY2(output.contains("The engine ended with exit status 3."), qPrintable(output));
    QVERIFY2(status.startsWith("The engine ended with exit status 3."), qPrintable(status));
}

void EngineProcessTest::closingTheConsoleStopsTheEngine()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), "echo started\nexec sleep 30\n");
    whenConsoleOpen([](EngineConsole* c) {
        if (!c->outputText().contains("started"))
            return false;
        c->close();
        return true;
    });
    QtPlatform platform;
    const auto t0 = std::chrono::steady_clock::now();
    const EngineRunResult r = platform.runEngine("diamond", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.exitCode, -1);
    QVERIFY(std::chrono::steady_clock::now() - t0 < std::chrono::seconds(20));
}

void EngineProcessTest::engineFolderLinksAFolderWithABlankWhereItLasts()
{
    TempDir data, base, home;
    EnvGuard xdg("XDG_DATA_HOME", data.path());
    writeScript(joinPath(home.path(), "diamond"), "exit 0\n");
    const std::string folder = base.makeDir("QLX Stats");
    QtPlatform platform;
    const EngineFolder form = platform.engineFolder(folder, "diamond", home.path());
    QCOMPARE(form.separator, '/');
    QVERIFY(!hasBlank(form.path));
    QCOMPARE(form.path.rfind(data.path() + "/runqlx/links/QLX_Stats-", 0), size_t(0));
    QVERIFY(directoryExists(form.path));
    QCOMPARE(platform.engineFolder(joinPath(base.path(), "missing"), "diamond", home.path()).path, std::string());
    QVERIFY(!platform.engineIsWindowsProgram("diamond", home.path()));
}

void EngineProcessTest::pathsReachTheEngineWithTheirOwnBytes()
{
    // A home folder named in UTF-8 (accents, another script) and an
    // argument holding a byte that is not UTF-8 at all: each reaches the
    // engine, and its working folder, byte for byte.
    TempDir base;
    const std::string home = base.makeDir("ligu\xC3\xA9-\xE6\x9D\xB1\xE4\xBA\xAC");
    writeScript(joinPath(home, "diamond"), kRecordingEngine);
    QtPlatform platform;
    const std::string dat = "/p:" + home + "/\xC3\xA9quipes/";
    const std::string latin = "/v:\xC9TOILES";
    const EngineRunResult r = platform.runEngine("diamond " + dat + " " + latin, home);
    QVERIFY(r.started);
    QCOMPARE(r.program, joinPath(home, "diamond"));
    QCOMPARE(linesOf(joinPath(home, "args.txt")), (std::vector<std::string>{dat, latin}));
    QCOMPARE(linesOf(joinPath(home, "cwd.txt")), std::vector<std::string>{home});
}

void EngineProcessTest::consoleHeadsWithTheArgumentsAsReceived()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), "sleep 1\n");
    QString header;
    whenConsoleOpen([&](EngineConsole* c) {
        header = c->commandText();
        return true;
    });
    QtPlatform platform;
    QVERIFY(platform.runEngine("diamond /p:/My League/dat/ /v:A;B /n:1", home.path()).started);
    // Each argument as one word: the folder split at its blank shows as two.
    QCOMPARE(header, QString::fromStdString(joinPath(home.path(), "diamond") + " /p:/My League/dat/ '/v:A;B' /n:1"));
}

void EngineProcessTest::theUserIsToldWhyTheEngineDidNotStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Windows engine without wine")
        << "DIAMOND.EXE" << QByteArray("MZ") << 0644 << "DIAMOND.EXE is a Windows program; install wine to run it.";
    QTest::newRow("not executable") << "diamond" << QByteArray("#!/bin/sh\necho hi\n") << 0644
                                    << "cannot be started: it is not marked as executable.";
    QTest::newRow("missing interpreter") << "diamond" << QByteArray("#!/nowhere/qlxbasic -x\nPLAY\n") << 0755
                                         << "it is a script for /nowhere/qlxbasic, which is not installed.";
    QTest::newRow("not a program at all") << "diamond"
                                          << QByteArray("\x7f"
                                                        "ELF not really")
                                          << 0755 << "could not be started: ";
    QTest::newRow("nothing there") << "" << QByteArray() << 0 << "Could not find or start the QLX engine \"diamond\"";
}

void EngineProcessTest::theUserIsToldWhyTheEngineDidNotStart()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    TempDir home, bin;
    if (!file.isEmpty()) {
        const std::string path = joinPath(home.path(), file.toStdString());
        writeFileBytes(path, content.toStdString());
        ::chmod(path.c_str(), static_cast<mode_t>(mode));
    }
    PathGuard path(bin.path(), true);  // no wine anywhere
    RecordingPlatform platform;
    const EngineRunResult r = platform.runEngine("diamond /v:A", home.path());
    QVERIFY(!r.started);
    QVERIFY2(QString::fromStdString(r.problem).contains(expected), r.problem.c_str());
    QVERIFY(!startEngine(platform, home.path(), "diamond /v:A"));
    QCOMPARE(platform.messages.size(), size_t(1));
    QCOMPARE(platform.messages[0], r.problem);
}

QTEST_MAIN(EngineProcessTest)
#include "engineprocess_test.moc"
