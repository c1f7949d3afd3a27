/*
 * Builds the "Go To Date" field, the month calendar and the "Today's Games:" list over a shared
 * schedule table, and drives loading that table. loadSchedule prepares the table, reads the file
 * with an event-pumping yield, then widens the calendar limits, narrows them to the season's span
 * and selects its first day. While a load runs, an application-wide event filter turns an Escape
 * release into the "Stop Loading?" question, whose answer sets CancelRequested for the reader to
 * poll. settingCalendar_ keeps calendar changes made by code from being copied back into the date
 * field.
 */
#include "schedule/ui/calendargroup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/calendarday.h"

namespace runqlx {

namespace {

QDate toQDate(const CalendarDate& d)
{
    return QDate(d.year, d.month, d.day);
}

CalendarDate fromQDate(const QDate& d)
{
    return {d.year(), d.month(), d.day()};
}

// The month calendar's own parts carry no names a screen reader could speak:
// its grid of days, the year field that opens over the year, and the arrows.
void nameCalendarParts(QCalendarWidget* calendar)
{
    calendar->setAccessibleName("Month calendar");
    // Any part that findChild does not find under its object name is skipped, so naming never
    // fails.
    const std::pair<const char*, const char*> parts[] = {{"qt_calendar_calendarview", "Days of the month"},
                                                         {"qt_calendar_yearedit", "Year"},
                                                         {"qt_calendar_prevmonth", "Previous month"},
                                                         {"qt_calendar_nextmonth", "Next month"}};
    for (const auto& [objectName, name] : parts)
        if (auto* part = calendar->findChild<QWidget*>(objectName))
            part->setAccessibleName(name);
}

}  // namespace

CalendarGroup::CalendarGroup(ScheduleTable& table, Platform& platform, CalendarGroupOptions options, QWidget* parent)
    : QWidget(parent), table_(table), platform_(platform), options_(std::move(options))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(10);

    auto* left = new QVBoxLayout();
    auto* dateLabel = new QLabel("Go To Date:", this);
    left->addWidget(dateLabel);
    auto* goRow = new QHBoxLayout();
    dateField_ = new QLineEdit(this);
    dateLabel->setBuddy(dateField_);
    // The mask shows each untyped position as '_'; dateText and setDateText translate it to and
    // from blanks.
    dateField_->setInputMask(kDateMask);
    dateField_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    dateField_->setFixedWidth(dateField_->fontMetrics().horizontalAdvance("00/00/00000") + 12);
    go_ = new QPushButton("Go", this);
    go_->setFixedWidth(36);
    goRow->addWidget(dateField_);
    goRow->addWidget(go_);
    goRow->addStretch(1);
    left->addLayout(goRow);
    left->addStretch(1);
    autoLoad_ = new QCheckBox("Auto Load Schedule", this);
    autoLoad_->setVisible(options_.autoLoadVisible);
    left->addWidget(autoLoad_);
    load_ = new QPushButton(options_.loadCaption, this);
    // Stays disabled until the auto-load box is checked; the toggled handler below enables it.
    load_->setEnabled(false);
    left->addWidget(load_);

    calendar_ = new QCalendarWidget(this);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    // Starting range only; setLimits replaces it on start-up and after every load.
    calendar_->setDateRange(toQDate(kCalendarMinimum), toQDate(kCalendarMaximum));
    nameCalendarParts(calendar_);

    auto* right = new QVBoxLayout();
    auto* gamesLabel = new QLabel("Today's Games:", this);
    right->addWidget(gamesLabel);
    games_ = new QListWidget(this);
    gamesLabel->setBuddy(games_);
    // The list only displays games: nothing can be selected and it never takes focus.
    games_->setSelectionMode(QAbstractItemView::NoSelection);
    games_->setFocusPolicy(Qt::NoFocus);
    games_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    right->addWidget(games_, 1);

