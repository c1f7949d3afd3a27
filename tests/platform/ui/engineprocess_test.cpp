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
#include <functional>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/qtplatform.h"
#include "platform/blankfreepath.h"
#include "run/runflow.h"
#include "platform/qtengineconsole.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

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

// Calls `step` with the console once it is open (and again while it returns false).
void whenConsoleOpen(std::function<bool(EngineConsole*)> step)
{
    QTimer::singleShot(20, [step] {
        EngineConsole* c = openConsole();
        if (!c || !step(c))
            whenConsoleOpen(step);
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

}  // namespace

class EngineProcessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1"); }
    void argumentsArriveLiterallyAndNothingElseRuns();
    void missingEngineIsReportedWithTheProgramAndTheHome();
    void engineOnThePathIsFoundAfterTheHome();
    void windowsEngineRunsThroughWineWithWindowsFolders();
    void keystrokesReachTheEngine();
    void consoleShowsOutputAndExitStatusUntilTheUserCloses();
    void closingTheConsoleStopsTheEngine();
    void blankFreePathLinksAFolderWithABlank();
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
    TempDir home, bin;
    writeFileBytes(joinPath(home.path(), "DIAMV46.EXE"), "MZ");
    // Stand-ins for wine (records what it was given) and winepath (maps / to Z:\).
    writeScript(joinPath(bin.path(), "wine"), "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > wine-args.txt\n");
    writeScript(joinPath(bin.path(), "winepath"),
                "for a in \"$@\"; do last=$a; done\n"
                "mark=; [ \"$1\" = \"-s\" ] && mark='~S'\n"
                "printf 'Z:%s%s\\n' \"$(printf '%s' \"$last\" | tr / '\\\\\\\\')\" \"$mark\"\n");
    PathGuard path(bin.path());
    QtPlatform platform;
    const EngineRunResult r = platform.runEngine("diamv46 /p:/qlx/dat/ /v:A /pw:/stats", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.program, joinPath(home.path(), "DIAMV46.EXE"));
    QCOMPARE(linesOf(joinPath(home.path(), "wine-args.txt")),
             (std::vector<std::string>{joinPath(home.path(), "DIAMV46.EXE"), "/p:Z:\\qlx\\dat\\", "/v:A",
                                       "/pw:Z:\\stats~S"}));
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

void EngineProcessTest::blankFreePathLinksAFolderWithABlank()
{
    TempDir cache, base;
    const QByteArray old = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache.path()));
    const std::string folder = base.makeDir("QLX Stats");
    QtPlatform platform;
    const std::string link = platform.blankFreePath(folder);
    qputenv("XDG_CACHE_HOME", old);
    QVERIFY(!hasBlank(link));
    QCOMPARE(link.rfind(cache.path() + "/runqlx/short/QLX_Stats-", 0), size_t(0));
    QVERIFY(directoryExists(link));
    QCOMPARE(platform.blankFreePath(joinPath(base.path(), "missing")), std::string());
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
    QTest::newRow("not a program at all")
        << "diamond" << QByteArray("\x7f" "ELF not really") << 0755 << "could not be started: ";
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
