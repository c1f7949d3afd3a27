// The engine's console: a window that shows the engine's output as a console
// would (carriage returns, erased line ends and tabs applied) and passes the
// user's keystrokes to it (the engine may wait for a key between games). The
// process itself is the platform's; this window only shows what it is given,
// says what the run waits for, and says what the user typed.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "platform/consoletext.h"

namespace runqlx {

class EngineConsole : public QDialog {
    Q_OBJECT
public:
    // `command` heads the window: the program and its arguments as the engine
    // receives them. `title` is the window's caption.
    explicit EngineConsole(const QString& command, QWidget* parent = nullptr, const QString& title = "QLX Engine");

    // With the environment variable RUNQLX_ENGINE_CONSOLE_AUTOCLOSE=1 the window
    // closes by itself as soon as the engine has ended (unattended runs, tests).
    bool engineRunning() const { return !finished_; }
    QString outputText() const { return view_->toPlainText(); }
    QString statusText() const { return status_->text(); }
    QString commandText() const { return command_->text(); }

    // The text of the engine's end: its exit status, or that it stopped abnormally.
    static QString endText(bool crashed, int exitCode);

signals:
    // Bytes the user typed, for the engine's console input (UTF-8; Return is a carriage return).
    void inputTyped(const QByteArray& bytes);
    // The user asked to stop the engine ("Stop Engine" or the close box).
    void stopRequested();

public slots:
    // What the run waits for before the engine says anything ("Preparing Wine…").
    void setWaiting(const QString& text);
    // The engine itself has printed: it runs, the wait is over.
    void engineSpoke();
    // Output of the engine, already in UTF-8, with its console controls.
    void appendOutput(const std::string& utf8);
    // The engine has ended: its status is shown and the window may be closed.
    void engineFinished(bool crashed, int exitCode);
    // The engine never ran (wine could not load it, or it could not be started).
    void engineNotStarted(const QString& why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showScreen();
    void finish(const QString& text, const QString& status);

    QLabel* command_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* close_ = nullptr;
    ConsoleScreen screen_;
    bool finished_ = false;
    bool waiting_ = false;
    bool closeWhenFinished_ = false;
};

}  // namespace runqlx
