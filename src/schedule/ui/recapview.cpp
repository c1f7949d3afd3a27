#include "schedule/ui/recapview.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/recapfile.h"
#include "schedule/ui/calendargroup.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

constexpr int kStatusHeight = 24;
constexpr int kSlideMilliseconds = 250;
// A recap up to this size is shown at once; a larger one while the event
// loop runs, in pieces of about kRecapPiece bytes, as many in one turn as fit
// in kRecapTurnMs.
constexpr std::uint64_t kRecapShownAtOnce = 256 * 1024;
constexpr std::size_t kRecapPiece = 16 * 1024;
constexpr qint64 kRecapTurnMs = 10;
const char* const kNoFileLoaded = "No File Loaded";
const char* const kMainWindowStartDate = "11/26/2001";

QString missingRecapPage(const std::string& path)
{
    return "<html><body style=\"font-family: sans-serif;\">"
           "<h3>The recap cannot be shown</h3>"
           "<p>The recap file <b>" +
           pathToQt(path).toHtmlEscaped() +
           "</b> does not exist or cannot be read.</p>"
           "<p>The engine writes it when it plays games with this statistic file.</p>"
           "</body></html>";
}

}  // namespace

// A large recap on its way into the browser: its bytes, read in the event
// loop's first turn, then made fit for a screen and decoded a piece at a time
// into a document of its own, which takes the browser's place when whole.
struct RecapView::Fill {
    std::string path;
    std::optional<std::string> bytes;  // read in the first turn
    CodePage codePage = CodePage::Utf8;
    std::size_t done = 0;  // bytes put in the document
    QTextDocument* document = nullptr;
    QTextCursor end;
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    browser_ = new QTextBrowser(this);
    browser_->setReadOnly(true);
    browser_->setOpenExternalLinks(false);
    browser_->setLineWrapMode(QTextEdit::NoWrap);
    browser_->setAccessibleName("Recap");
    layout->addWidget(browser_, 1);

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
    calendar_->startup(schedulePath_, state_.options.Location.StatisticFile);
}

void RecapView::setRecapEncoding(RecapEncoding encoding)
{
    encoding_ = encoding;
    if (!shownStatisticFile_.empty())
        showRecap(shownStatisticFile_);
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

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > kRecapShownAtOnce) {
        // Read and shown while the event loop runs; an older recap does not
        // stay in the browser meanwhile.
        browser_->clear();
        fill_ = std::make_unique<Fill>();
        fill_->path = path;
        fillTimer_.start();
        return;
    }
    showRecapBytes(path, readFileBytes(path));
}

void RecapView::showRecapBytes(const std::string& path, const std::optional<std::string>& bytes)
{
    if (!bytes) {
        browser_->document()->setDefaultFont(font());
        browser_->setHtml(missingRecapPage(path));
        return;
    }
    const CodePage codePage = codePageOf(*bytes);
    // A plain text takes the character format of wherever the cursor was
    // (the heading of a page shown before): it starts afresh, so that every
    // recap is in the fixed-pitch font.
    browser_->document()->clear();
    browser_->setCurrentCharFormat(QTextCharFormat());
    if (looksLikeHtml(*bytes)) {
        browser_->document()->setDefaultFont(font());
        browser_->setHtml(QString::fromStdString(toUtf8(*bytes, codePage)));
    } else {
        browser_->document()->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        browser_->setPlainText(QString::fromStdString(toUtf8(recapScreenText(*bytes), codePage)));
    }
}

CodePage RecapView::codePageOf(const std::string& bytes)
{
    // The characters as the engine that wrote them meant them: a Windows
    // engine's box drawing, a native engine's UTF-8.
    return recapCodePage(
        bytes, encoding_,
        platform_.engineIsWindowsProgram(state_.engineBaseName, state_.options.Location.HomeDirectory));
}

void RecapView::fillStep()
{
    Fill& f = *fill_;
    if (!f.bytes) {
        // The first turn: the bytes, and what kind of text they are.
        f.bytes = readFileBytes(f.path);
        if (!f.bytes || looksLikeHtml(*f.bytes)) {
            // A page is not shown in pieces.
            const std::unique_ptr<Fill> done = std::move(fill_);
            fillTimer_.stop();
            showRecapBytes(done->path, done->bytes);
            emit recapFilled();
            return;
        }
        f.codePage = codePageOf(*f.bytes);
        f.document = new QTextDocument(browser_);
        f.document->setUndoRedoEnabled(false);
        f.document->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        f.document->setBaseUrl(browser_->document()->baseUrl());
        f.end = QTextCursor(f.document);
    }
    const std::string_view text(*f.bytes);
    QElapsedTimer turn;
    turn.start();
    do {
        const std::size_t end = recapPieceEnd(text, f.done, kRecapPiece);
        const QString piece =
            QString::fromStdString(toUtf8(recapScreenText(text.substr(f.done, end - f.done)), f.codePage));
        // The top shows in the browser at once, while the rest is gathered.
        if (f.done == 0) {
            browser_->document()->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            browser_->setPlainText(piece);
        }
        f.end.insertText(piece);
        f.done = end;
    } while (f.done < text.size() && turn.elapsed() < kRecapTurnMs);
    if (f.done < text.size())
        return;
    // Whole: the document takes the browser's place, seen where it was seen.
    fillTimer_.stop();
    const std::unique_ptr<Fill> done = std::move(fill_);
    const int across = browser_->horizontalScrollBar()->value();
    const int down = browser_->verticalScrollBar()->value();
    done->document->setUndoRedoEnabled(true);
    // The browser deletes a document of its own as it takes another; one of
    // an earlier fill is ours to delete.
    QTextDocument* before = browser_->document();
    const bool ours = before->parent() == browser_;
    browser_->setDocument(done->document);
    if (ours)
        before->deleteLater();
    browser_->horizontalScrollBar()->setValue(across);
    browser_->verticalScrollBar()->setValue(down);
    emit recapFilled();
}

void RecapView::stopFill()
{
    fillTimer_.stop();
    if (fill_ && fill_->document)
        delete fill_->document;
    fill_.reset();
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
