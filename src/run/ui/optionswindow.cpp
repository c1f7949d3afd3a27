#include "run/ui/optionswindow.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qtaccessible.h"
#include "platform/qtscreens.h"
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
    auto* outer = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    setSpokenName(scroll_, "All options");
    content_ = new QWidget(scroll_);
    scroll_->setWidget(content_);
    outer->addWidget(scroll_, 1);
    buttons_ = new QHBoxLayout();
    outer->addLayout(buttons_);
    form_.takeOver(main);
    binding_ = new OptionBinding(form_, main, platform, std::move(environment), this);
    connect(binding_, &OptionBinding::scheduleFileChosen, this, [this] { loadChosenSchedule(); });
    // The batting-order row follows the engine in charge, whatever changed it
    // (opening, "Clear", a loaded season, the wizard's version chooser).
    connect(binding_, &OptionBinding::changed, this, [this] {
        if (team_)
            team_->group()->setBattingOrderShown(form_.battingOrderOffered());
    });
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

void OptionsWindow::openForm(std::int32_t engineVersionCode, OptionsVariant variant, std::string* engineBaseName)
{
    setWindowTitle(kCaption);
    const ScannedFolder* scanned =
        binding_->environment().scannedFolder ? binding_->environment().scannedFolder() : nullptr;
    runGuarded(platform_, [&] {
        form_.open(FormSource{main_, engineVersionCode, scanned}, variant, nullptr, engineBaseName);
    });
    if (calendar_)
        calendar_->showToday();
    binding_->refreshAll();
    if (!form_.listingProblem().empty())
        platform_.showMessage(datFolderNotListedMessage(form_), MessageIcon::Warning);
    binding_->showRosterMessages();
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

void OptionsWindow::fitToScreen()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    if (!screen)
        return;
    // What the contents want: all of them, with the buttons below.
    const QSize contents = content_->sizeHint();
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const QSize row = buttons_->sizeHint();
    const ScreenSize wanted{std::max(contents.width(), row.width()) + m.left() + m.right(),
                            contents.height() + spacing + row.height() + m.top() + m.bottom()};
    const QSize frame = frameExtent(*this);
    const ScreenRect available = screenRect(screen->availableGeometry());
    ScreenSize fitted = fittedSize(wanted, available, {frame.width(), frame.height()});
    // A side that scrolls takes a scroll bar on the other side, where there is room for it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (fitted.height < wanted.height)
        fitted.width = std::min(fitted.width + bar, std::max(1, available.width - frame.width()));
    if (fitted.width < wanted.width)
        fitted.height = std::min(fitted.height + bar, std::max(1, available.height - frame.height()));
    setFixedSize(fitted.width, fitted.height);
    const QRect over = owner ? owner->frameGeometry() : screen->availableGeometry();
    const ScreenRect place =
        centredWithin({fitted.width + frame.width(), fitted.height + frame.height()}, screenRect(over), available);
    move(place.x, place.y);
}

void OptionsWindow::showCentred()
{
    fitToScreen();
    exec();
}

void OptionsWindow::done(int result)
{
    // A schedule still loading stops with the window: it must not set up a
    // calendar nobody sees. Every way of closing leaves the calendar's range
    // ending in 2299.
    if (calendar_) {
        calendar_->abandonLoad();
        calendar_->setLimits(DateRange{kCalendarMinimum, CalendarDate{2299, 12, 31}});
    }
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
