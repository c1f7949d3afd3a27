/*
 * Shows a console program's terminal in a dialog and turns the keys typed in it into the bytes the
 * program reads. Output arrives as UTF-8 through feed(), goes into model_, and is drawn by
 * refresh() on a short single-shot timer: lines scrolled off the screen are added to the document,
 * and the screen's rows are rewritten as its last blocks. Keys pressed in the view are caught by
 * eventFilter(), encoded by keyBytes() and emitted as inputTyped(), and model_'s answers leave the
 * same way. The status line joins the waiting or running text with one note at a time until one of
 * the three ending calls runs finish(). finish() freezes the screen, appends the end and enables
 * Close; before that, closing asks for a stop instead.
 */
#include "platform/qtengineconsole.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <optional>

#include "platform/wineconsole.h"

namespace runqlx {

namespace {

// What the console keeps of a long run: enough to scroll back through a season's day.
constexpr int kMaxLines = 20000;
// Output is drawn at most this often (a Windows program may write a
// character at a time).
constexpr int kRefreshMs = 30;

// The length is passed, so a zero byte inside the text is kept instead of ending it.
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keys that have a terminal sequence of their own; any other key yields nullopt and is sent as the
// text it types.
std::optional<TerminalKey> terminalKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TerminalKey::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TerminalKey::Tab;
    case Qt::Key_Backspace:
        return TerminalKey::Backspace;
    case Qt::Key_Escape:
        return TerminalKey::Escape;
    case Qt::Key_Up:
        return TerminalKey::Up;
    case Qt::Key_Down:
        return TerminalKey::Down;
    case Qt::Key_Left:
        return TerminalKey::Left;
    case Qt::Key_Right:
        return TerminalKey::Right;
    case Qt::Key_Insert:
        return TerminalKey::Insert;
    case Qt::Key_Delete:
        return TerminalKey::Delete;
    case Qt::Key_Home:
        return TerminalKey::Home;
    case Qt::Key_End:
        return TerminalKey::End;
    case Qt::Key_PageUp:
        return TerminalKey::PageUp;
    case Qt::Key_PageDown:
        return TerminalKey::PageDown;
    default:
        break;
    }
    // Relies on TerminalKey's F1 to F12 being consecutive, as Qt's are: Key_F5 gives F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<TerminalKey>(static_cast<int>(TerminalKey::F1) + (key - Qt::Key_F1));
    return std::nullopt;
}

// Only Shift, Alt and Control are carried over; any other modifier is dropped.
unsigned terminalModifiers(Qt::KeyboardModifiers m)
{
    unsigned out = kNoModifier;
    if (m & Qt::ShiftModifier)
        out |= kShift;
    if (m & Qt::AltModifier)
        out |= kAlt;
    if (m & Qt::ControlModifier)
        out |= kControl;
    return out;
}

}  // namespace

// The read-only text of the console, with the terminal's cursor drawn where
// it stands (also beyond the end of its row's text).
class ConsoleTextView : public QPlainTextEdit {
public:
    explicit ConsoleTextView(QWidget* parent) : QPlainTextEdit(parent) {}

    // The cursor in the block `fromEnd` blocks before the document's end, at
    // `index` characters into it; a negative `fromEnd` hides it.
    void setTerminalCursor(int fromEnd, int index)
    {
        // An unchanged cursor skips the repaint that every refresh would otherwise cause.
        if (fromEnd == cursorFromEnd_ && index == cursorIndex_)
            return;
        cursorFromEnd_ = fromEnd;
        cursorIndex_ = index;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        if (cursorFromEnd_ < 0)
            return;
        // Counted from the end: with 10 blocks and fromEnd 2, block 7 is drawn in.
        const QTextBlock block = document()->findBlockByNumber(document()->blockCount() - 1 - cursorFromEnd_);
        if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0)
            return;
        const QTextLine line = block.layout()->lineAt(0);
        // The block's length counts its closing separator, which the row's text does not include.
        const int length = block.length() - 1;
        const qreal space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
        // A cursor beyond the text is placed by adding space widths: a row of 5 characters with
        // index 8 puts it at the end of the text plus 3 spaces.
        const qreal x = line.cursorToX(std::min(cursorIndex_, length)) + space * std::max(0, cursorIndex_ - length);
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        QPainter painter(viewport());
        // A translucent box, so the character under the cursor still shows.
        painter.fillRect(QRectF(box.left() + x, box.top() + line.y(), space, line.height()),
                         QColor(208, 208, 208, 170));
    }

