#include "run/ui/runoptions1024.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/scheduledates.h"
#include "schedule/ui/calendargroup.h"

namespace runqlx {

namespace {
const char* const kCaption = "Options";
constexpr std::int32_t kVersion36 = 1;
}  // namespace

void setClosedCalendarRange(CalendarGroup& calendar)
{
    calendar.setLimits(DateRange{kCalendarMinimum, CalendarDate{2299, 12, 31}});
}

Runoptions1024::Runoptions1024(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main), platform_(platform)
{
    setObjectName("Runoptions1024");
    setWindowTitle(kCaption);
    setModal(true);
    form_.values().Location = main.Location;
    binding_ = new OptionBinding(form_, main, platform, std::move(environment), this);

    // Left: the team panel or the schedule panel in the same place.
    panels_ = new QStackedWidget(this);
    team_ = new TeamPanel(*binding_, panels_);
    schedulePanel_ = new QWidget(panels_);
    auto* scheduleLayout = new QVBoxLayout(schedulePanel_);
    scheduleLayout->setContentsMargins(0, 0, 0, 0);
    schedule_ = new ScheduleOptionsGroup(*binding_, schedulePanel_);
    scheduleLayout->addWidget(schedule_);
    auto* calendarBox = new QGroupBox("Calendar", schedulePanel_);
    auto* calendarLayout = new QVBoxLayout(calendarBox);
    calendarLayout->setContentsMargins(2, 2, 2, 2);
    CalendarGroupOptions calendarOptions;
    calendarOptions.loadCaption = "Update";
    calendarOptions.autoLoadVisible = true;
    calendarOptions.offersCancel = true;
    calendarOptions.stacked = true;
    calendarOptions.loadStarted = [this](const std::string& name) {
        setWindowTitle("Loading " + pathToQt(name) + "...Press ESC to Cancel");
    };
    calendarOptions.loadFinished = [this] { setWindowTitle(kCaption); };
    calendar_ = new CalendarGroup(table_, platform_, calendarOptions, calendarBox);
    calendarLayout->addWidget(calendar_);
    scheduleLayout->addWidget(calendarBox, 1);
    panels_->addWidget(team_);
    panels_->addWidget(schedulePanel_);

    // Right: misc, statistical files, program options, the buttons.
    auto* right = new QVBoxLayout();
    misc_ = new MiscOptionsGroup(*binding_, this);
    statFiles_ = new StatFilesGroup(*binding_, this);
    program_ = new ProgramOptionsGroup(*binding_, this);
    right->addWidget(misc_);
    right->addWidget(statFiles_);
    right->addWidget(program_);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout();
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    clear_ = new QPushButton("C&lear", this);
    ok_->setDefault(true);
    for (QPushButton* b : {cancel_, clear_})
        b->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(clear_);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panels_, 1);
    layout->addLayout(right);
    // The window is not resizable: its size comes from its contents, so that
    // nothing is cut off with larger fonts or a higher scale factor.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, [this] { okCommand(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear_, &QPushButton::clicked, this, [this] { clearCommand(); });
    connect(binding_, &OptionBinding::scheduleFileChosen, this, [this] { loadChosenSchedule(); });
    connect(calendar_, &CalendarGroup::loadRequested, this, [this] { loadChosenSchedule(); });
    connect(calendar_, &CalendarGroup::autoLoadToggled, this,
            [this](bool on) { binding_->edit([this, on] { form_.setAutoLoadSchedule(on); }); });

    // The tab order follows the layout: the left panel, then the right groups, then the buttons.
    setTabOrder(clear_, team_->group());
    showPanelOfOptionType();
    binding_->refreshAll();
}

Runoptions1024::~Runoptions1024() = default;

void Runoptions1024::reset()
{
    form_.reset();
    // The dialog's variant of a reset also shows the team panel.
    panels_->setCurrentWidget(team_);
    binding_->refreshAll();
}

void Runoptions1024::showPanelOfOptionType()
{
    panels_->setCurrentWidget(form_.values().Options.OptionType == kOptionTypeSchedule ? schedulePanel_ : team_);
}

void Runoptions1024::prepare(std::int32_t engineVersionCode)
{
    // The folders and the program preferences are the main window's.
    RunOptions& o = form_.values();
    o.Location = main_.Location;
    o.Options.QLXVersion = main_.Options.QLXVersion;
    o.Options.SortBy = main_.Options.SortBy;
    o.Options.SortOrder = main_.Options.SortOrder;
    o.Options.ListViewStyle = main_.Options.ListViewStyle;
    o.Options.ListViewGrid = main_.Options.ListViewGrid;
    o.Options.LoadingScreen = main_.Options.LoadingScreen;
    o.Options.AutoLoadSchedule = main_.Options.AutoLoadSchedule;

    showPanelOfOptionType();
    team_->group()->setBattingOrderShown(engineVersionCode != kVersion36);
    setWindowTitle(kCaption);
    form_.fillLists();
    calendar_->showToday();
    runGuarded(platform_, [this] { form_.load(OptionsVariant::Dialog); });
    form_.setEngineVersion(engineVersionCode);
    showPanelOfOptionType();
    binding_->refreshAll();
    binding_->showRosterMessages();
}

void Runoptions1024::edit(std::int32_t engineVersionCode)
{
    prepare(engineVersionCode);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        adjustSize();
        move(owner->frameGeometry().center() - rect().center());
    }
    exec();
}

void Runoptions1024::okCommand()
{
    // A refused save keeps the dialog open, with the message shown.
    if (runGuarded(platform_, [this] { form_.confirm(OptionsVariant::Dialog); }))
        accept();
}

void Runoptions1024::clearCommand()
{
    binding_->edit([this] { form_.reset(); });
}

void Runoptions1024::loadChosenSchedule()
{
    const std::string& name = form_.values().ScheduleOptions.ScheduleFile;
    if (name.empty())
        return;
    const std::string path = joinPath(form_.values().Location.DATDirectory, name);
    if (!runGuarded(platform_, [this, &path] { calendar_->loadSchedule(path); }))
        setWindowTitle(kCaption);  // the load failed: its caption goes
}

void Runoptions1024::done(int result)
{
    // Every way of closing leaves the calendar's range ending in 2299.
    setClosedCalendarRange(*calendar_);
    setWindowTitle(kCaption);
    QDialog::done(result);
}

void Runoptions1024::keyPressEvent(QKeyEvent* event)
{
    // While a schedule loads, Esc asks whether to stop the load (on its
    // release), and does not close the window.
    if (event->key() == Qt::Key_Escape && calendar_->loadRunning()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace runqlx
