#include "schedule/ui/recapview.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextCharFormat>
#include <QUrl>
#include <QVBoxLayout>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/recapfile.h"
#include "schedule/ui/calendargroup.h"
#include "schedule/ui/runviewlineup.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

constexpr int kStatusHeight = 24;
constexpr int kSlideMilliseconds = 250;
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

RecapView::RecapView(AppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    browser_ = new QTextBrowser(this);
    browser_->setReadOnly(true);
    browser_->setOpenExternalLinks(false);
    browser_->setLineWrapMode(QTextEdit::NoWrap);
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

RecapView::~RecapView() = default;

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
    shownStatisticFile_ = statisticFile;
    const std::string path = recapFilePath(statisticFile);
    status_->setText(pathToQt(path));
    status_->setToolTip(pathToQt(path));

    const auto bytes = readFileBytes(path);
    const QString folder = pathToQt(folderPart(path));
    browser_->setSearchPaths({folder});
    browser_->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
    if (!bytes) {
        browser_->document()->setDefaultFont(font());
        browser_->setHtml(missingRecapPage(path));
        return;
    }
    // The characters as the engine that wrote them meant them: a Windows
    // engine's box drawing, a native engine's UTF-8.
    const CodePage codePage =
        recapCodePage(*bytes, encoding_,
                      platform_.engineIsWindowsProgram(state_.engineBaseName, state_.options.Location.HomeDirectory));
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

Runviewlineup* RecapView::pictureViewer()
{
    if (!viewer_)
        viewer_ = new Runviewlineup(platform_, window());
    return viewer_;
}

void RecapView::ballparkPictures()
{
    FileDialogRequest request;
    request.title = "View a ballpark picture";
    request.filter = Runviewlineup::pictureFilter();
    request.defaultSuffix = "jpg";
    const auto chosen = platform_.openFileName(request);
    setCurrentDirectory(state_.options.Location.HomeDirectory);
    if (!chosen)
        return;
    pictureViewer()->showPicture(*chosen);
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
