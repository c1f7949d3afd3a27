#include "run/ui/optionswindow.h"

#include <QKeyEvent>

#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "schedule/scheduledates.h"
#include "schedule/ui/calendargroup.h"

namespace runqlx {

namespace {
const char* const kCaption = "Options";
}  // namespace

OptionsWindow::OptionsWindow(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main), platform_(platform)
{
    setWindowTitle(kCaption);
    setModal(true);
    form_.values().Location = main.Location;
    binding_ = new OptionBinding(form_, main, platform, std::move(environment), this);
    connect(binding_, &OptionBinding::scheduleFileChosen, this, [this] { loadChosenSchedule(); });
}

OptionsWindow::~OptionsWindow() = default;

CalendarGroup* OptionsWindow::makeCalendar(QWidget* parent, bool stacked)
{
    CalendarGroupOptions options;
    options.loadCaption = "Update";
    options.autoLoadVisible = true;
    options.offersCancel = true;
    options.stacked = stacked;
    options.loadStarted = [this](const std::string& name) {
        setWindowTitle("Loading " + pathToQt(name) + "...Press ESC to Cancel");
    };
    options.loadFinished = [this] { setWindowTitle(kCaption); };
    calendar_ = new CalendarGroup(table_, platform_, options, parent);
    connect(calendar_, &CalendarGroup::loadRequested, this, [this] { loadChosenSchedule(); });
    connect(calendar_, &CalendarGroup::autoLoadToggled, this,
            [this](bool on) { binding_->edit([this, on] { form_.setAutoLoadSchedule(on); }); });
    return calendar_;
}

void OptionsWindow::takeOverFromMain()
{
    form_.takeOver(main_);
    setWindowTitle(kCaption);
}

void OptionsWindow::loadChosenSchedule()
{
    const std::string& name = form_.values().ScheduleOptions.ScheduleFile;
    if (name.empty() || !calendar_)
        return;
    const std::string path = joinPath(form_.values().Location.DATDirectory, name);
    // A failed load is reported; the caption does not go on naming it.
    if (!runGuarded(platform_, [this, &path] { calendar_->loadSchedule(path); }))
        setWindowTitle(kCaption);
}

void OptionsWindow::showCentred()
{
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        adjustSize();
        move(owner->frameGeometry().center() - rect().center());
    }
    exec();
}

void OptionsWindow::done(int result)
{
    // Every way of closing leaves the calendar's range ending in 2299.
    if (calendar_)
        calendar_->setLimits(DateRange{kCalendarMinimum, CalendarDate{2299, 12, 31}});
    setWindowTitle(kCaption);
    QDialog::done(result);
}

void OptionsWindow::keyPressEvent(QKeyEvent* event)
{
    // While a schedule loads, Esc asks whether to stop the load (on its
    // release) and does not close the window.
    if (event->key() == Qt::Key_Escape && calendar_ && calendar_->loadRunning()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace runqlx
