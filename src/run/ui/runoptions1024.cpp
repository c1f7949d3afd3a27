#include "run/ui/runoptions1024.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/guard.h"
#include "schedule/ui/calendargroup.h"

namespace runqlx {

Runoptions1024::Runoptions1024(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                               QWidget* parent)
    : OptionsWindow(main, platform, std::move(environment), parent)
{
    setObjectName("Runoptions1024");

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
    calendarLayout->addWidget(makeCalendar(calendarBox, true));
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
    takeOverFromMain();
    team_->group()->setBattingOrderShown(engineVersionCode != kEngineVersion36);
    binding_->fillLists();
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
    showCentred();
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

}  // namespace runqlx
