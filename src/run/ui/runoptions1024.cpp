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
    panels_ = new QStackedWidget(content_);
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

    // Right: misc, statistical files, program options; below them the buttons.
    auto* right = new QVBoxLayout();
    misc_ = new MiscOptionsGroup(*binding_, content_);
    statFiles_ = new StatFilesGroup(*binding_, content_);
    program_ = new ProgramOptionsGroup(*binding_, content_);
    right->addWidget(misc_);
    right->addWidget(statFiles_);
    right->addWidget(program_);
    right->addStretch(1);
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    clear_ = new QPushButton("C&lear", this);
    ok_->setDefault(true);
    for (QPushButton* b : {cancel_, clear_})
        b->setAutoDefault(false);
    buttons_->addStretch(1);
    buttons_->addWidget(ok_);
    buttons_->addWidget(cancel_);
    buttons_->addWidget(clear_);

    auto* layout = new QHBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panels_, 1);
    layout->addLayout(right);
    // The contents take the size they want, so that nothing is cut off with
    // larger fonts or a higher scale factor; on a screen too small for them
    // they scroll, with the buttons still below them.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, [this] { okCommand(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear_, &QPushButton::clicked, this, [this] { clearCommand(); });

    // The tab order follows the layout: the left panel, then the right groups, then the buttons.
    setTabOrder(program_, ok_);
    // The panel shows the run the options make, whatever changed them ("Clear",
    // a loaded season): what the dialog shows when it closes is what runs.
    connect(binding_, &OptionBinding::changed, this, [this] { showPanelOfOptionType(); });
    binding_->refreshAll();
}

Runoptions1024::~Runoptions1024() = default;

void Runoptions1024::reset()
{
    // A reset makes a team run, so the team panel shows.
    form_.reset();
    binding_->refreshAll();
}

void Runoptions1024::showPanelOfOptionType()
{
    // Another text names neither run: the panel shown stays.
    const std::string& type = form_.values().Options.OptionType;
    if (type == kOptionTypeSchedule)
        panels_->setCurrentWidget(schedulePanel_);
    else if (type == kOptionTypeTeam)
        panels_->setCurrentWidget(team_);
}

void Runoptions1024::prepare(std::int32_t engineVersionCode)
{
    openForm(engineVersionCode, OptionsVariant::Dialog);
}

void Runoptions1024::edit(std::int32_t engineVersionCode)
{
    prepare(engineVersionCode);
    showCentred();
}

void Runoptions1024::okCommand()
{
    // A refused save keeps the dialog open, with the message shown. The
    // starters checked against their team files show as they now are.
    const bool confirmed = runGuarded(platform_, [this] { form_.confirm(OptionsVariant::Dialog); });
    binding_->refreshAll();
    binding_->showRosterMessages();
    if (confirmed)
        accept();
}

void Runoptions1024::clearCommand()
{
    binding_->edit([this] { form_.reset(); });
}

}  // namespace runqlx
