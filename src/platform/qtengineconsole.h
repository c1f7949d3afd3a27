// The engine's console: a window that draws the screen and the scroll-back
// of a terminal model (libvterm) fed with what the engine writes on its
// pseudo-terminal, and turns the user's keys into the bytes a terminal sends
// (Esc, function keys, arrows, ...: the engine may wait for a key between
// games). The process is the platform's; this window says what the run
// waits for, holds no key for an engine that has not started, and is modal
// (the rest of the program waits) only once the engine itself runs. Its text
// is the window's text for assistive technology as well (a read-only text
// view), and every control is named.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "platform/terminalmodel.h"

namespace runqlx {

class ConsoleTextView;

class EngineConsole : public QDialog {
    Q_OBJECT
public:
    // What runs in the window: the engine (a run; the window is modal once
    // it runs) or a console program started from the menu (never modal).
    enum class Kind { Engine, Program };

    // `command` heads the window: the program and its arguments as it
    // receives them. `title` is the window's caption.
    explicit EngineConsole(const QString& command, QWidget* parent = nullptr, const QString& title = "QLX Engine",
                           Kind kind = Kind::Engine);
    ~EngineConsole() override;

    // Keys are sent as wine's console reads them (Esc as ESC ESC).
    void setWineConsole(bool wine) { wineConsole_ = wine; }

    // With the environment variable RUNQLX_ENGINE_CONSOLE_AUTOCLOSE=1 the window
    // closes by itself as soon as the engine has ended (unattended runs, tests).
    bool engineRunning() const { return !finished_; }
    // True while the engine has not started (wine prepares): no key is sent.
    bool waitingForStart() const { return waiting_; }
    // The text shown: the lines scrolled off, the screen's used rows, and the
    // run's end once it has ended.
    QString outputText() const;
    QString statusText() const { return status_->text(); }
    QString commandText() const { return command_->text(); }
    const TerminalModel& terminal() const { return model_; }

    // The text of the program's end: its exit status, or that it stopped abnormally.
    static QString endText(bool crashed, int exitCode, Kind kind = Kind::Engine);

signals:
    // Bytes for the program's terminal: the keys typed (once it has started),
    // and the terminal's answers to its requests.
    void inputTyped(const QByteArray& bytes);
    // The user asked to stop the engine ("Stop Engine" or the close box).
    void stopRequested();

public slots:
    // What the run waits for before the engine starts ("Preparing Wine…").
    void setWaiting(const QString& text);
    // The engine itself has started: keys go to it, and the window is modal.
    void engineStarted();
    // Output of the engine (UTF-8 with its terminal's controls).
    void feed(const std::string& utf8);
    // Keys typed that the engine has not read yet (0: none wait).
    void setKeysHeld(qulonglong count);
    // A key could not be sent: too many wait for an engine that does not read them.
    void keyRefused();
    // A stop was asked (forced: the engine did not end when asked and was made to).
    void setStopping(bool forced);
    // The engine has ended: its status is shown and the window may be closed.
    void engineFinished(bool crashed, int exitCode);
    // The engine ended because the user stopped it (forced: it did not end
    // when asked and was made to).
    void engineStopped(bool forced);
    // The engine never ran (wine could not load it, or it could not be started).
    void engineNotStarted(const QString& why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Draws the terminal's rows and lines; `final`: the last time, at the end.
    void refresh(bool final = false);
    void scheduleRefresh();
    void finish(const QString& text, const QString& status);
    void showStatus();
    QByteArray keyBytes(const class QKeyEvent* key);
    QString who() const;

    Kind kind_;
    QLabel* command_ = nullptr;
    ConsoleTextView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* close_ = nullptr;
    TerminalModel model_;
    QTimer refreshTimer_;
    int screenBlocks_ = 0;  // the document's last blocks that show the screen's rows
    QString waitingText_;
    QString note_;  // said after the status (a key not sent, keys waiting, a stop)
    bool wineConsole_ = false;
    bool finished_ = false;
    bool waiting_ = false;
    bool closeWhenFinished_ = false;
};

}  // namespace runqlx