    // Stacked: the calendar spans both columns of row 0, with the controls and the list below it;
    // the list keeps at least four lines of height.
    if (options_.stacked) {
        grid->addWidget(calendar_, 0, 0, 1, 2);
        grid->addLayout(left, 1, 0);
        grid->addLayout(right, 1, 1);
        grid->setColumnStretch(1, 1);
        games_->setMinimumHeight(games_->fontMetrics().lineSpacing() * 4);
    } else {
        grid->addLayout(left, 0, 0);
        grid->addWidget(calendar_, 0, 1);
        grid->addLayout(right, 0, 2);
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 2);
    }

    if (!options_.initialDate.empty())
        setDateText(options_.initialDate);

    // Each handler body runs through runGuarded with the platform, so a DateError from "Go" is
    // handed to it.
    connect(go_, &QPushButton::clicked, this, [this] { runGuarded(platform_, [this] { goToDate(); }); });
    connect(calendar_, &QCalendarWidget::selectionChanged, this,
            [this] { runGuarded(platform_, [this] { calendarSelectionChanged(); }); });
    connect(load_, &QPushButton::clicked, this, &CalendarGroup::loadRequested);
    // The load button follows the box; the owner is told only when setAutoLoad did not ask for
    // quiet.
    connect(autoLoad_, &QCheckBox::toggled, this, [this](bool on) {
        load_->setEnabled(on);
        if (!quietAutoLoad_)
            emit autoLoadToggled(on);
    });
}

CalendarGroup::~CalendarGroup()
{
    // A load may still have installed the filter on the application.
    qApp->removeEventFilter(this);
}

std::string CalendarGroup::dateText() const
{
    QString shown = dateField_->displayText();
    // Untyped positions become spaces, for example "  /  /    " for an empty field.
    shown.replace('_', ' ');
    return fromQt(shown);
}

void CalendarGroup::setDateText(const std::string& text)
{
    QString masked = toQt(text);
    // Spaces become the mask's blank character; otherwise they would be taken as typed characters.
    masked.replace(' ', '_');
    dateField_->setText(masked);
}

QStringList CalendarGroup::gameLines() const
{
    QStringList out;
    for (int i = 0; i < games_->count(); ++i)
        out << games_->item(i)->text();
    return out;
}

void CalendarGroup::setLimits(const DateRange& range)
{
    limits_ = range;
    // Narrowing the range can move the selection and emit selectionChanged; the flag makes
    // calendarSelectionChanged ignore it, so the date field keeps its text.
    settingCalendar_ = true;
    calendar_->setDateRange(toQDate(range.minimum), toQDate(range.maximum));
    settingCalendar_ = false;
}

void CalendarGroup::selectOnCalendar(const CalendarDate& date)
{
    settingCalendar_ = true;
    calendar_->setSelectedDate(toQDate(date));
    settingCalendar_ = false;
}

void CalendarGroup::calendarSelectionChanged()
{
    if (settingCalendar_)
        return;
    // A date picked by the user goes into the field in full, then that day's games are listed.
    setDateText(formatDate(fromQDate(calendar_->selectedDate())));
    showDay();
}

void CalendarGroup::showDay()
{
    games_->clear();
    for (const std::string& line : dayGameLines(table_, dateText()))
        games_->addItem(toQt(line));
}

void CalendarGroup::goToDate()
{
    // Parsing and the range check throw before anything is changed, so a bad entry leaves the
    // field, the calendar and the list as they were.
    const CalendarDate date = parseDate(dateText(), currentYear());
    checkDateInRange(date, limits_);
    selectOnCalendar(date);
    showDay();
}

void CalendarGroup::showToday()
{
    const CalendarDate now = today();
    selectOnCalendar(now);
    setDateText(formatDate(now));
}

void CalendarGroup::setAutoLoad(bool on, bool notify)
{
    // Read by the toggled handler; reset afterwards, so later clicks notify again.
    quietAutoLoad_ = !notify;
    autoLoad_->setChecked(on);
    // Set here as well, because setChecked with an unchanged value emits no toggled.
    load_->setEnabled(on);
    quietAutoLoad_ = false;
}

bool CalendarGroup::autoLoad() const
{
    return autoLoad_->isChecked();
}

