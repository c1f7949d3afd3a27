// The real platform's detached starts: a Windows tool goes through wine (the
// first wine on PATH), a native one is started as it is, neither is waited
// for, and a missing wine is named as the reason.
#include <QApplication>
#include <QTest>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "testsupport/peimage.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Sets PATH for one scope and puts back the value read at construction when destroyed, so a test's
// PATH never reaches later slots, even when a failed QVERIFY returns early.
class PathGuard {
public:
    explicit PathGuard(const std::string& path) : old_(qgetenv("PATH"))
    {
        qputenv("PATH", QByteArray::fromStdString(path));
    }
    ~PathGuard() { qputenv("PATH", old_); }

private:
    // PATH as it was before this guard, written back by the destructor.
    QByteArray old_;
};

}  // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void windowsToolGoesThroughWineDetached();
    void nativeToolStartsWithoutWine();
    void missingWineIsTheReason();
    void theEditorGetsThePathAsOneLiteralArgument();
    void aFileThatCannotBeOpenedNamesTheReason();
    void aConsoleToolOpensInTheUsersTerminal();
    void aToolThatIsNotThereIsNamedWithTheReasonAndWineIsNotStarted();
    void aConsoleToolWithoutATerminalOpensInAWindowOfOurs();
};

// The fake wine writes its log under a .tmp name and moves it into place, so the log appears whole
// at once and is never read half-written.
void ProgramStartTest::windowsToolGoesThroughWineDetached()
{
    TempDir bin, tools;
    const std::string log = joinPath(bin.path(), "wine-args.txt");
    // A wine that notes its arguments, then keeps running for a while: the start must not wait for it.
    writeScript(joinPath(bin.path(), "wine"), "for a in \"$@\"; do printf '%s|' \"$a\"; done > '" + log +
                                                  ".tmp'; echo >> '" + log + ".tmp'; mv '" + log + ".tmp' '" + log +
                                                  "'; sleep 5\n");
    const std::string tool = joinPath(tools.path(), "Stat Viewer/FIGVIEW.EXE");
    tools.makeDir("Stat Viewer");
    // Only the two bytes "MZ" are written; the test expects that much to count as a Windows
    // program.
    writeFileBytes(tool, "MZ");
    // The fake wine's folder comes first so it is found before any installed wine; /usr/bin and
    // /bin stay so the script's mv and sleep resolve.
    PathGuard path(bin.path() + ":/usr/bin:/bin");
    QtPlatform platform;
    const auto t0 = std::chrono::steady_clock::now();
    const StartResult r = platform.startProgram(tool, {}, {});
    QVERIFY(r.started);
    // The fake wine sleeps 5 seconds, so a start that waited for it would take at least 5 and fail
    // this 3-second bound.
    QVERIFY(std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3));
    // One field, "tool|", means wine got the path as a single argument, the blank in "Stat Viewer"
    // kept, with nothing else since no arguments were passed.
    QCOMPARE(waitForFile(log), tool + "|\n");
}

void ProgramStartTest::nativeToolStartsWithoutWine()
{
    TempDir bin, tools;
    // Running this wine would write a file under HOME; the check below looks only at the tool's
    // own output.
    writeScript(joinPath(bin.path(), "wine"), "echo wine > \"$HOME/never\"\n");
    const std::string out = joinPath(tools.path(), "ran.txt");
    const std::string tool = joinPath(tools.path(), "caledit");
    writeScript(tool, "echo \"native $#\" > '" + out + "'\n");
    PathGuard path(bin.path() + ":/usr/bin:/bin");
    QtPlatform platform;
    QVERIFY(platform.startProgram(tool, {}, {}).started);
    // "$#" is the script's argument count, so "native 0" shows the tool was run directly with no
    // arguments.
    QCOMPARE(waitForFile(out), std::string("native 0\n"));
}

void ProgramStartTest::missingWineIsTheReason()
{
    TempDir bin, tools;
    const std::string tool = joinPath(tools.path(), "davo.exe");
    writeFileBytes(tool, "MZ");
    // PATH holds only an empty folder, so no wine can be found.
    PathGuard path(bin.path());
    QtPlatform platform;
    const StartResult r = platform.startProgram(tool, {}, {});
    QVERIFY(!r.started);
    QVERIFY(r.needsWine);
    QCOMPARE(r.problem, std::string("davo.exe is a Windows program; install wine to run it."));

    // A path that does not exist gives the full path and the system's error text, with needsWine
    // false: there is no file to judge as Windows or native.
    const StartResult missing = platform.startProgram(joinPath(tools.path(), "nothere"), {}, {});
    QVERIFY(!missing.started);
    QVERIFY(!missing.needsWine);
    QCOMPARE(missing.problem, joinPath(tools.path(), "nothere") + ": No such file or directory");
}

