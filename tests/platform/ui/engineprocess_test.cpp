// The real process layer: the engine started without a shell in its console,
// arguments arriving literally, lookup on PATH and through wine, keystrokes
// passed on, the exit status shown, and an engine that cannot be started.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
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
#include "platform/qtconsoleprocess.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "run/runflow.h"
#include "testsupport/peimage.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"
#include "testsupport/windowsform.h"

using namespace runqlx;
using runqlx::testing::windowsForm;

namespace {

// A missing or unreadable file reads as empty text instead of failing, so a comparison against the
// expected lines fails with a readable diff rather than stopping the test.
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
    // Every message-box text in the order shown; tests compare its size with 1 to prove that one
    // failure gives exactly one report.
    std::vector<std::string> messages;
    // Ignores the icon and title and records only the text, so no modal box ever waits for a click
    // during a test.
    void showMessage(const std::string& text, MessageIcon, const std::string&) override { messages.push_back(text); }
};

// Returns the first visible EngineConsole among the top-level widgets, or nullptr while none has
// opened yet, which whenConsoleOpen treats as "try again later".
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
    // -1 stands for the running test; the number is fixed on the first call and passed to every
    // retry, so a step keeps belonging to the test that asked for it.
    if (test < 0)
        test = testNumber;
    // The single shot fires only while the Qt event loop runs, which happens while runEngine waits
    // on the console; that is why a step must be scheduled before runEngine is called.
    QTimer::singleShot(20, [step, test] {
        // A step left over from an earlier test stops here: scheduled under test 4, it finds
        // testNumber at 5 and returns without touching the new test's console.
        if (test != testNumber)
            return;
        EngineConsole* c = openConsole();
        // No console yet, or a step that returns false, re-arms a fresh 20 ms timer, so each step
        // is retried by polling rather than by recursion on the stack.
        if (!c || !step(c))
            whenConsoleOpen(step, test);
    });
}

// Changes PATH for one scope and restores it on destruction, so a folder of fake programs is
// searched first, or alone.
class PathGuard {
public:
    explicit PathGuard(const std::string& prepend, bool only = false) : old_(qgetenv("PATH"))
    {
        // With prepend "/tmp/b" and an old PATH of "/usr/bin" this gives "/tmp/b:/usr/bin"; with
        // only set it gives "/tmp/b", so nothing outside that folder can be found.
        qputenv("PATH", QByteArray::fromStdString(prepend) + (only ? QByteArray() : ":" + old_));
    }
    // Puts back the value read at construction, even when the test ends early on a failed check.
    ~PathGuard() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};

