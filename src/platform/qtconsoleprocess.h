// A console program run on a pseudo-terminal of ours: its standard input,
// output and error all on the terminal (so that wine gives a Windows program
// a real console, and a native one sees a terminal), the bytes it writes
// read into UTF-8 and handed on, the keys typed sent to it in order (held
// while the terminal is full, never dropped unsaid), and a stop that asks it
// to end before it is made to. Nothing here waits: the owner runs the event
// loop (modal for the engine, free-standing for a console tool).
#pragma once
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/consoledecoder.h"
#include "platform/spawn.h"
#include "platform/wineconsole.h"

namespace runqlx {

class EngineConsole;

struct ConsoleLaunch {
    std::string program;  // the file executed
    std::vector<std::string> arguments;
    std::string workingFolder;
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of this process's
    ConsoleReading reading;                                        // how its terminal's bytes are read
    // A Windows program through wine: it counts as started once it (not
    // wine) writes or reads keys; a native program counts as started at once.
    bool throughWine = false;
};

class ConsoleProcess : public QObject {
    Q_OBJECT
public:
    // The terminal's size, as a console window has it.
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    // How long a stop waits for the program to end when asked, before it is made to.
    static constexpr int kStopWaitMs = 3000;
    // Keys held for a program that does not read them, at most.
    static constexpr size_t kMaxHeldKeys = 64 * 1024;

    explicit ConsoleProcess(ConsoleLaunch launch, QObject* parent = nullptr);
    // A program still running is ended at once with its whole process group.
    ~ConsoleProcess() override;

    // Starts the program; the outcome comes with ended().
    void start();
    // Asks the program (its whole group) to end (SIGTERM) and, when it has not
    // ended after kStopWaitMs, ends it (SIGKILL).
    void stop();
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The program itself runs (for a Windows program: wine has started it).
    bool programStarted() const { return programStarted_; }

    // Sends bytes to the program's terminal, after any held before. False
    // (nothing sent) when too many keys are already held for a program that
    // does not read them, or the program is not running.
    bool send(const std::string& bytes);
    size_t heldKeys() const { return held_.size(); }

    bool startFailed() const { return startFailed_; }
    QString startError() const { return startError_; }
    bool crashed() const { return crashed_; }
    // The user stopped it (a stop, whether it ended when asked or was made to).
    bool stoppedOnRequest() const { return stopRequested_; }
    // It did not end when asked and was made to.
    bool stopForced() const { return stopForced_; }
    int exitCode() const { return exitCode_; }
    // Wine's lines and whether the program wrote anything of its own.
    const WineConsoleWatch& wineWatch() const { return watch_; }

signals:
    // Text the program wrote (UTF-8, with its terminal controls).
    void output(const std::string& utf8);
    // The program itself has started (see programStarted()).
    void programBegan();
    // The number of key bytes held for the program changed.
    void keysHeld(qulonglong count);
    // A stop was asked (forced: the program did not end when asked and was made to).
    void stopping(bool forced);
    // The program has ended, or could not be started.
    void ended();

private:
    bool openTerminal();
    void closeTerminal();
    void readTerminal();
    void writeHeld();
    void checkStarted();
    void signalGroup(int signal);
    void finish(int exitCode, QProcess::ExitStatus status);

    ConsoleLaunch launch_;
    QProcess process_;
    int master_ = -1;
    int slave_ = -1;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_;
    std::unique_ptr<ArgvBuffer> argv_;
    std::unique_ptr<ArgvBuffer> envp_;
    ConsoleDecoder decoder_;
    WineConsoleWatch watch_;
    QTimer startWatch_;  // looks for a Windows program reading its keys
    QTimer stopTimer_;
    std::string held_;
    bool programStarted_ = false;
    bool ownSession_ = false;  // the program leads a session (and process group) of its own
    bool startFailed_ = false;
    bool crashed_ = false;
    bool stopRequested_ = false;
    bool stopForced_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    QString startError_;
};

// Shows the program's output and state in `console` and sends it the keys
// typed there (a key that cannot be held is told); a stop asked in the
// console stops it. Its end is the owner's to tell.
void connectConsole(ConsoleProcess& process, EngineConsole& console);

}  // namespace runqlx