bool CalendarGroup::loadSchedule(const std::string& path)
{
    // A second load requested through the event loop while one runs is ignored.
    if (!autoLoad() || loadRunning_)
        return false;
    loadRunning_ = true;
    // Cleared on every way out, a throw included, so a failed load never blocks the next one.
    const ScopeExit running([this] { loadRunning_ = false; });
    beginScheduleLoad(table_);
    if (options_.loadStarted)
        options_.loadStarted(fileNamePart(path));
    // Only owners that offer cancel get the Escape filter; removing it on exit is harmless when it
    // was never installed.
    if (options_.offersCancel)
        qApp->installEventFilter(this);
    const ScopeExit filterScope([this] { qApp->removeEventFilter(this); });

    // Lets the caption set by loadStarted paint before reading begins.
    platform_.processEvents();
    setDateText("  /  /  ");
    // The yield pumps events after each accepted chunk; that is where an Escape release arrives
    // and sets CancelRequested.
    const ScheduleReadResult result = readScheduleFile(table_, path, [this] { platform_.processEvents(); });
    // After a cancel the limits, calendar and list stay as they were before the load.
    if (result.cancelled)
        return false;

    // Widen first, so that narrowing to the season is always accepted.
    setLimits(kCalendarLimits);
    ScheduleSpan span;
    try {
        span = scheduleSpan(table_, currentYear());
    } catch (const std::exception& e) {
        // A file that could not be read fails as an empty one; the message
        // says why on its next line.
        if (result.readProblem.empty())
            throw;
        throw DateError(std::string(e.what()) + "\nThe schedule file " + path +
                        " cannot be read: " + result.readProblem);
    }
    // The season's span replaces the wide limits, and its first day is selected.
    setLimits(span.range);
    selectOnCalendar(span.first);
    // The field shows the whole date, so that its key is the first day's.
    setDateText(formatDate(span.first));
    showDay();
    if (options_.loadFinished)
        options_.loadFinished();
    // The warning comes after the calendar is set up on the games that did fit.
    if (result.full)
        platform_.showMessage(result.notice, MessageIcon::Warning);
    return true;
}

void CalendarGroup::escapeReleased()
{
    // askingToStop_ stops a second Escape, delivered while the question is open, from asking
    // again.
    if (!table_.Loading || !loadRunning_ || askingToStop_)
        return;
    askingToStop_ = true;
    const ScopeExit asking([this] { askingToStop_ = false; });
    // OK: the reader stops at its next poll, and loadFinished runs at once so the owner can
    // restore its caption.
    if (platform_.askOkCancel("Stop Loading?", "Run QLX Warning", MessageIcon::Warning)) {
        table_.CancelRequested = true;
        if (options_.loadFinished)
            options_.loadFinished();
    } else {
        table_.CancelRequested = false;
    }
}

void CalendarGroup::abandonLoad()
{
    // Only sets the flag; the running read ends at its next poll and returns as cancelled.
    if (loadRunning_ && table_.Loading)
        table_.CancelRequested = true;
}

bool CalendarGroup::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every window's events; only a non-repeated Escape release inside this
    // group's window is consumed, and all others pass on.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window()) {
            escapeReleased();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalendarGroup::startup(const std::string& schedulePath, const std::string& statisticFile)
{
    // The limits are reset even when the switch is off.
    setLimits(kCalendarLimits);
    if (!autoLoad())
        return;
    try {
        // A path without a file name loads nothing and leaves the initial date in the field.
        if (fileNamePart(schedulePath).empty())
            return;
        // False means nothing ran or the load was cancelled; neither ends on "No games to load".
        if (!loadSchedule(schedulePath))
            return;
        // A missing, unreadable or out-of-range resume date throws and ends in the fallback below.
        resumeDate_ = readResumeDate(resultsFilePath(statisticFile));
        const CalendarDate date = parseDate(resumeDate_, currentYear());
        checkDateInRange(date, limits_);
        selectOnCalendar(date);
        setDateText(formatDate(date));
        showDay();
    } catch (const std::exception&) {
        // Any std::exception from the load, the span or the resume date ends here.
        showNoGamesToLoad();
    }
}

void CalendarGroup::showNoGamesToLoad()
{
    // Limits are widened again before the calendar moves to today.
    setLimits(kCalendarLimits);
    games_->clear();
    games_->addItem(kNoGamesToLoad);
    showToday();
}

}  // namespace runqlx