// Sets (or with nothing, removes) an environment variable for one test.
class EnvGuard {
public:
    // Records whether the variable was set at all, apart from its value, so that the destructor
    // can tell an unset variable from an empty one.
    EnvGuard(const char* name, const std::optional<std::string>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        // std::nullopt removes the variable instead of setting it empty, as with the console's
        // autoclose switch, whose mere presence is what matters.
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }
    // Restores the earlier state: the old value if there was one, otherwise removes the variable
    // again.
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; every caller here passes a
    // string literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A run to its end: what the console showed when the engine had ended, its
// status line, and the run's result (the window closed with its button).
struct ConsoleEnd {
    // What platform.runEngine returned once the Close button had ended the run.
    EngineRunResult result;
    // The console's full text, read after the engine ended but before the window closed.
    QString output;
    QString status;
};

// Runs a command with the console left open after the engine ends, reads its text and status, then
// clicks Close so that runEngine can return with the result.
ConsoleEnd runToEnd(QtPlatform& platform, const std::string& command, const std::string& home)
{
    // Without this variable the console waits for the user after the engine ends, which gives the
    // step time to read it; the guard restores the "1" from initTestCase when the function
    // returns.
    EnvGuard attended("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", std::nullopt);
    ConsoleEnd end;
    // The step fills end before its Close click lets runEngine return, so all three fields are set
    // by the time end is returned.
    whenConsoleOpen([&end](EngineConsole* c) {
        // Keeps polling until the engine has ended, so the output already carries the closing
        // status line.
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

// Each private slot is one Qt test, run in declaration order; initTestCase runs once, init before
// every test, and a slot ending in _data supplies the rows that QFETCH reads in the slot of the
// same name.
class EngineProcessTest : public QObject {
    Q_OBJECT
private slots:
    // Consoles close by themselves once their engine ends, so a test that only checks files does
    // not hang; tests that must read the window remove this for their own run.
    void initTestCase() { qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1"); }
    // Counting up before each test is what makes steps scheduled by an earlier test drop out in
    // whenConsoleOpen.
    void init() { ++testNumber; }
    void argumentsArriveLiterallyAndNothingElseRuns();
    void missingEngineIsReportedWithTheProgramAndTheHome();
    void engineOnThePathIsFoundAfterTheHome();
    void windowsEngineRunsThroughWineWithWindowsFolders();
    void aWindowsEngineRunsFromAPlainFormOfAHomeInAnotherScript();
    void wineTellsHowTheEngineEnded_data();
    void wineTellsHowTheEngineEnded();
    void outputIsShownAsATerminalShowsIt_data();
    void outputIsShownAsATerminalShowsIt();
    void aWindowsEngineIsReadAsWinesConsoleWritesIt();
    void theWindowSaysWhatItWaitsForUnderWine();
    void keystrokesReachTheEngine();
    void everyKeyReachesTheEngineAsATerminalSendsIt();
    void whileWinePreparesTheMainWindowAnswersAndNoKeyIsSent();
    void stopAsksTheEngineToEndThenEndsIt();
    void keysAnEngineDoesNotReadAreHeldThenRefused();
    void consoleShowsOutputAndExitStatusUntilTheUserCloses();
    void theConsolesTextAndControlsReachAssistiveTechnology();
    void closingTheConsoleStopsTheEngine();
    void engineFolderLinksAFolderWithABlankWhereItLasts();
    void pathsReachTheEngineWithTheirOwnBytes();
    void consoleHeadsWithTheArgumentsAsReceived();
    void theUserIsToldWhyTheEngineDidNotStart_data();
    void theUserIsToldWhyTheEngineDidNotStart();
};

// The line is split only at blanks and each word reaches the engine as is, with no shell in
// between: if one ran, the ;, $(), &&, backticks, | and > would create pwned files.
void EngineProcessTest::argumentsArriveLiterallyAndNothingElseRuns()
{
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), kRecordingEngine);
    QtPlatform platform;
    // The double blank before /n:1 gives no empty word, and quotes stay literal characters:
    // /st:"q" arrives with its quotes, unlike the shell-like splitting used for editors.
    const std::string command = "diamond /v:A;touch pwned1 /h:$(touch pwned2) /st:\"q\" /bx:'s' "
                                "/sc:a&&touch pwned3 /stb:`touch pwned4` /p:|x>pwned5  /n:1";
    // Taken before the run so that the check below also covers the folder the test was started
    // from.
    const std::string before = currentDirectory();
    const EngineRunResult r = platform.runEngine(command, home.path());
    QVERIFY(r.started);
    // The script's exit 3 comes back as exitCode, so the platform passes on the engine's status
    // rather than its own.
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(r.program, joinPath(home.path(), "diamond"));
    QCOMPARE(linesOf(joinPath(home.path(), "args.txt")),
             (std::vector<std::string>{"/v:A;touch", "pwned1", "/h:$(touch", "pwned2)", "/st:\"q\"", "/bx:'s'",
                                       "/sc:a&&touch", "pwned3", "/stb:`touch", "pwned4`", "/p:|x>pwned5", "/n:1"}));
    // cwd.txt proves the engine runs in the home folder, the same folder in which args.txt was
    // found.
    QCOMPARE(linesOf(joinPath(home.path(), "cwd.txt")), std::vector<std::string>{home.path()});
    // Checks home, the starting folder and /tmp for every file the embedded commands would make;
    // "x" is included because |x>pwned5 would have run x.
    for (const std::string& folder : {home.path(), before, std::string("/tmp")})
        for (const char* name : {"pwned", "pwned1", "pwned2", "pwned3", "pwned4", "pwned5", "x"})
            QVERIFY2(!fileExists(joinPath(folder, name)), (folder + "/" + name).c_str());
}

// When nothing by that name exists, program is the word exactly as typed, and the message names it
// in quotes together with the home that was searched.
void EngineProcessTest::missingEngineIsReportedWithTheProgramAndTheHome()
{
    TempDir home;
    RecordingPlatform platform;
    const EngineRunResult r = platform.runEngine("diamv45 /v:A", home.path());
    QVERIFY(!r.started);
    QCOMPARE(r.program, std::string("diamv45"));

    // startEngine reports through the platform's showMessage, which RecordingPlatform captures, so
    // its single message can be checked for both names.
    QVERIFY(!startEngine(platform, home.path(), "diamv45 /v:A"));
    QCOMPARE(platform.messages.size(), size_t(1));
    QVERIFY(platform.messages[0].find("\"diamv45\"") != std::string::npos);
    QVERIFY(platform.messages[0].find(home.path()) != std::string::npos);

    // An empty command names nothing to start.
    QVERIFY(!platform.runEngine("  ", home.path()).started);
}

// First the engine exists only in a PATH folder and is found there; then a copy in home is found
// instead, so the home folder is searched before PATH.
void EngineProcessTest::engineOnThePathIsFoundAfterTheHome()
{
    TempDir home, bin;
    writeScript(joinPath(bin.path(), "diamv40"), kRecordingEngine);
    PathGuard path(bin.path());
    QtPlatform platform;
    EngineRunResult r = platform.runEngine("diamv40 /n:2", home.path());
    QVERIFY(r.started);
    QCOMPARE(r.program, joinPath(bin.path(), "diamv40"));
    // args.txt lands in home although the program lives in bin: the working folder is the home
    // folder wherever the program was found.
    QCOMPARE(linesOf(joinPath(home.path(), "args.txt")), std::vector<std::string>{"/n:2"});

    // The PATH copy stays in place; only the lookup order can explain which.txt reading "home".
    writeScript(joinPath(home.path(), "diamv40"), "echo home > which.txt\n");
    r = platform.runEngine("diamv40", home.path());
    QCOMPARE(r.program, joinPath(home.path(), "diamv40"));
    QCOMPARE(linesOf(joinPath(home.path(), "which.txt")), std::vector<std::string>{"home"});
}

// The command says diamv46 but only DIAMV46.EXE, starting with "MZ", exists; it must run through
// the wine script on PATH, with its folder arguments rewritten for Windows and wine's environment
// set.
void EngineProcessTest::windowsEngineRunsThroughWineWithWindowsFolders()
{
    TempDir home, bin, base;
    writeFileBytes(joinPath(home.path(), "DIAMV46.EXE"), "MZ");
    // A stand-in for wine that records what it was given and how it was set up.
    writeScript(joinPath(bin.path(), "wine"), "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > wine-args.txt\n"
                                              "printf '%s\\n' \"$WINEDEBUG\" \"$WINEDLLOVERRIDES\" > wine-env.txt\n");
    // The user's prefix maps Z: to the root, as wine makes it.
    const std::string prefix = base.makeDir("prefix");
    // dosdevices/z: pointing at "/" is how wine maps Z: to the root, and windowsForm builds the
    // expected Z: paths from the same prefix.
    base.makeDir("prefix/dosdevices");
    ::symlink("/", joinPath(prefix, "dosdevices/z:").c_str());
    const std::string dat = base.makeDir("qlx/dat");
    // A folder whose name is not plain ASCII; the run must reach it through a link with a plain
    // name under XDG_DATA_HOME.
    const std::string stats = base.makeDir("qlx/\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA");
    PathGuard path(bin.path());
    EnvGuard winePrefix("WINEPREFIX", prefix);
    // Decides where the links are made: the data/runqlx/links folder checked below.
    EnvGuard data("XDG_DATA_HOME", base.makeDir("data"));
    // Left unset so that the value the wine script records can only come from the platform.
    EnvGuard debug("WINEDEBUG", std::nullopt);
    // A user override set beforehand, so the check can see the platform append its own entry after
    // it, separated by ";".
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
    // Five words: the program first, which is how wine is told what to run, then the engine's four
    // arguments.
    QCOMPARE(args.size(), size_t(5));
    QCOMPARE(args[0], joinPath(home.path(), "DIAMV46.EXE"));
    // "/p:" + dat + "/" becomes the Windows form of dat followed by a backslash, so the trailing
    // separator is turned too.
    QCOMPARE(args[1], "/p:" + windowsForm(dat) + "\\");
    QCOMPARE(args[2], std::string("/v:A"));
    const std::string links = joinPath(base.path(), "data/runqlx/links");
    const std::string link = joinPath(links, shortLinkName(stats));
    // The non-ASCII folder is passed as the Windows form of its link, and read_symlink proves the
    // link leads back to the real folder.
    QCOMPARE(args[3], "/pw:" + windowsForm(link));
    QCOMPARE(std::filesystem::read_symlink(link).string(), stats);
    // A value already in Windows form, C:\BOX, passes untouched.
    QCOMPARE(args[4], std::string("/bx:C:\\BOX"));
    // Quiet, and without the crash debugger, on top of the user's own overrides.
    QCOMPARE(linesOf(joinPath(home.path(), "wine-env.txt")),
             (std::vector<std::string>{"-all,err+module", "mscoree=;winedbg.exe=d"}));
    // Its command files are written in its code page; a native engine's as they are.
    const std::string accented = "\xC3\x89t\xC3\xA9";
    // For a Windows engine the text is converted to its code page: the five input bytes come out
    // as three, one byte per character.
    QCOMPARE(platform.engineFileText(accented, "diamv46", home.path()), std::string("\xC9t\xE9"));
    writeScript(joinPath(home.path(), "diamond"), "exit 0\n");
    // For a native engine found in the same home, the same text is returned unchanged.
    QCOMPARE(platform.engineFileText(accented, "diamond", home.path()), accented);
}

// Runs a Windows engine from a plain home and from one with a non-ASCII name, checking which name
// wine is given for the program and the working folder, and that stale links are cleared.
void EngineProcessTest::aWindowsEngineRunsFromAPlainFormOfAHomeInAnotherScript()
{
    // Its working folder and its program are named through a link with a
    // plain name (PWD names the link, which wine keeps as the Windows working
    // folder); the locale is the neutral UTF-8 one. A plain home stays as it is.
    TempDir base, bin;
    writeScript(joinPath(bin.path(), "wine"),
                "printf '%s\\n' \"$1\" \"$PWD\" \"$(pwd -P)\" \"$LC_ALL\" > wine-run.txt\n");
    const std::string prefix = base.makeDir("prefix");
    base.makeDir("prefix/dosdevices");
    ::symlink("/", joinPath(prefix, "dosdevices/z:").c_str());
    PathGuard path(bin.path());
    EnvGuard winePrefix("WINEPREFIX", prefix);
    EnvGuard data("XDG_DATA_HOME", base.makeDir("data"));
    const std::string links = joinPath(base.path(), "data/runqlx/links");
    const std::string foreign = base.makeDir("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA liga/home");
    const std::string plain = base.makeDir("plain home");
    // A link of a folder that has gone since an earlier run goes at this one.
    std::filesystem::create_directories(links);
    // A link whose target base/gone was never made, like one left by a folder that has since gone.
    const std::string stale = joinPath(links, shortLinkName(joinPath(base.path(), "gone")));
    ::symlink(joinPath(base.path(), "gone").c_str(), stale.c_str());
    for (const std::string& home : {plain, foreign}) {
        writeFileBytes(joinPath(home, "DIAMV46.EXE"), "MZ");
        // A fresh platform per home so nothing from the first run carries over into the second.
        QtPlatform platform;
        QVERIFY(platform.runEngine("diamv46 /v:A", home).started);
        // The foreign home is shown through its link; the plain one is used as is.
        const std::string shown = home == foreign ? joinPath(links, shortLinkName(home)) : home;
        // PWD names the link while pwd -P resolves to the real home, so the engine runs in the
        // right folder under a plain name; LC_ALL is forced to C.UTF-8.
        QCOMPARE(linesOf(joinPath(home, "wine-run.txt")),
                 (std::vector<std::string>{joinPath(shown, "DIAMV46.EXE"), shown, home, "C.UTF-8"}));
        // Checked after each run, so the stale link is already gone after the plain run, which
        // makes no link of its own.
        QVERIFY(!std::filesystem::is_symlink(stale));
    }
    // After the loop only the foreign home has a link, pointing at the real folder.
    QCOMPARE(std::filesystem::read_symlink(joinPath(links, shortLinkName(foreign))).string(), foreign);
    QVERIFY(!std::filesystem::exists(joinPath(links, shortLinkName(plain))));
}

// Three wine outputs: a crash notice with exit 5 still counts as started but is called abnormal; a
// missing-library import_dll notice means the engine never loaded; any other err:module line with
// exit 0 is a normal end.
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
    // Only the specific missing-library notice marks the run as not started; any other error line
    // from wine leaves it a normal end.
    QTest::newRow("normal end") << QByteArray("echo playing\necho '0024:err:module:something' >&2\nexit 0\n") << true
                                << "The engine ended with exit status 0.";
}

// Uses the lower-case diamv46.exe and a RecordingPlatform, so a failure report is recorded instead
// of opening a message box.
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
    // For the not-loaded row the problem carries wine's own line, and the console never claims an
    // exit status for an engine that did not start.
    if (!started) {
        QVERIFY2(QString::fromStdString(r.problem).contains("import_dll Library QLX.dll"), r.problem.c_str());
        // Reported as not started, never as an exit status.
        QVERIFY(!output.contains("exit status"));
    }
}

// Each row is a script and the text the console must begin with; the console acts like a terminal,
// not a log of raw bytes.
void EngineProcessTest::outputIsShownAsATerminalShowsIt_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("shown");
    // Each \r goes back to the line's start and later text overwrites: "Game 2" covers only part
    // of "Game 1 of 9", then "Game 3 of 9" covers it all and \r\n ends the line.
    QTest::newRow("progress lines overwrite themselves")
        << QByteArray("printf 'Game 1 of 9\\rGame 2\\rGame 3 of 9\\r\\ndone\\n'\n") << "Game 3 of 9\ndone\n";
    // The text after \r overwrites whole characters, not bytes, so no multi-byte character is cut;
    // a line that is not valid UTF-8 still shows one character per byte.
    QTest::newRow("UTF-8, and a byte that is not read as 1252")
        << QByteArray("printf 'L\\305\\201\\303\\263d\\305\\272 1%%\\r100%%\\n\\311t\\351\\n'\n")
        << QString::fromUtf8("100%\u017A 1%\n\u00C9t\u00E9\n");
    // A character-set choice, colour codes and a title ended by BEL are all taken out, leaving
    // only the plain words.
    QTest::newRow("a character set chosen, colours, a title")
        << QByteArray("printf '\\033(Bplain \\033[1;31mred\\033[0m\\033]0;title\\007 end\\n'\n") << "plain red end\n";
    // Two rows up, back to the start, "ONE" over "one", two rows down: the three lines stay and
    // only the first one changes.
    QTest::newRow("the cursor moved up a row and back")
        << QByteArray("printf 'one\\ntwo\\nthree\\033[2A\\rONE\\033[2B\\r\\n'\n") << "ONE\ntwo\nthree\n";
    // The 0.2 s pause splits the sequence across two reads; the parser must hold the unfinished
    // part, or "[31m" would show as text.
    QTest::newRow("an escape sequence cut between two writes")
        << QByteArray("printf 'a\\033['; sleep 0.2; printf '31mb\\033[0m\\n'\n") << "ab\n";
    // Error output is read on the same stream as normal output, so the lines keep the order in
    // which they were written.
    QTest::newRow("errors in order with the output")
        << QByteArray("echo one; echo two >&2; echo three\n") << "one\ntwo\nthree\n";
    // An OSC title left unfinished at exit is dropped, and the line still ends before the blank
    // line and the closing status.
    QTest::newRow("ended inside an escape sequence: the end is still told")
        << QByteArray("printf 'Game 3\\033]0;cut'\n") << "Game 3\n\nThe engine ended with exit status 0.";
}