void ProgramStartTest::theEditorGetsThePathAsOneLiteralArgument()
{
    TempDir base;
    const std::string log = joinPath(base.path(), "editor-args.txt");
    const std::string editor = joinPath(base.path(), "fake editor");
    // Each argument the editor gets is logged followed by "|", so blanks or quotes inside one
    // argument stay visible.
    writeScript(editor, "for a in \"$@\"; do printf '%s|' \"$a\"; done > '" + log + ".tmp'; echo >> '" + log +
                            ".tmp'; mv '" + log + ".tmp' '" + log + "'\n");
    // The folder name holds a command substitution, and the file name below a semicolon and
    // backticks; any shell that read the path would run them.
    const std::string folder = base.makeDir("My League $(touch pwned)");
    const std::string file = joinPath(folder, "A;B `x` \xC3\xA9.dat");
    writeFileBytes(file, "*A\r\n");
    const QByteArray old = qgetenv("RUNQLX_EDITOR");
    // The editor path is single-quoted because of its blank; "--new" is a leading argument that
    // must come before the file.
    qputenv("RUNQLX_EDITOR", QByteArray::fromStdString("'" + editor + "' --new"));
    QtPlatform platform;
    QVERIFY(platform.openInTextEditor(file).started);
    // "--new" then the file as exactly one argument, its bytes unchanged.
    QCOMPARE(waitForFile(log), "--new|" + file + "|\n");
    // Removing the first log lets the next wait see only the second run's output.
    std::remove(log.c_str());
    // An empty path adds no file argument, leaving only "--new".
    QVERIFY(platform.openInTextEditor("").started);
    QCOMPARE(waitForFile(log), std::string("--new|\n"));
    qputenv("RUNQLX_EDITOR", old);
    // Neither the test folder nor the current folder may hold the file the command substitution
    // would make.
    QVERIFY(!fileExists(joinPath(base.path(), "pwned")));
    QVERIFY(!fileExists("pwned"));
}

// "dizaze.ini file" on a settings file that is not there, or not a file:
// the reason the program gives on the line after "Could not open dizaze.ini".
void ProgramStartTest::aFileThatCannotBeOpenedNamesTheReason()
{
    TempDir home;
    QtPlatform platform;
    StartResult r = platform.openWithAssociatedProgram(joinPath(home.path(), "dizaze.ini"));
    QVERIFY(!r.started);
    // Unlike startProgram, the problem here is the system's error text alone, without the path.
    QCOMPARE(r.problem, std::string("No such file or directory"));
    // makeDir returns the new folder's path, so the same name now points at a directory.
    r = platform.openWithAssociatedProgram(home.makeDir("dizaze.ini"));
    QVERIFY(!r.started);
    QCOMPARE(r.problem, std::string("Is a directory"));
}

void ProgramStartTest::aConsoleToolOpensInTheUsersTerminal()
{
    TempDir bin, tools;
    const std::string log = joinPath(bin.path(), "terminal-args.txt");
    const std::string ran = joinPath(bin.path(), "wine-ran.txt");
    // A terminal that notes its words, then runs the command after "-e" as a
    // terminal does (with no keyboard: the closing "Press Enter" ends at once).
    writeScript(joinPath(bin.path(), "x-terminal-emulator"),
                "for a in \"$@\"; do printf '%s|' \"$a\"; done > '" + log + ".tmp'; echo >> '" + log + ".tmp'; mv '" +
                    log + ".tmp' '" + log + "'\nshift\nexec \"$@\" < /dev/null\n");
    // This wine logs its arguments followed by the value of WINEDLLOVERRIDES.
    writeScript(joinPath(bin.path(), "wine"), "printf '%s|' \"$@\" \"$WINEDLLOVERRIDES\" > '" + ran +
                                                  ".tmp'; echo >> '" + ran + ".tmp'; mv '" + ran + ".tmp' '" + ran +
                                                  "'\n");
    const std::string tool = joinPath(tools.makeDir("auto schedule"), "FIXGEN.EXE");
    writeFileBytes(tool, peImage(0x8664, 3));
    PathGuard path(bin.path() + ":/usr/bin:/bin");
    const QByteArray terminal = qgetenv("TERMINAL");
    // TERMINAL is cleared so the user's setting cannot choose the terminal; it is put back at the
    // end only if it was set.
    qunsetenv("TERMINAL");
    QtPlatform platform;
    QVERIFY(platform.startProgram(tool, {}, {}).started);
    const std::string words = waitForFile(log);
    // The terminal must get "-e" and then a "sh -c" script.
    QVERIFY2(words.rfind("-e|/bin/sh|-c|", 0) == 0, words.c_str());
    // After the script text, "sh" is its $0 and wine's full path and the tool follow as positional
    // arguments, so neither path is spliced into the script.
    QVERIFY2(words.find("|sh|" + joinPath(bin.path(), "wine") + "|" + tool + "|\n") != std::string::npos,
             words.c_str());
    // Wine got only the tool, with WINEDLLOVERRIDES set to "winedbg.exe=d".
    QCOMPARE(waitForFile(ran), tool + "|winedbg.exe=d|\n");

    // A windowed tool starts without a terminal.
    std::remove(log.c_str());
    std::remove(ran.c_str());
    // The same tool rewritten with 2 instead of 3 in its image; per the comment above, this is a
    // windowed tool.
    writeFileBytes(tool, peImage(0x8664, 2));
    QVERIFY(platform.startProgram(tool, {}, {}).started);
    QCOMPARE(waitForFile(ran), tool + "|winedbg.exe=d|\n");
    // No terminal log means the windowed tool was started without the terminal.
    QVERIFY(!fileExists(log));
    if (!terminal.isNull())
        qputenv("TERMINAL", terminal);
}

