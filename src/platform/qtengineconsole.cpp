#include "platform/qtengineconsole.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qttext.h"

namespace runqlx {

EngineConsole::EngineConsole(const QString& command, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("QLX Engine");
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
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setStyleSheet("QPlainTextEdit { background: black; color: #d0d0d0; }");
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->installEventFilter(this);
    view_->setMinimumSize(640, 360);
    layout->addWidget(view_, 1);

    auto* bottom = new QHBoxLayout();
    status_ = new QLabel("The engine is running. Keys typed here go to the engine.", this);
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

void EngineConsole::appendText(const QString& text)
{
    QScrollBar* bar = view_->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(view_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void EngineConsole::appendOutput(const QByteArray& bytes)
{
    // A UTF-8 sequence cut at the end of one piece of output is held back
    // until the next piece completes it.
    std::string text = pending_ + std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    pending_.clear();
    size_t cut = text.size();
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for the lead
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        if (need > back)
            cut = text.size() - back;
        break;
    }
    pending_ = text.substr(cut);
    text.resize(cut);
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            clean += c;
    appendText(mixedToQt(clean));
}

void EngineConsole::engineFinished(bool crashed, int exitCode)
{
    finished_ = true;
    if (!pending_.empty()) {
        appendText(mixedToQt(pending_));
        pending_.clear();
    }
    const QString end = endText(crashed, exitCode);
    const QString text = outputText();
    appendText((text.isEmpty() || text.endsWith('\n') ? "\n" : "\n\n") + end + "\n");
    status_->setText(end + " Close this window to go on.");
    stop_->setEnabled(false);
    close_->setEnabled(true);
    close_->setDefault(true);
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setFocus();
    if (closeWhenFinished_)
        QTimer::singleShot(0, this, &QDialog::accept);
}

bool EngineConsole::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress && !finished_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
            return false;  // the view copies the text as usual
        QByteArray bytes;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            bytes = "\n";
        else
            bytes = key->text().toLatin1();
        // Not echoed: the engine's pauses read single keys, which a console does not show.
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