// The end message always follows the engine's text after one blank line, which the check on
// endsWith relies on.
void EngineProcessTest::outputIsShownAsATerminalShowsIt()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, shown);
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"), script.toStdString());
    QtPlatform platform;
    const ConsoleEnd end = runToEnd(platform, "diamond", home.path());
    QVERIFY(end.result.started);
    QVERIFY2(end.output.startsWith(shown), qPrintable(end.output));
    QVERIFY2(end.output.endsWith("\n\nThe engine ended with exit status 0."), qPrintable(end.output));
}

// Feeds the same wine console output to two engine files that differ only in their imports and
// checks that the console reads the bytes differently for each.
void EngineProcessTest::aWindowsEngineIsReadAsWinesConsoleWritesIt()
{
    // Wine's console writes UTF-8 with its own escapes; what an engine with
    // wine's C runtime writes through printf arrives a byte a character
    // (U+00C9 for the byte 0xC9), and is read in the console's code page 437.
    // An engine with a runtime of its own has its text converted by wine.
    TempDir home, bin;
    writeScript(joinPath(bin.path(), "wine"),
                "printf '\\033[?25lbox \\303\\211\\303\\215\\302\\273\\033[K\\033[1C\\342\\225\\224 "
                "\\303\\251\\r\\r\\n\\033[?25h'\n");
    PathGuard path(bin.path());
    // imports lists the DLLs written into the engine file; shown is the text the console must
    // start with.
    struct Case {
        std::vector<std::string> imports;
        QString shown;
    };
    const Case cases[] = {
        // An accented letter the console API wrote is read so too: the one
        // character cannot tell which way it came.
        {{"KERNEL32.dll", "msvcrt.dll"}, QString::fromUtf8("box \u2554\u2550\u2557 \u2554 \u0398\n")},
        {{"KERNEL32.dll"}, QString::fromUtf8("box \u00C9\u00CD\u00BB \u2554 \u00E9\n")},
    };
    for (const Case& c : cases) {
        // Rewrites the engine file for each case, and a fresh platform decides again how to read
        // its output.
        writeFileBytes(joinPath(home.path(), "diamv46.exe"), peImageImporting(3, c.imports));
        QtPlatform platform;
        const ConsoleEnd end = runToEnd(platform, "diamv46", home.path());
        QVERIFY(end.result.started);
        QVERIFY2(end.output.startsWith(c.shown), qPrintable(end.output));
    }
}

