#include "run/ui/runoptions1024wizard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/guard.h"
#include "schedule/ui/calendargroup.h"

namespace runqlx {

namespace {

QWidget* page(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* p = new QWidget(parent);
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) {
        w->setParent(p);
        layout->addWidget(w);
    }
    layout->addStretch(1);
    return p;
}

}  // namespace

Runoptions1024wizard::Runoptions1024wizard(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                                           WizardEnvironment wizardEnvironment, QWidget* parent)
    : OptionsWindow(main, platform, std::move(environment), parent), wizardEnvironment_(std::move(wizardEnvironment))
{
    setObjectName("Runoptions1024wizard");

    header_ = new QLabel(content_);
    QFont headerFont = header_->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.2);
    header_->setFont(headerFont);

    // Page 1: the option type and the engine version.
    auto* first = new QWidget(content_);
    auto* form = new QFormLayout(first);
    type_ = new QComboBox(first);
    type_->addItems({"Team Options", "Schedule Options"});
    version_ = new QComboBox(first);
    for (int i = 0; i < kEngineVersionCount; ++i)
        version_->addItem(QString::fromLatin1(engineVersions()[i].wizardCaption));
    form->addRow("&Option Type:", type_);
    form->addRow("&QLX Version:", version_);

    team_ = new TeamPanel(*binding_, content_);
    schedule_ = new ScheduleOptionsGroup(*binding_, content_);
    auto* calendarBox = new QGroupBox("Calendar View", content_);
    auto* calendarLayout = new QVBoxLayout(calendarBox);
    calendarLayout->setContentsMargins(2, 2, 2, 2);
    calendarLayout->addWidget(makeCalendar(calendarBox, false));
    misc_ = new MiscOptionsGroup(*binding_, content_);
    statFiles_ = new StatFilesGroup(*binding_, content_);
    program_ = new ProgramOptionsGroup(*binding_, content_);

    pages_ = new QStackedWidget(content_);
    pages_->addWidget(page(pages_, {first}));
    pages_->addWidget(page(pages_, {team_}));
    pages_->addWidget(page(pages_, {schedule_, calendarBox}));
    pages_->addWidget(page(pages_, {misc_}));
    pages_->addWidget(page(pages_, {statFiles_}));
    pages_->addWidget(page(pages_, {program_}));

    done_ = new QPushButton("&Done", this);
    cancel_ = new QPushButton("Cancel", this);
    clear_ = new QPushButton("C&lear", this);
    back_ = new QPushButton("<< &Back", this);
    next_ = new QPushButton("&Next >>", this);
    next_->setDefault(true);
    for (QPushButton* b : {done_, cancel_, clear_, back_})
        b->setAutoDefault(false);
    buttons_->addWidget(done_);
    buttons_->addWidget(cancel_);
    buttons_->addWidget(clear_);
    buttons_->addStretch(1);
    buttons_->addWidget(back_);
    buttons_->addWidget(next_);

    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    layout->addWidget(pages_, 1);
    // The size of the largest page, so that no page is cut off; on a screen
    // too small for it the page scrolls, the buttons staying below it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(next_, &QPushButton::clicked, this, [this] { nextCommand(); });
    connect(back_, &QPushButton::clicked, this, [this] { backCommand(); });
    connect(done_, &QPushButton::clicked, this, [this] { doneCommand(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear_, &QPushButton::clicked, this, [this] { clearCommand(); });
    connect(type_, &QComboBox::activated, this, [this](int index) { optionTypeChosen(index); });
    connect(version_, &QComboBox::activated, this, [this](int index) { versionChosen(index); });
    // Page 1 shows what the options hold after whatever changed them ("Clear",
    // a loaded season), like every other page.
    connect(binding_, &OptionBinding::changed, this, [this] { showChoosers(); });

    showPage(kWizardFirstPage);
    binding_->refreshAll();
}

Runoptions1024wizard::~Runoptions1024wizard() = default;

WizardType Runoptions1024wizard::optionType() const
{
    return wizardTypeFor(form_.values().Options.OptionType);
}

void Runoptions1024wizard::reset()
{
    form_.reset();
    binding_->refreshAll();
}

void Runoptions1024wizard::prepare(std::int32_t engineVersionCode)
{
    showPage(kWizardFirstPage);
    // The main window's engine version; a stored version outside 0..3 leaves
    // the chooser as the main window has it. "QLX Version:" shows the stored
    // version (4.0 when none is stored); the N/Y/C cells and the
    // batting-order row follow it, since "Done" makes it the engine that runs.
    std::string engine;
    openForm(engineVersionCode, OptionsVariant::Wizard, &engine);
    if (!engine.empty() && wizardEnvironment_.engineLoaded)
        wizardEnvironment_.engineLoaded(engine);
}

void Runoptions1024wizard::edit(std::int32_t engineVersionCode)
{
    prepare(engineVersionCode);
    showCentred();
}

void Runoptions1024wizard::showPage(int page)
{
    page_ = page;
    pages_->setCurrentIndex(page - 1);
    header_->setText(QString::fromLatin1(wizardPageHeader(page)));
    showButtons();
    // The focus goes to the page, never to a button the page change left it
    // on ("Next >>" disabled on the last page would hand it to "Done", which
    // a Space would then press).
    QWidget* shown = pages_->currentWidget();
    QWidget* focus = focusWidget();
    if (focus && shown->isAncestorOf(focus))
        return;
    QWidget* w = this;
    do {
        w = w->nextInFocusChain();
        if (shown->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    } while (w != this);
}

void Runoptions1024wizard::showButtons()
{
    const WizardButtons b = wizardButtons(page_, optionType());
    back_->setEnabled(b.back);
    next_->setEnabled(b.next);
    done_->setEnabled(b.done);
    clear_->setEnabled(b.clear);
    // Enter leads on: to the next page, or on the last page "Done".
    (b.next ? next_ : done_)->setDefault(true);
}

void Runoptions1024wizard::optionTypeChosen(int index)
{
    // Kept in memory at once; it reaches dizaze.ini with the next save.
    binding_->edit([this, index] { form_.setOptionType(optionTypeFor(typeForEntry(index))); });
}

void Runoptions1024wizard::versionChosen(int index)
{
    if (const auto code = codeForVersionEntry(index))
        binding_->edit([this, code] { form_.setNumber(OptionId::QLXVersion, *code); });
}

void Runoptions1024wizard::showChoosers()
{
    const auto entry = versionEntryForCode(form_.values().Options.QLXVersion);
    version_->setCurrentIndex(entry ? *entry : -1);
    type_->setCurrentIndex(typeEntryFor(optionType()));
    // A page of the other run kind is no page of this run: back to the first.
    if (!wizardPageOf(page_, optionType()))
        showPage(kWizardFirstPage);
    showButtons();
}

void Runoptions1024wizard::nextCommand()
{
    if (next_->isEnabled())
        showPage(nextWizardPage(page_, optionType()));
}

void Runoptions1024wizard::backCommand()
{
    if (back_->isEnabled())
        showPage(previousWizardPage(page_, optionType()));
}

void Runoptions1024wizard::doneCommand()
{
    if (!done_->isEnabled())
        return;
    const std::optional<std::int32_t> version = codeForVersionEntry(version_->currentIndex());
    // A refused write keeps the wizard open, with the message shown.
    if (runGuarded(platform_, [this, &version] {
            if (wizardEnvironment_.finish)
                wizardEnvironment_.finish(version);
        }))
        accept();
}

void Runoptions1024wizard::clearCommand()
{
    if (clear_->isEnabled())
        binding_->edit([this] { form_.reset(); });
}

}  // namespace runqlx