void ProgramStartTest::aConsoleToolWithoutATerminalOpensInAWindowOfOurs()
{
    // Without a terminal, and with one for a tool whose C runtime is wine's
    // (its box drawing would reach a terminal as Latin-1 letters, which our
    // window reads in the console's code page). The stand-in for wine writes
    // as wine's console does: UTF-8, the runtime's bytes one a character.
    TempDir bin, tools;
    const std::string log = joinPath(bin.path(), "terminal-args.txt");
    // Prints the UTF-8 bytes for U+00C9, U+00CD and U+00BB, then a line ending with a carriage
    // return.
    writeScript(joinPath(bin.path(), "wine"), "printf '\\303\\211\\303\\215\\302\\273 Auto Schedule\\r\\n'\n");
    const std::string tool = joinPath(tools.path(), "FIXGEN.EXE");
    const QByteArray terminal = qgetenv("TERMINAL");
    qunsetenv("TERMINAL");
    for (const bool withTerminal : {false, true}) {
        if (withTerminal)
            writeScript(joinPath(bin.path(), "x-terminal-emulator"), "echo ran > '" + log + "'\n");
        // The first round has no terminal on PATH; the second has one but the tool imports
        // msvcrt.dll, which still goes to our window.
        writeFileBytes(tool, withTerminal ? peImageImporting(3, {"msvcrt.dll"}) : peImage(0x8664, 3));
        PathGuard path(bin.path());
        QtPlatform platform;
        QVERIFY(platform.startProgram(tool, {}, {}).started);
        EngineConsole* console = nullptr;
        // The console is found among the visible top-level windows; the one closed in the round
        // before is hidden and skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<EngineConsole*>(w); c && c->isVisible())
                console = c;
        QVERIFY(console);
        QCOMPARE(console->windowTitle(), QString("FIXGEN.EXE"));
        QVERIFY(!console->isModal());
        QTRY_VERIFY(!console->engineRunning());
        QTRY_VERIFY(!console->isModal());
        // In the second round the three characters are read back as bytes C9, CD and BB and
        // decoded in the console's code page as U+2554, U+2550 and U+2557; in both, "\r\n" is
        // shown as "\n".
        const QString expected = withTerminal ? QString::fromUtf8("\u2554\u2550\u2557 Auto Schedule\n")
                                              : QString::fromUtf8("\u00C9\u00CD\u00BB Auto Schedule\n");
        QVERIFY2(console->outputText().startsWith(expected), qPrintable(console->outputText()));
        // The tool's end is the program's, not an engine's.
        QVERIFY2(console->outputText().endsWith("The program ended with exit status 0."),
                 qPrintable(console->outputText()));
        console->close();
        QTest::qWait(50);
    }
    // The terminal script, present in the second round, was never run.
    QVERIFY(!fileExists(log));
    if (!terminal.isNull())
        qputenv("TERMINAL", terminal);
}

void ProgramStartTest::aToolThatIsNotThereIsNamedWithTheReasonAndWineIsNotStarted()
{
    TempDir bin, tools;
    const std::string ran = joinPath(bin.path(), "wine-ran.txt");
    writeScript(joinPath(bin.path(), "wine"), "echo ran > '" + ran + "'\n");
    const std::string plain = joinPath(tools.path(), "a plain file");
    writeFileBytes(plain, "x");
    // A missing parent folder, and a path that treats a plain file as a folder.
    const std::pair<std::string, std::string> cases[] = {
        {joinPath(tools.path(), "gone/davo.exe"), "No such file or directory"},
        {joinPath(plain, "davo.exe"), "Not a directory"},
    };
    QtPlatform platform;
    // Runs once with the fake wine on PATH and once with a PATH that finds nothing.
    for (const std::string& path : {std::string(bin.path()), std::string("/nowhere")}) {
        // With wine installed, and without it: the reason is the file's, not wine's.
        PathGuard guard(path);
        for (const auto& [tool, reason] : cases) {
            const StartResult r = platform.startProgram(tool, {}, {});
            QVERIFY(!r.started);
            QVERIFY(!r.needsWine);
            QCOMPARE(r.problem, tool + ": " + reason);
        }
    }
    // Gives a wine started by mistake time to write its file before the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QVERIFY(!fileExists(ran));
}

QTEST_MAIN(ProgramStartTest)
#include "programstart_test.moc"
