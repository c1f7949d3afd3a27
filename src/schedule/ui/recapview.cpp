#include "schedule/ui/recapview.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/recapfile.h"
#include "schedule/recapreader.h"
#include "schedule/ui/calendargroup.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

constexpr int kStatusHeight = 24;
constexpr int kSlideMilliseconds = 250;
// A recap up to this size is read and shown at once; a larger one while the
// event loop runs: read in blocks of kRecapBlock, then put in the view in
// pieces of about kRecapPiece bytes, as many in one turn as fit in
// kRecapTurnMs, so that the window answers between turns.
constexpr std::uint64_t kRecapShownAtOnce = 256 * 1024;
constexpr std::size_t kRecapBlock = 1024 * 1024;
constexpr std::size_t kRecapPiece = 16 * 1024;
constexpr qint64 kRecapTurnMs = 10;
// The engine writes a recap in several writes: it is read again once they
// have stopped for this long.
constexpr int kFollowQuietMs = 300;
const char* const kNoFileLoaded = "No File Loaded";
const char* const kMainWindowStartDate = "11/26/2001";

QString missingRecapPage(const std::string& path, int error)
{
    return "<html><body style=\"font-family: sans-serif;\">"
           "<h3>The recap cannot be shown</h3>"
           "<p>The recap file <b>" +
           pathToQt(path).toHtmlEscaped() + "</b> does not exist or cannot be read (" +
           toQt(systemErrorText(error)).toHtmlEscaped() +
           ").</p>"
           "<p>The engine writes it when it plays games with this statistic file; this view shows it as soon "
           "as it does.</p>"
           "</body></html>";
}

// A document that lays itself out as a plain-text view does: only the lines
// in sight, so that its length costs nothing when it is shown or scrolled.
QTextDocument* newTextDocument(QObject* parent, const QFont& font)
{
    auto* document = new QTextDocument(parent);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    return document;
}

}  // namespace

// A recap on its way into the view: read a block at a time, then put in a
// piece at a time, straight into the view (its top shows at once). A recap
// read again that only goes on from what is shown gets only the rest; one
// that does not replaces it, and the view goes back to where it was once
// the text reaches there.
struct RecapView::Fill {
    Fill(std::string path, RecapEncoding encoding, bool windowsEngine, bool again, std::optional<RecapShown> shown)
        : reader(std::move(path), encoding, windowsEngine, shown), again(again)
    {
    }
    RecapReader reader;
    bool again = false;    // the recap shown, read again
    bool inTurns = false;  // read while the event loop runs (a large recap)
    bool started = false;  // its text is going into the view
    int place = -1;        // where the view is to go back to (a line), or -1
    QTextCursor end;
};

// A long document that the view no longer shows, emptied a part at a time
// while the event loop runs and then deleted: deleted at once, it would keep
// the loop for as long as its whole length takes.
class DocumentDisposal : public QObject {
public:
    explicit DocumentDisposal(QTextDocument* document) : QObject(document->parent()), document_(document)
    {
        document_->setParent(this);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start();
    }

private:
    // Lines taken from the front, a few thousand at a time: each part costs
    // a few milliseconds, where the whole would cost a tenth of a second.
    static constexpr int kBlocksAtOnce = 5000;