private:
    int cursorFromEnd_ = -1;
    int cursorIndex_ = 0;
};

EngineConsole::EngineConsole(const QString& command, QWidget* parent, const QString& title, Kind kind)
    : QDialog(parent), kind_(kind)
{
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A nonzero value makes the dialog accept itself as soon as the run has finished.
    closeWhenFinished_ = qEnvironmentVariableIntValue("RUNQLX_ENGINE_CONSOLE_AUTOCLOSE") != 0;

    auto* layout = new QVBoxLayout(this);
    command_ = new QLabel(command, this);
    command_->setTextFormat(Qt::PlainText);
    command_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    command_->setWordWrap(true);
    command_->setFocusPolicy(Qt::NoFocus);
    command_->setAccessibleDescription(kind == Kind::Engine ? "The engine's command line"
                                                            : "The program's command line");
    layout->addWidget(command_);

    view_ = new ConsoleTextView(this);
    view_->setReadOnly(true);
    view_->setUndoRedoEnabled(false);
    view_->setMaximumBlockCount(kMaxLines);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setStyleSheet("QPlainTextEdit { background: black; color: #d0d0d0; }");
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setAccessibleName(kind == Kind::Engine ? "Engine console" : "Program console");
    view_->setAccessibleDescription(QString("What the %1 shows. Keys typed here go to the %1.").arg(who()));
    view_->installEventFilter(this);
    const QFontMetrics metrics(view_->font());
    // Room for the model's columns plus two and all its rows in the fixed font, and no less than
    // 640 by 360.
    view_->setMinimumSize(std::max(640, metrics.horizontalAdvance(QString(model_.columns() + 2, 'M'))),
                          std::max(360, metrics.lineSpacing() * model_.rows() + 12));
    layout->addWidget(view_, 1);

    auto* bottom = new QHBoxLayout();
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    // Room for what a run waits for and a note beneath it, so that the window
    // keeps its layout as they come and go.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3 + 4);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_->setAccessibleDescription("Status of the run");
    bottom->addWidget(status_, 1);
    stop_ = new QPushButton(kind == Kind::Engine ? "Stop Engine" : "Stop Program", this);
    close_ = new QPushButton("Close", this);
    for (QPushButton* b : {stop_, close_}) {
        b->setAutoDefault(false);
        // No button takes focus while the program runs, so every key stays in the view and goes to
        // it; Close gains focus in finish().
        b->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(b);
    }
    stop_->setAccessibleDescription(QString("Asks the %1 to end, and ends it when it does not").arg(who()));
    close_->setEnabled(false);
    layout->addLayout(bottom);
    connect(stop_, &QPushButton::clicked, this, &EngineConsole::stopRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    showStatus();
    // The cursor starts at the top left of the empty screen.
    view_->setTerminalCursor(0, 0);
    view_->setFocus();
}

EngineConsole::~EngineConsole() = default;

QString EngineConsole::who() const
{
    return kind_ == Kind::Engine ? "engine" : "program";
}

QString EngineConsole::endText(bool crashed, int exitCode, Kind kind)
{
    const QString what = kind == Kind::Engine ? "The engine" : "The program";
    if (crashed)
        return what + " stopped abnormally.";
    return what + QString(" ended with exit status %1.").arg(exitCode);
}

QString EngineConsole::outputText() const
{
    return view_->toPlainText();
}

void EngineConsole::showStatus()
{
    // Once finished, the label holds the end that finish() set, which a late note must not
    // replace.
    if (finished_)
        return;
    QString text;
    if (waiting_)
        text = waitingText_;
    else
        text = QString("The %1 is running. Keys typed here go to the %1.").arg(who());
    if (!note_.isEmpty())
        text += "\n" + note_;
    status_->setText(text);
}

void EngineConsole::setWaiting(const QString& text)
{
    waiting_ = true;
    waitingText_ = text;
    showStatus();
}

void EngineConsole::engineStarted()
{
    if (finished_)
        return;
    const bool wasWaiting = waiting_;
    waiting_ = false;
    // Notes from the waiting time, such as keys not sent, no longer apply once the program runs.
    if (wasWaiting)
        note_.clear();
    showStatus();
    // The run holds the program from here, as it does while any engine runs.
    if (kind_ == Kind::Engine && !isModal()) {
        if (isVisible()) {
            const QByteArray geometry = saveGeometry();
            hide();
            setWindowModality(Qt::ApplicationModal);
            show();
            restoreGeometry(geometry);
            activateWindow();
        } else {
            setWindowModality(Qt::ApplicationModal);
        }
        view_->setFocus();
    }
}

void EngineConsole::feed(const std::string& utf8)
{
    // Output after the end is ignored, so the end text stays last.
    if (utf8.empty() || finished_)
        return;
    model_.write(utf8);
    // A request for the cursor's place (for instance) is answered at once.
    if (const std::string answers = model_.takeAnswers(); !answers.empty())
        emit inputTyped(QByteArray(answers.data(), static_cast<qsizetype>(answers.size())));
    scheduleRefresh();
}

void EngineConsole::scheduleRefresh()
{
    // A running timer is not restarted, so a steady stream still draws every kRefreshMs instead of
    // putting the draw off.
    if (!refreshTimer_.isActive())
        refreshTimer_.start(kRefreshMs);
}

void EngineConsole::refresh(bool final)
{
    refreshTimer_.stop();
    // A final refresh runs even without changes, so that trailing empty rows are cut.
    if (!model_.takeChanged() && !final)
        return;
    QScrollBar* bar = view_->verticalScrollBar();
    // The view follows new output only when it was already scrolled to the bottom.
    const bool atEnd = bar->value() == bar->maximum();
    QStringList lines;
    for (const std::string& line : model_.takeScrolledLines())
        lines << fromUtf8(line);
    // If lastUsedRow() gives 6 while only rows 0 to 3 hold text, a final refresh lowers last to 3;
    // otherwise empty rows stay.
    int last = model_.lastUsedRow();
    // At the end the cursor no longer counts: empty rows below the text go.
    while (final && last >= 0 && model_.row(last).empty())
        --last;
    for (int r = 0; r <= last; ++r)
        lines << fromUtf8(model_.row(r));
    // The document's last blocks are the screen's rows: they are rewritten,
    // and the lines that scrolled off the screen go in before them.
    QTextDocument* document = view_->document();
    QTextCursor cursor(document);
    // The first refresh replaces the whole document; later ones select from the first screen block
    // to the end and replace just those.
    if (screenBlocks_ == 0) {
        cursor.select(QTextCursor::Document);
    } else {
        const QTextBlock first = document->findBlockByNumber(document->blockCount() - screenBlocks_);
        cursor.setPosition(first.position());
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.insertText(lines.join('\n'));
    // At least one, so later refreshes replace from the end and never the whole document again.
    screenBlocks_ = std::max(last + 1, 1);
    // The cursor's distance from the last drawn row: last 3 and cursor row 3 give 0, the final
    // block.
    view_->setTerminalCursor(model_.cursorVisible() ? last - model_.cursorRow() : -1, model_.cursorIndexInRow());
    if (atEnd)
        bar->setValue(bar->maximum());
}

void EngineConsole::setKeysHeld(qulonglong count)
{
    // A count of zero clears the note.
    note_ =
        count == 0 ? QString() : QString("%1 bytes of keys typed wait for the %2 to read them.").arg(count).arg(who());
    showStatus();
}

void EngineConsole::keyRefused()
{
    note_ = QString("The %1 is not reading its keys: that key was not sent.").arg(who());
    showStatus();
}

void EngineConsole::setStopping(bool forced)
{
    note_ = forced ? QString("The %1 did not end when asked: it is being ended.").arg(who())
                   : QString("The %1 was asked to end.").arg(who());
    showStatus();
}

void EngineConsole::finish(const QString& text, const QString& status)
{
    // Draws any pending output first, since feed() ignores everything once finished_ is set.
    refresh(true);
    finished_ = true;
    waiting_ = false;
    view_->setTerminalCursor(-1, 0);
    QTextCursor cursor(view_->document());
    cursor.movePosition(QTextCursor::End);
    // The end is ours, not the engine's: it goes below its screen, whatever
    // state the engine left its terminal in.
    const bool empty = view_->document()->isEmpty();
    // A blank line parts the end from the screen, unless nothing was ever shown.
    cursor.insertText((empty ? QString() : QString("\n\n")) + text);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    status_->setText(status);
    stop_->setEnabled(false);
    close_->setEnabled(true);
    close_->setDefault(true);
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setFocus();
    // Accepted from the event loop, after finish() has returned to its caller.
    if (closeWhenFinished_)
        QTimer::singleShot(0, this, &QDialog::accept);
}

void EngineConsole::engineFinished(bool crashed, int exitCode)
{
    const QString end = endText(crashed, exitCode, kind_);
    finish(end, end + " Close this window to go on.");
}

void EngineConsole::engineStopped(bool forced)
{
    const QString end = forced ? QString("The %1 did not end when asked, and was stopped.").arg(who())
                               : QString("The %1 was stopped.").arg(who());
    finish(end, end + " Close this window to go on.");
}

void EngineConsole::engineNotStarted(const QString& why)
{
    finish(why, QString("The %1 was not started. Close this window to go on.").arg(who()));
}

QByteArray EngineConsole::keyBytes(const QKeyEvent* key)
{
    const unsigned modifiers = terminalModifiers(key->modifiers());
    std::string bytes;
    if (const auto special = terminalKey(key->key())) {
        // Back-tab reaches Qt as its own key, so Shift is added to make it a shifted Tab.
        const unsigned withShift = key->key() == Qt::Key_Backtab ? (modifiers | kShift) : modifiers;
        bytes = model_.keyBytes(*special, withShift);
        if (wineConsole_)
            bytes = wineConsoleKeyBytes(*special, withShift, bytes);
    } else {
        const QString text = key->text();
        for (const char32_t c : text.toUcs4()) {
            // A printable character with Alt is encoded by the model with Alt; control characters,
            // DEL and unmodified text go as UTF-8.
            if (c >= 0x20 && c != 0x7F && (modifiers & kAlt))
                bytes += model_.characterBytes(c, kAlt);
            else
                appendUtf8(bytes, c);
        }
    }
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool EngineConsole::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting the override keeps the dialog's and the application's shortcuts from taking the
    // key; returning false still delivers it to the view as a key press.
    if (watched == view_ && event->type() == QEvent::ShortcutOverride && !finished_) {
        // Every key is the engine's while it runs, beyond copying the text.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::SelectAll))
            event->accept();
        return false;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress && !finished_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
            return false;  // the view copies the text as usual
        const QByteArray bytes = keyBytes(key);
        // A key with no bytes, such as a lone modifier, is swallowed.
        if (bytes.isEmpty())
            return true;
        if (waiting_) {
            // Nothing runs yet to read it: it is not kept for later either.
            note_ = QString("The %1 has not started yet: keys typed now are not sent.").arg(who());
            showStatus();
            return true;
        }
        // Not echoed here: the engine's terminal echoes what it wants shown.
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
    // Escape and other rejects do nothing until the run has finished.
    if (finished_)
        QDialog::reject();
}

}  // namespace runqlx
