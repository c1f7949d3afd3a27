// The engine's console: a modal window that shows the engine's output as it
// comes and passes the user's keystrokes to it (the engine may wait for a key
// between games). The process itself is the platform's; this window only
// shows what it is given and says what the user typed.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace runqlx {

class EngineConsole : public QDialog {
    Q_OBJECT
public:
    // `command` heads the window: the program and its arguments as the engine receives them.
    explicit EngineConsole(const QString& command, QWidget* parent = nullptr);

    // With the environment variable RUNQLX_ENGINE_CONSOLE_AUTOCLOSE=1 the window
    // closes by itself as soon as the engine has ended (unattended runs, tests).
    bool engineRunning() const { return !finished_; }
    QString outputText() const { return view_->toPlainText(); }
    QString statusText() const { return status_->text(); }
    QString commandText() const { return command_->text(); }

    // The text of the engine's end: its exit status, or that it stopped abnormally.
    static QString endText(bool crashed, int exitCode);

signals:
    // Bytes the user typed, for the engine's standard input.
    void inputTyped(const QByteArray& bytes);
    // The user asked to stop the engine ("Stop Engine" or the close box).
    void stopRequested();

public slots:
    // Output of the engine, shown as UTF-8 (a sequence split between two
    // pieces waits for the rest); carriage returns are dropped.
    void appendOutput(const QByteArray& bytes);
    // The engine has ended: its status is shown and the window may be closed.
    void engineFinished(bool crashed, int exitCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void appendText(const QString& text);

    QLabel* command_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* close_ = nullptr;
    std::string pending_;  // the start of a character whose rest has not come yet
    bool finished_ = false;
    bool closeWhenFinished_ = false;
};

}  // namespace runqlx