    void step()
    {
        if (document_->blockCount() <= kBlocksAtOnce) {
            timer_.stop();
            deleteLater();  // and the document with it
            return;
        }
        QTextCursor cut(document_);
        cut.setPosition(document_->findBlockByNumber(kBlocksAtOnce).position(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }

    QTextDocument* document_;
    QTimer timer_;
};

RecapView::RecapView(AppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
    fillTimer_.setSingleShot(false);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, [this] {
        if (!runGuarded(platform_, [this] { fillStep(); }))
            stopFill();
    });
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(kFollowQuietMs);
    connect(&followTimer_, &QTimer::timeout, this, [this] { runGuarded(platform_, [this] { followRecapFile(); }); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &followTimer_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &followTimer_, qOverload<>(&QTimer::start));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pages_ = new QStackedWidget(this);
    text_ = new QPlainTextEdit(pages_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->document()->setUndoRedoEnabled(false);
    text_->setAccessibleName("Recap");
    browser_ = new QTextBrowser(pages_);
    browser_->setReadOnly(true);
    browser_->setOpenExternalLinks(false);
    browser_->setLineWrapMode(QTextEdit::NoWrap);
    browser_->setAccessibleName("Recap");
    pages_->addWidget(text_);
    pages_->addWidget(browser_);
    layout->addWidget(pages_, 1);
    statusBar_ = new QFrame(this);
    static_cast<QFrame*>(statusBar_)->setFrameShape(QFrame::StyledPanel);
    statusBar_->setFixedHeight(kStatusHeight);
    auto* statusRow = new QHBoxLayout(statusBar_);
    statusRow->setContentsMargins(4, 0, 0, 0);
    statusRow->setSpacing(4);
    status_ = new QLabel(kNoFileLoaded, statusBar_);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    calendarButton_ = new QPushButton("Calendar", statusBar_);
    calendarButton_->setFixedHeight(kStatusHeight);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(calendarButton_);
    layout->addWidget(statusBar_);

    // The panel is not in the layout: it lies over the browser's lower part
    // and grows upwards from the status line, its contents fixed to its top.
    panel_ = new QFrame(this);
    panel_->setFrameShape(QFrame::NoFrame);
    panel_->setAutoFillBackground(true);
    panelEdge_ = new QFrame(panel_);
    panelEdge_->setFrameShape(QFrame::HLine);
    panelEdge_->setFrameShadow(QFrame::Sunken);
    CalendarGroupOptions calendarOptions;
    calendarOptions.loadCaption = "Load";
    calendarOptions.autoLoadVisible = false;
    calendarOptions.initialDate = kMainWindowStartDate;
    calendar_ = new CalendarGroup(table_, platform_, calendarOptions, panel_);
    calendar_->setGeometry(0, 2, width(), kPanelHeight - 2);
    closeButton_ = new QToolButton(panel_);
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton_->setToolTip("Close the calendar");
    closeButton_->setAccessibleName("Close the calendar");
    closeButton_->setAutoRaise(true);
    closeButton_->setFixedSize(18, 18);
    closeButton_->raise();
    panel_->setGeometry(panelRect(false));

    slide_ = new QPropertyAnimation(panel_, "geometry", this);
    slide_->setDuration(kSlideMilliseconds);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide_, &QPropertyAnimation::finished, this, [this] {
        if (panelOpen_)
            calendarButton_->setEnabled(true);
        else
            closeButton_->setEnabled(true);
    });

    connect(calendarButton_, &QPushButton::clicked, this,
            [this] { runGuarded(platform_, [this] { openCalendarPanel(); }); });
    connect(closeButton_, &QToolButton::clicked, this,
            [this] { runGuarded(platform_, [this] { closeCalendarPanel(); }); });
    connect(calendar_, &CalendarGroup::loadRequested, this,
            [this] { runGuarded(platform_, [this] { calendar_->loadSchedule(schedulePath_); }); });
    connect(calendar_, &CalendarGroup::autoLoadToggled, this, [this](bool on) {
        runGuarded(platform_, [this, on] {
            state_.options.Options.AutoLoadSchedule = on;
            writeSetting(state_.options, OptionId::AutoLoadSchedule);
        });
    });
}

RecapView::~RecapView()
{
    stopFill();
}

void RecapView::firstShow()
{
    showRecap(state_.options.Location.StatisticFile);

    const SettingsFile ini(settingsPath(state_.options));
    schedulePath_ =
        joinPath(state_.options.Location.DATDirectory, ini.readString("Schedule Options", "Schedule File", ""));
    calendar_->setAutoLoad(state_.options.Options.AutoLoadSchedule);
    // The schedule's load may end in a message box: not while a large recap
    // comes in, but once it is in.
    if (recapFilling())
        calendarWaiting_ = true;
    else
        calendar_->startup(schedulePath_, state_.options.Location.StatisticFile);
}

void RecapView::setRecapEncoding(RecapEncoding encoding)
{
    encoding_ = encoding;
    if (!shownStatisticFile_.empty()) {
        stopFill();
        startFill(true);
    }
}

QString RecapView::shownText() const
{
    return pages_->currentWidget() == browser_ ? browser_->toPlainText() : text_->toPlainText();
}

void RecapView::showRecap(const std::string& statisticFile)
{
    if (fileNamePart(statisticFile).empty())
        return;
    stopFill();
    shownStatisticFile_ = statisticFile;
    const std::string path = recapFilePath(statisticFile);
    status_->setText(pathToQt(path));
    status_->setToolTip(pathToQt(path));
    const QString folder = pathToQt(folderPart(path));
    browser_->setSearchPaths({folder});
    browser_->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
    watchRecap(path);
    startFill(false);
}

void RecapView::followRecapFile()
{
    if (shownStatisticFile_.empty())
        return;
    const std::string path = recapFilePath(shownStatisticFile_);
    watchRecap(path);
    const RecapStamp now = recapStamp(path);
    if (now == (fill_ ? fill_->reader.stamp() : shownStamp_))
        return;
    // A recap read again that is still coming in starts afresh.
    stopFill();
    startFill(true);
}

void RecapView::watchRecap(const std::string& path)
{
    // The folder too: the engine may make the file anew, or make it first.
    const std::string folder = folderPart(path);
    QStringList wanted;
    if (recapStamp(path).exists)
        wanted << pathToQt(path);
    if (recapStamp(folder.empty() ? std::string(1, '.') : folder).exists)
        wanted << (folder.empty() ? QString(".") : pathToQt(folder));
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& p : watched)
        if (!wanted.contains(p))
            watcher_.removePath(p);
    for (const QString& p : wanted)
        if (!watched.contains(p))
            watcher_.addPath(p);
}

void RecapView::startFill(bool keepPlace)
{
    const std::string path = recapFilePath(shownStatisticFile_);
    // What the view shows is told to a reading again, which takes only what
    // the engine added when that is all that changed.
    const bool shownText = pages_->currentWidget() == text_;
    const bool windowsEngine =
        platform_.engineIsWindowsProgram(state_.engineBaseName, state_.options.Location.HomeDirectory);
    fill_ = std::make_unique<Fill>(path, encoding_, windowsEngine, keepPlace,
                                   keepPlace && shownText ? shown_ : std::nullopt);
    const RecapStamp& stamp = fill_->reader.stamp();
    fill_->inTurns = stamp.exists && stamp.size > kRecapShownAtOnce;
    if (fill_->inTurns) {
        fillTimer_.start();
        return;
    }
    while (fill_)
        fillStep();
}

void RecapView::fillStep()
{
    Fill& f = *fill_;
    QElapsedTimer turn;
    turn.start();
    while (!f.reader.readWhole()) {
        f.reader.read(kRecapBlock);
        if (f.inTurns && turn.elapsed() >= kRecapTurnMs)
            return;
    }
    if (f.reader.failed() || f.reader.isPage()) {
        // A page is not shown in pieces.
        shown_.reset();
        if (f.reader.failed())
            showPage(missingRecapPage(f.reader.path(), f.reader.error()));
        else
            showPage(QString::fromStdString(toUtf8(f.reader.bytes(), f.reader.codePage())));
        finishFill();
        return;
    }
    if (!f.started) {
        f.started = true;
        const bool textShown = pages_->currentWidget() == text_ && shown_;
        if (f.again && textShown && f.reader.continuesShown()) {
            // The engine wrote more: only the rest goes in, after what is shown.
            f.reader.skip(shown_->size);
            f.end = QTextCursor(text_->document());
            f.end.movePosition(QTextCursor::End);
        } else {
            if (f.again && textShown)
                f.place = text_->verticalScrollBar()->value();
            QTextDocument* fresh = newTextDocument(this, text_->font());
            replaceTextDocument(fresh);
            pages_->setCurrentWidget(text_);
            f.end = QTextCursor(fresh);
        }
        // Whatever happens next, the view no longer shows what it described.
        shown_.reset();
        if (f.inTurns && turn.elapsed() >= kRecapTurnMs)
            return;
    }
    while (!f.reader.allGiven()) {
        f.end.insertText(QString::fromUtf8(f.reader.nextPiece(kRecapPiece)));
        if (f.inTurns && turn.elapsed() >= kRecapTurnMs)
            break;
    }
    QScrollBar* down = text_->verticalScrollBar();
    if (f.place >= 0 && (down->maximum() >= f.place || f.reader.allGiven())) {
        down->setValue(f.place);
        f.place = -1;
    }
    if (f.reader.allGiven())
        finishFill();
}

void RecapView::finishFill()
{
    fillTimer_.stop();
    const std::unique_ptr<Fill> done = std::move(fill_);
    shownStamp_ = done->reader.stamp();
    if (done->started)
        shown_ = done->reader.shown();
    if (done->inTurns)
        emit recapFilled();
    if (calendarWaiting_) {
        calendarWaiting_ = false;
        QTimer::singleShot(0, this, [this] {
            runGuarded(platform_, [this] { calendar_->startup(schedulePath_, state_.options.Location.StatisticFile); });
        });
    }
}

void RecapView::replaceTextDocument(QTextDocument* document)
{
    // The view deletes a document of its own as it takes another; one of an
    // earlier fill is ours to delete, a part at a time when it is long.
    QTextDocument* before = text_->document();
    const bool ours = before->parent() == this;
    text_->setDocument(document);
    if (ours)
        new DocumentDisposal(before);
}

void RecapView::stopFill()
{
    fillTimer_.stop();
    fill_.reset();
}

void RecapView::showPage(const QString& html)
{
    browser_->document()->setDefaultFont(font());
    browser_->setHtml(html);
    pages_->setCurrentWidget(browser_);
}

void RecapView::openCalendarPanel()
{
    slidePanel(true);
}

void RecapView::closeCalendarPanel()
{
    slidePanel(false);
}

void RecapView::slidePanel(bool open)
{
    if (open) {
        calendarButton_->setEnabled(false);
        closeButton_->setEnabled(true);
    } else {
        closeButton_->setEnabled(false);
        calendarButton_->setEnabled(true);
    }
    panelOpen_ = open;
    slide_->stop();
    slide_->setStartValue(panel_->geometry());
    slide_->setEndValue(panelRect(open));
    slide_->start();
}

QRect RecapView::panelRect(bool open) const
{
    const int statusTop = height() - kStatusHeight;
    return open ? QRect(0, statusTop - kPanelHeight, width(), kPanelHeight) : QRect(0, statusTop, width(), 0);
}

void RecapView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What the engine wrote while the view was out of sight.
    runGuarded(platform_, [this] { followRecapFile(); });
}

void RecapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calendar_->setGeometry(0, 2, width(), kPanelHeight - 2);
    panelEdge_->setGeometry(0, 0, width(), 2);
    closeButton_->move(width() - closeButton_->width() - 2, 4);
    if (slide_->state() == QAbstractAnimation::Running)
        slide_->setEndValue(panelRect(panelOpen_));
    else
        panel_->setGeometry(panelRect(panelOpen_));
}

}  // namespace runqlx