// Wine's notice about creating its configuration folder arrives on error output before the engine;
// while it shows, the status says Wine is being prepared and names the prefix, and once "ready" is
// printed it no longer does.
void EngineProcessTest::theWindowSaysWhatItWaitsForUnderWine()
{
    TempDir home, bin, base;
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    // Wine's own notice on its error output is not yet the engine.
    writeScript(joinPath(bin.path(), "wine"), "echo \"wine: created the configuration directory '$WINEPREFIX'\" >&2\n"
                                              "sleep 1\necho ready\n");
    PathGuard path(bin.path());
    // A prefix with a blank in its name, which the status must quote in full.
    EnvGuard winePrefix("WINEPREFIX", joinPath(base.path(), "new prefix"));
    QString waiting, later;
    whenConsoleOpen([&](EngineConsole* c) {
        // Captured only the first time the notice shows, since the step runs again every 20 ms
        // until "ready" appears.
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

// A typed line with Return reaches the engine's read as one line, and a single key then reaches dd
// as one byte: Key_Q without a modifier arrives as "q".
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
            // The "typed" property set on the console itself stops the line from being typed again
            // on the following polls.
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

// Ten keys must reach the engine as the bytes a terminal sends, with Escape doubled for wine.
void EngineProcessTest::everyKeyReachesTheEngineAsATerminalSendsIt()
{
    // A native engine gets what a terminal sends; wine's console gets Esc
    // as ESC ESC (a bare ESC it would hold as the start of a sequence).
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{Qt::Key_A, Qt::NoModifier},        {Qt::Key_Escape, Qt::NoModifier},
                        {Qt::Key_F1, Qt::NoModifier},       {Qt::Key_F12, Qt::NoModifier},
                        {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_Home, Qt::NoModifier},
                        {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
                        {Qt::Key_Insert, Qt::NoModifier},   {Qt::Key_X, Qt::AltModifier}};
    // In order: a, Escape, F1, F12, Up, Home, Page Down, Delete, Insert, and Alt+X as ESC followed
    // by x.
    const std::string sent = "a\x1b\x1bOP\x1b[24~\x1b[A\x1b[H\x1b[6~\x1b[3~\x1b[2~\x1bx";
    TempDir home, bin;
    // Reads as many bytes as the keys make, as they come, and keeps them.
    const std::string reader = "stty raw -echo; echo 'Press any key'; dd bs=1 count=$1 of=keys.bin 2>/dev/null\n";
    writeScript(joinPath(home.path(), "diamond"), reader);
    writeScript(joinPath(bin.path(), "wine"), "shift; " + reader);
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    PathGuard path(bin.path());
    for (const bool wine : {false, true}) {
        // Wine gets a second ESC after the first: "a" ESC ESC then the rest from F1 on, one byte
        // longer than the native string.
        const std::string expected = wine ? "a\x1b\x1b" + sent.substr(2) : sent;
        whenConsoleOpen([&keys](EngineConsole* c) {
            if (!c->outputText().contains("Press any key"))
                return false;
            for (const Key& k : keys)
                QTest::keyClick(c->findChild<QPlainTextEdit*>(), k.key, k.modifiers);
            return true;
        });
        QtPlatform platform;
        // The byte count goes on the command line so each reader knows when to stop.
        const std::string command = std::string(wine ? "diamv46 " : "diamond ") + std::to_string(expected.size());
        QVERIFY(platform.runEngine(command, home.path()).started);
        QCOMPARE(readFileBytes(joinPath(home.path(), "keys.bin")).value_or(""), expected);
    }
}

// While wine prepares, the console is not modal: a key typed then is dropped and the status says
// so, a second run is refused, and once the engine starts the console becomes the active modal
// window.
void EngineProcessTest::whileWinePreparesTheMainWindowAnswersAndNoKeyIsSent()
{
    TempDir home, bin;
    writeFileBytes(joinPath(home.path(), "diamv46.exe"), "MZ");
    // Wine's notice, a while of preparing, then the engine asks for a key.
    writeScript(joinPath(bin.path(), "wine"), "echo \"wine: created the configuration directory '/x'\" >&2\n"
                                              "sleep 1\necho 'Press any key'\n"
                                              "stty raw -echo; dd bs=1 count=1 of=key.txt 2>/dev/null\n");
    PathGuard path(bin.path());
    QWidget mainWindow;
    mainWindow.show();
    // The platform gets the main window so modality can be judged against a real parent.
    QtPlatform platform(&mainWindow);
    bool modalWhilePreparing = true, modalOnceStarted = false;
    QString toldWhilePreparing;
    EngineRunResult second;
    whenConsoleOpen([&](EngineConsole* c) {
        auto* view = c->findChild<QPlainTextEdit*>();
        if (c->waitingForStart()) {
            if (!c->outputText().contains("configuration directory") || !toldWhilePreparing.isEmpty())
                return false;
            // Records whether anything blocked the main window while the engine had not yet
            // started.
            modalWhilePreparing = c->isModal() || QApplication::activeModalWidget() != nullptr;
            QTest::keyClick(view, Qt::Key_X);
            toldWhilePreparing = c->statusText();
            // The menus answer meanwhile; a second run waits its turn.
            second = platform.runEngine("diamv46", home.path());
            return false;
        }
        if (!c->outputText().contains("Press any key"))
            return false;
        // Once the engine is under way the console must be modal and the active modal widget.
        modalOnceStarted = c->isModal() && QApplication::activeModalWidget() == c;
        QTest::keyClick(view, Qt::Key_Q);
        return true;
    });
    QVERIFY(platform.runEngine("diamv46", home.path()).started);
    QVERIFY(!modalWhilePreparing);
    QVERIFY2(toldWhilePreparing.contains("keys typed now are not sent"), qPrintable(toldWhilePreparing));
    QVERIFY(!second.started);
    QVERIFY2(second.problem.find("already under way") != std::string::npos, second.problem.c_str());
    QVERIFY(modalOnceStarted);
    // key.txt holding only "q" proves the X typed during preparation never reached the engine.
    QCOMPARE(readFileBytes(joinPath(home.path(), "key.txt")).value_or(""), std::string("q"));
}

// Stop first sends a request to end; an engine that traps it ends at once with its own message,
// one that ignores it is ended after kStopWaitMs.
void EngineProcessTest::stopAsksTheEngineToEndThenEndsIt()
{
    // One engine ends when asked; one does not, and is ended after the wait.
    TempDir home;
    struct Case {
        const char* script;
        bool forced;
    };
    const Case cases[] = {
        {"trap 'echo asked > term.txt; exit 7' TERM\necho started\nwhile :; do sleep 0.05; done\n", false},
        {"trap '' TERM\necho started\nwhile :; do sleep 0.05; done\n", true},
    };
    for (const Case& c : cases) {
        writeScript(joinPath(home.path(), "diamond"), c.script);
        // Clears term.txt left by the earlier case, so only this case's trap can write it.
        std::remove(joinPath(home.path(), "term.txt").c_str());
        QStringList said;
        QString output;
        // Keeps the console open after the engine ends, so its final text can be read before
        // accept closes it.
        EnvGuard attended("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", std::nullopt);
        whenConsoleOpen([&](EngineConsole* c) {
            // The first poll clicks Stop Engine once output has begun; the later polls collect
            // each new status, catching the passing "asked to end" text.
            if (said.isEmpty()) {
                if (!c->outputText().contains("started"))
                    return false;
                for (QPushButton* b : c->findChildren<QPushButton*>())
                    if (b->text() == "Stop Engine")
                        b->click();
                said << c->statusText();
                return false;
            }
            if (said.last() != c->statusText())
                said << c->statusText();
            if (c->engineRunning())
                return false;
            output = c->outputText();
            c->accept();
            return true;
        });
        QtPlatform platform;
        const auto t0 = std::chrono::steady_clock::now();
        QVERIFY(platform.runEngine("diamond", home.path()).started);
        const auto took = std::chrono::steady_clock::now() - t0;
        QVERIFY2(said.join('|').contains("The engine was asked to end."), qPrintable(said.join('|')));
        if (c.forced) {
            QVERIFY2(output.endsWith("The engine did not end when asked, and was stopped."), qPrintable(output));
            // The forced case can only end after the full wait; the polite case ends before it.
            QVERIFY(took >= std::chrono::milliseconds(ConsoleProcess::kStopWaitMs));
        } else {
            QVERIFY2(output.endsWith("The engine was stopped."), qPrintable(output));
            QCOMPARE(readFileBytes(joinPath(home.path(), "term.txt")).value_or(""), std::string("asked\n"));
            QVERIFY(took < std::chrono::milliseconds(ConsoleProcess::kStopWaitMs));
        }
    }
}

// Uses ConsoleProcess directly, with no window: keys beyond what the terminal takes are held up to
// kMaxHeldKeys, and a send that would go past that is refused.
void EngineProcessTest::keysAnEngineDoesNotReadAreHeldThenRefused()
{
    // An engine that reads nothing: the terminal fills, then the keys wait,
    // then a key beyond what is held is refused (the window says so).
    TempDir home;
    writeScript(joinPath(home.path(), "prog"), "stty raw -echo; sleep 30\n");
    ConsoleLaunch how;
    how.program = joinPath(home.path(), "prog");
    how.workingFolder = home.path();
    ConsoleProcess process(how);
    // Set through the keysHeld signal, which must have reported held keys at least once.
    qulonglong held = 0;
    connect(&process, &ConsoleProcess::keysHeld, [&held](qulonglong n) { held = n; });
    process.start();
    QTRY_VERIFY(process.programStarted());
    QTest::qWait(300);
    const std::string chunk(1024, 'k');
    int accepted = 0;
    // Sends 1024-byte chunks until one is refused; the cap of 1000 keeps the loop bounded.
    while (process.send(chunk) && accepted < 1000)
        ++accepted;
    QVERIFY(held > 0);
    QVERIFY(process.heldKeys() <= ConsoleProcess::kMaxHeldKeys);
    // The refusal comes exactly when the next chunk would not fit: held keys are at most the
    // limit, and held plus 1024 exceeds it.
    QVERIFY(process.heldKeys() + chunk.size() > ConsoleProcess::kMaxHeldKeys);
    // Everything accepted either reached the terminal or is held: nothing went missing.
    QVERIFY(static_cast<size_t>(accepted) * chunk.size() >= process.heldKeys());
    process.stop();
    // The script sleeps for 30 s, so stop must end it; up to 10 s is allowed for that.
    QTRY_VERIFY_WITH_TIMEOUT(!process.running(), 10000);
}

// With autoclose removed, the console stays open after the engine ends and shows both its output
// and the exit status until Close is clicked.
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
    // Restored before any check, since a failed check returns at once and would leave later tests
    // without autoclose.
    qputenv("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE", "1");
    QVERIFY(r.started);
    QVERIFY(stillOpenAfterEnd);
    QVERIFY2(output.contains("engine output line"), qPrintable(output));
    QVERIFY2(output.contains("The engine ended with exit status 3."), qPrintable(output));
    QVERIFY2(status.startsWith("The engine ended with exit status 3."), qPrintable(status));
}

// Reads the console's text through the accessibility text interface and lists any visible label,
// button or focusable child whose accessible name is empty.
void EngineProcessTest::theConsolesTextAndControlsReachAssistiveTechnology()
{
    // A screen reader reads the console's text through its text interface,
    // and every control it can reach has a name.
    TempDir home;
    writeScript(joinPath(home.path(), "diamond"),
                "echo 'Press any key'\nstty raw -echo\ndd bs=1 count=1 2>/dev/null\n");
    QString read, unnamed;
    whenConsoleOpen([&](EngineConsole* c) {
        if (!c->outputText().contains("Press any key"))
            return false;
        QTest::qWait(50);
        auto* view = c->findChild<QPlainTextEdit*>();
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(view);
        if (text && text->textInterface())
            read = text->textInterface()->text(0, text->textInterface()->characterCount());
        for (QWidget* w : c->findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // A widget counts as a control if it takes focus or is a label or button; unnamed ones
            // are gathered by class name.
            const bool control =
                w->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
            if (control && w->isVisible() && a && a->text(QAccessible::Name).isEmpty())
                unnamed += w->metaObject()->className() + QString(" ");
        }
        // One key for the engine's single-byte dd, so the run ends after the checks.
        QTest::keyClick(view, Qt::Key_Space);
        return true;
    });
    QtPlatform platform;
    QVERIFY(platform.runEngine("diamond", home.path()).started);
    QVERIFY2(read.contains("Press any key"), qPrintable(read));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
}

// exec makes sleep replace the shell, so closing the console must end sleep itself: exitCode -1,
// well under the 30 s the sleep would take.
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

// For a native engine, a folder with a blank is given as a link under XDG_DATA_HOME/runqlx/links
// whose name starts "QLX_Stats-", with / as separator; a missing folder gives an empty path.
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
    // rfind at position 0 returns 0 only when the path begins with the given prefix.
    QCOMPARE(form.path.rfind(data.path() + "/runqlx/links/QLX_Stats-", 0), size_t(0));
    QVERIFY(directoryExists(form.path));
    QCOMPARE(platform.engineFolder(joinPath(base.path(), "missing"), "diamond", home.path()).path, std::string());
    QVERIFY(!platform.engineIsWindowsProgram("diamond", home.path()));
}

// The home name, written in UTF-8, and an argument holding a byte that is not valid UTF-8 must
// both reach the engine and its working folder unchanged.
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

// The console's heading names the program by its full path and quotes a word that needs it:
// '/v:A;B' is quoted, while the folder split at its blank shows as two words.
void EngineProcessTest::consoleHeadsWithTheArgumentsAsReceived()
{
    TempDir home;
    // The one-second sleep keeps the console open long enough for the step to read its heading.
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

// Each row is a file to place in home, its bytes, its permission bits, and text the problem must
// contain.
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
    // An empty file name writes nothing, so the only report is that nothing was found.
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
    // Only the empty bin folder is searched, so neither wine nor any other diamond can be found.
    PathGuard path(bin.path(), true);  // no wine anywhere
    RecordingPlatform platform;
    const EngineRunResult r = platform.runEngine("diamond /v:A", home.path());
    QVERIFY(!r.started);
    QVERIFY2(QString::fromStdString(r.problem).contains(expected), r.problem.c_str());
    QVERIFY(!startEngine(platform, home.path(), "diamond /v:A"));
    QCOMPARE(platform.messages.size(), size_t(1));
    // The message shown to the user is the problem text word for word.
    QCOMPARE(platform.messages[0], r.problem);
}

// Creates the QApplication that the widgets and timers need, then runs the slots in order.
QTEST_MAIN(EngineProcessTest)
#include "engineprocess_test.moc"
