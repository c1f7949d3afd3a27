// A console program run in a console window of ours: its standard input is a
// pseudo-terminal (so that a key read works, natively and under wine), its
// output and error output are read from pipes in the program's own code page
// and shown as they come. Nothing here waits: the owner runs the window's
// event loop (modal for the engine, free-standing for a console tool).
#pragma once
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/consoletext.h"
#include "platform/spawn.h"

namespace runqlx {

class EngineConsole;

struct ConsoleLaunch {
    std::string program;  // the file executed
    std::vector<std::string> arguments;
    std::string workingFolder;
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of this process's
    CodePage outputCodePage = CodePage::Utf8;                      // of the program's own output
};

class ConsoleProcess : public QObject {
    Q_OBJECT
public:
    ConsoleProcess(ConsoleLaunch launch, EngineConsole* console, QObject* parent = nullptr);
    // A program still running is stopped with its whole process group.
    ~ConsoleProcess() override;

    // Starts the program; the outcome comes with ended().
    void start();
    void stop();
    bool running() const { return process_.state() != QProcess::NotRunning; }

    bool startFailed() const { return startFailed_; }
    QString startError() const { return startError_; }
    bool crashed() const { return crashed_; }
    int exitCode() const { return exitCode_; }
    // What the program (or wine) wrote to its error output, as bytes.
    const std::string& errorOutput() const { return errorOutput_; }
    // True once the program wrote anything to its standard output.
    bool printed() const { return printed_; }

signals:
    // The program has ended, or could not be started.
    void ended();
    // The program wrote its first output (wine's own notices on the error
    // output do not count: they come before the program runs).
    void firstOutput();

private:
    bool openTerminal();
    void closeTerminal();
    void readTerminal();
    void readOutput();
    void readErrors();
    void show(const std::string& utf8);
    void type(const QByteArray& bytes);

    ConsoleLaunch launch_;
    EngineConsole* console_;
    QProcess process_;
    int master_ = -1;
    int slave_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<ArgvBuffer> argv_;
    std::unique_ptr<ArgvBuffer> envp_;
    ConsoleDecoder output_;
    ConsoleDecoder errors_;
    ConsoleDecoder terminal_;
    std::string errorOutput_;
    bool printed_ = false;
    bool ownSession_ = false;  // the program leads a session (and process group) of its own
    bool startFailed_ = false;
    bool crashed_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    QString startError_;
};

}  // namespace runqlx
