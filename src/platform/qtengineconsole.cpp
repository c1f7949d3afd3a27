#include "platform/qtengineconsole.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace runqlx {

namespace {

const char* const kRunningText = "The engine is running. Keys typed here go to the engine.";
// What the console keeps of a long run: enough to scroll back through a season's day.
constexpr int kMaxLines = 20000;

// Keys that a console sends as bytes of their own.
QByteArray keyBytes(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Backspace:
        return "\x7f";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Up:
        return "\x1b[A";
    case Qt::Key_Down:
        return "\x1b[B";
    case Qt::Key_Right:
        return "\x1b[C";
    case Qt::Key_Left:
        return "\x1b[D";
    default:
        break;
    }
    return key->text().toUtf8();
}

}  // namespace

EngineConsole::EngineConsole(const QString& command, QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    closeWhenFinished_ = qEnvironmentVariableIntValue("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE") != 0;

    auto* layout = new QVBoxLayout(this);
    command_ = new QLabel(command, this);
    command_->setTextFormat(Qt::PlainText);
    command_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    command_->setWordWrap(true);
    command_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(command_);

    view_ = new QPlainTextEdit(this);
    view_->setReadOnly(true);
    view_->setUndoRedoEnabled(false);
    view_->setMaximumBlockCount(kMaxLines);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setStyleSheet("QPlainTextEdit { background: black; color: #d0d0d0; }");
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->installEventFilter(this);
    view_->setMinimumSize(640, 360);
    view_->setAccessibleName("Engine console");
    layout->addWidget(view_, 1);

    auto* bottom = new QHBoxLayout();
    status_ = new QLabel(kRunningText, this);
    status_->setWordWrap(true);
    bottom->addWidget(status_, 1);
    stop_ = new QPushButton("Stop Engine", this);
    close_ = new QPushButton("Close", this);
    for (QPushButton* b : {stop_, close_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(b);
    }
    close_->setEnabled(false);
    layout->addLayout(bottom);
    connect(stop_, &QPushButton::clicked, this, &EngineConsole::stopRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    view_->setFocus();
}

QString EngineConsole::endText(bool crashed, int exitCode)
{
    if (crashed)
        return "The engine stopped abnormally.";
    return QString("The engine ended with exit status %1.").arg(exitCode);
}

void EngineConsole::setWaiting(const QString& text)
{
    waiting_ = true;
    status_->setText(text);
}

void EngineConsole::engineSpoke()
{
    if (waiting_ && !finished_) {
        waiting_ = false;
        status_->setText(kRunningText);
    }
}

void EngineConsole::showScreen()
{
    QScrollBar* bar = view_->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    // The document's last block is the console's current line: it is
    // rewritten, and finished lines go in before it.
    QTextCursor cursor(view_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QString text;
    for (const auto& line : screen_.takeFinishedLines())
        text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) + '\n';
    const std::string current = screen_.currentLine();
    text += QString::fromUtf8(current.data(), static_cast<qsizetype>(current.size()));
    cursor.insertText(text);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void EngineConsole::appendOutput(const std::string& utf8)
{
    if (utf8.empty())
        return;
    screen_.write(utf8);
    showScreen();
}

void EngineConsole::finish(const QString& text, const QString& status)
{
    finished_ = true;
    waiting_ = false;
    std::string tail;
    if (!screen_.currentLine().empty())
        tail += "\n";
    if (!view_->document()->isEmpty())
        tail += "\n";
    tail += text.toStdString();
    screen_.write(tail);
    showScreen();
    status_->setText(status);
    stop_->setEnabled(false);
    close_->setEnabled(true);
    close_->setDefault(true);
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setFocus();
    if (closeWhenFinished_)
        QTimer::singleShot(0, this, &QDialog::accept);
}

void EngineConsole::engineFinished(bool crashed, int exitCode)
{
    const QString end = endText(crashed, exitCode);
    finish(end, end + " Close this window to go on.");
}

void EngineConsole::engineNotStarted(const QString& why)
{
    finish(why, "The engine was not started. Close this window to go on.");
}

bool EngineConsole::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress && !finished_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
            return false;  // the view copies the text as usual
        // Not echoed here: the engine's console echoes what it wants shown.
        const QByteArray bytes = keyBytes(key);
        if (!bytes.isEmpty())
            emit inputTyped(bytes);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EngineConsole::closeEvent(QCloseEvent* event)
{
    if (finished_) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing the console stops the engine; the window closes once it has ended.
    event->ignore();
    closeWhenFinished_ = true;
    emit stopRequested();
}

void EngineConsole::reject()
{
    if (finished_)
        QDialog::reject();
}

}  // namespace runqlx
