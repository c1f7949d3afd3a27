/*
 * Qt group boxes and a team panel that show and edit an OptionForm through one shared
 * OptionBinding. Every control change goes through OptionBinding::edit, which runs the change
 * under runGuarded, shows the messages the form collected and emits changed. Every group and the
 * panel listen to changed and rebuild their widgets from the form's values. Each rebuild runs
 * under signal blockers, so values written back do not come round again as edits.
 * OptionControlGroup keeps the maps from check boxes and spin boxes to option ids, and the widgets
 * whose enabled state follows the form's usable().
 */
#include "run/ui/optiongroups.h"

#include <QStyleOptionComboBox>

#include <QPainter>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qtaccessible.h"
#include "platform/qttext.h"
#include "run/optionlists.h"
#include "run/seasoncommands.h"
#include "schedule/statfiles.h"
#include "teams/roster.h"
#include "tools/externalfiles.h"

namespace runqlx {

namespace {

using Id = OptionId;
using C = FormControl;

// Overloads that let replaceItems read an item's text from a combo box or a list widget alike.
QString itemTextOf(const QComboBox* list, int i)
{
    return list->itemText(i);
}

QString itemTextOf(const QListWidget* list, int i)
{
    return list->item(i)->text();
}

// Puts `items` into a list, leaving it as it is (its choice, its scrolling)
// when it already holds them.
template <typename List> void replaceItems(List* list, const QStringList& items)
{
    // Lists match only with the same count and the same text at each index, in order. Any
    // difference clears and refills the whole list, which gives up its current choice and scroll
    // position.
    bool same = list->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = itemTextOf(list, i) == items[i];
    if (!same) {
        list->clear();
        list->addItems(items);
    }
}

// Fills a list with `entries` (file names), unless `refill` is false, and
// selects `current` ("" for none).
void showChoices(QComboBox* list, const std::vector<std::string>& entries, const std::string& current,
                 bool refill = true)
{
    // Blocked, so the refill and the new current index reach no slot as if the user had chosen.
    const QSignalBlocker block(list);
    if (refill) {
        QStringList items;
        for (const auto& e : entries)
            items << pathToQt(e);
        // A string-list model (the team lists share one) takes the whole list in a single call.
        // Other boxes are compared and replaced item by item.
        if (auto* strings = qobject_cast<QStringListModel*>(list->model()))
            strings->setStringList(items);  // at once, not item by item
        else
            replaceItems(list, items);
    }
    // The index of the entry equal to `current`. The loop keeps the last match when names repeat,
    // and -1 (no selection) when `current` is not among the entries.
    int index = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<size_t>(i)] == current)
            index = i;
    list->setCurrentIndex(index);
}

// A text field showing `text`, left alone while it already does (so typing
// keeps its cursor).
void showText(QLineEdit* field, const std::string& text)
{
    const QString shown = pathToQt(text);
    // setText would move the cursor to the end of a field the user is typing in, so an unchanged
    // text is not written.
    if (field->text() == shown)
        return;
    const QSignalBlocker block(field);
    field->setText(shown);
}

QLabel* fixedLabel(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setFont(rosterFont());
    return l;
}

// The width of `chars` characters of the roster font, for the lists.
int rosterWidth(int chars)
{
    // Measured in '0' characters of the roster font. For example, rosterWidth(52) is the advance
    // of a string of 52 zeros.
    return QFontMetrics(rosterFont()).horizontalAdvance(QString(chars, '0'));
}

// Where a closed combo box starts its text, from its left edge.
int comboTextInset(const QComboBox* combo)
{
    // The style is asked where the edit field of a framed box of this height lies. The box is
    // given a fixed nominal width, since only the field's left edge is used.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = QRect(0, 0, 400, combo->sizeHint().height());
    option.frame = true;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return field.left() + 1;
}

// The heading over a pitcher box: its captions (the label's text, as it
// stands) drawn each over the figure it names, where the box's entries put
// that figure.
class FieldHeading : public QLabel {
public:
    // The inset is the offset of the pitcher box's text, so the captions line up with the entries
    // below them.
    FieldHeading(const char* text, int inset, QWidget* parent)
        : QLabel(QString::fromLatin1(text), parent), inset_(inset)
    {
        setFont(rosterFont());
    }
    QSize sizeHint() const override
    {
        // As wide as the inset plus one full pitcher entry, and one line high.
        return {inset_ + rosterWidth(static_cast<int>(kPitcherEntryLength)), fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        // The pen follows the enabled state, so a disabled heading is greyed like other labels.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
        // Centres the text vertically. With height 20, ascent 12 and descent 4, the baseline is
        // (20 + 12 - 4) / 2 = 14.
        const int baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
        // Each caption is right-aligned to end at its field's end column, counted in characters.
        // With inset 4, charWidth 8 and f.end 10, the caption ends at x 84; one 24 pixels wide
        // starts at x 60.
        for (const EntryField& f : pitcherEntryFields()) {
            const QString caption = QString::fromLatin1(f.caption);
            const int right = inset_ + charWidth * static_cast<int>(f.end);
            painter.drawText(right - fontMetrics().horizontalAdvance(caption), baseline, caption);
        }
    }

private:
    int inset_;
};

}  // namespace

// The system's fixed-width font, scaled to 0.85 of its point size and never below 7 points. A
// 10-point font becomes 8.5 points; an 8-point font becomes 7 (6.8 raised to the floor).
QFont rosterFont()
{
    // A little smaller than the text around it, so that both sides' lists
    // stand side by side.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font sized in pixels reports no point size (Qt gives -1), and is then kept as it is.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(7.0, f.pointSizeF() * 0.85));
    return f;
}

// ---- OptionBinding -----------------------------------------------------------

OptionBinding::OptionBinding(OptionForm& form, const RunOptions& main, Platform& platform,
                             OptionsEnvironment environment, QObject* parent)
    : QObject(parent), form_(form), main_(main), platform_(platform), environment_(std::move(environment))
{
}

// The one path every control change takes. The change runs under runGuarded with the platform.
// After that, the form's pending roster messages and notices are shown, and changed makes every
// listening group refresh.
void OptionBinding::edit(const std::function<void()>& change)
{
    runGuarded(platform_, change);
    showRosterMessages();
    emit changed();
}

void OptionBinding::fillLists()
{
    // The form's lists are rebuilt from the main window's last scan, which is nullptr when the
    // environment supplies none.
    form_.fillLists(scannedFolder());
}

void OptionBinding::showRosterMessages()
{
    // Roster messages are shown as errors first, then the form's notices as warnings.
    for (const auto& message : form_.takeRosterMessages())
        platform_.showMessage(message, MessageIcon::Error);
    for (const auto& notice : form_.takeNotices())
        platform_.showMessage(notice, MessageIcon::Warning);
}

const ScannedFolder* OptionBinding::scannedFolder() const
{
    // nullptr when the environment has no scannedFolder callback.
    return environment_.scannedFolder ? environment_.scannedFolder() : nullptr;
}

// ---- ThreeWaySpinBox -----------------------------------------------------------

ThreeWaySpinBox::ThreeWaySpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The cells' own range; the form's engine brings the maximum it takes.
    setRange(0, kThreeWayMaximum);
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A typed letter counts only once typing ends (Enter or leaving the field), as with the form's
    // other spin boxes.
    setKeyboardTracking(false);
}

QString ThreeWaySpinBox::textFromValue(int value) const
{
    // The cell shows a letter for its value and never the number.
    return QString(QChar(threeWayLetter(value)));
}

int ThreeWaySpinBox::valueFromText(const QString& text) const
{
    const QString t = text.trimmed().toUpper();
    // "C" reads as 2 and "Y" as 1; anything else, such as "N", reads as 0. validate has already
    // narrowed the text to an allowed letter.
    return t == "C" ? 2 : t == "Y" ? 1 : 0;
}

QValidator::State ThreeWaySpinBox::validate(QString& input, int& pos) const
{
    (void)pos;
    const QString t = input.trimmed().toUpper();
    // An empty text is only Intermediate, so the user can delete the letter before typing another.
    if (t.isEmpty())
        return QValidator::Intermediate;
    // The allowed letters depend on the maximum the form set. With maximum 1 only "N" and "Y"
    // pass; with maximum 2, "C" passes too.
    if (t.size() == 1 && QString("NYC").left(maximum() + 1).contains(t)) {
        // Written back in upper case, so a typed "y" shows as "Y".
        input = t;
        return QValidator::Acceptable;
    }
    return QValidator::Invalid;
}

// ---- OptionControlGroup -----------------------------------------------------------

OptionControlGroup::OptionControlGroup(const QString& title, OptionBinding& binding, QWidget* parent)
    : QGroupBox(title, parent), binding_(binding)
{
    // Every group refreshes after every edit, whichever group it came from.
    connect(&binding_, &OptionBinding::changed, this, [this] { refresh(); });
}

QCheckBox* OptionControlGroup::box(const QString& caption, OptionId option)
{
    // The group parents the box, and refreshBoxes sets its checked state from the option in
    // boxes_.
    auto* b = new QCheckBox(caption, this);
    boxes_[b] = option;
    // clicked fires only on a user's click, not on setChecked, so a refresh does not turn into an
    // edit.
    connect(b, &QCheckBox::clicked, this,
            [this, option](bool on) { binding_.edit([this, option, on] { binding_.form().setFlag(option, on); }); });
    return b;
}

QSpinBox* OptionControlGroup::number(OptionId option)
{
    auto* n = new QSpinBox(this);
    // The range a load clamps the stored number to, from the option's row.
    const OptionRow& row = optionRow(option);
    // The box's range is the option row's minimum and maximum.
    n->setRange(row.minimum, row.maximum);
    n->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    n->setAlignment(Qt::AlignRight);
    // A typed number counts once the user has finished typing it (Enter or
    // leaving the field): "12" does not pass through 1 and its rules. The
    // arrows still count at once.
    n->setKeyboardTracking(false);
    // Recorded so that refreshBoxes writes the form's value into this box.
    numbers_[n] = option;
    // valueChanged also fires on a programmatic setValue; refreshBoxes blocks it for that reason.
    connect(n, &QSpinBox::valueChanged, this, [this, option](int value) {
        binding_.edit([this, option, value] { binding_.form().setNumber(option, value); });
    });
    return n;
}

// Only recorded here. The widget's enabled state is applied on every refreshBoxes and follows
// form.usable(control).
void OptionControlGroup::usableWhen(QWidget* widget, FormControl control)
{
    usability_.emplace_back(widget, control);
}

void OptionControlGroup::refreshBoxes()
{
    const OptionForm& f = binding_.form();
    // Enabled states come first, then box checks, then numbers. Each value is written under a
    // blocker, so nothing written here comes back through binding_.edit.
    for (auto& [w, control] : usability_)
        w->setEnabled(f.usable(control));
    for (auto& [b, id] : boxes_) {
        const QSignalBlocker block(b);
        b->setChecked(flagField(f.values(), id));
    }
    for (auto& [n, id] : numbers_) {
        const QSignalBlocker block(n);
        n->setValue(integerField(f.values(), id));
    }
}

// ---- TeamOptionsGroup -----------------------------------------------------------

TeamOptionsGroup::TeamOptionsGroup(OptionBinding& binding, QWidget* parent)
    : OptionControlGroup("&Team Options", binding, parent)
{
    // Columns: 0 holds the check boxes and captions, 1 and 2 the visitor and home, 3 the Edit
    // buttons and extra boxes, and 4 takes the slack.
    grid_ = new QGridLayout(this);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(3);

    // One team row: a use-box in column 0, the team list across columns 1 and 2, and the side's
    // Edit button in column 3.
    auto teamRow = [&](int row, const QString& caption, Id use, Side side) {
        grid_->addWidget(box(caption, use), row, 0);
        QComboBox* list = teamCombo(side);
        grid_->addWidget(list, row, 1, 1, 2);
        auto* edit = new QPushButton("Edit", this);
        edit->setAutoDefault(false);
        setSpokenName(edit, side == Side::Visiting ? "Edit visiting team" : "Edit home team");
        grid_->addWidget(edit, row, 3);
        (side == Side::Visiting ? visitingEdit_ : homeEdit_) = edit;
        // The list and its button are enabled separately, each by its own form control.
        usableWhen(list, side == Side::Visiting ? C::VisitingTeam : C::HomeTeam);
        usableWhen(edit, side == Side::Visiting ? C::VisitingEdit : C::HomeEdit);
        // Edit opens the team the form's values name for that side, in the form's DAT directory,
        // at the time of the click.
        connect(edit, &QPushButton::clicked, this, [this, side] {
            binding_.edit([this, side] {
                const auto& t = binding_.form().values();
                editTeam(binding_.platform(), t.Location.DATDirectory,
                         side == Side::Visiting ? t.TeamOptions.VisitingTeam : t.TeamOptions.HomeTeam);
            });
        });
    };
    teamRow(0, "&Visitor", Id::UseVisitingTeam, Side::Visiting);
    teamRow(1, "&Home", Id::UseHomeTeam, Side::Home);

    grid_->addWidget(box("&Games", Id::UseGames), 2, 0);
    // A number box takes its range from the option row, so the games count keeps the bounds a load
    // applies.
    QSpinBox* games = number(Id::NumberOfGames);
    games->setObjectName("games");
    setSpokenName(games, "Games");
    usableWhen(games, C::NumberOfGames);
    grid_->addWidget(games, 2, 1);
    refresh_ = new QPushButton("&Refresh Team Lists", this);
    refresh_->setAutoDefault(false);
    grid_->addWidget(refresh_, 2, 2, 1, 2);
    // The environment refreshes the team lists first, when it has a callback, and the form's lists
    // are then rebuilt from the scan. Both run inside edit, so the groups refresh afterwards.
    connect(refresh_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            if (binding_.environment().refreshTeamLists)
                binding_.environment().refreshTeamLists();
            binding_.fillLists();
        });
    });

    grid_->addWidget(new QLabel("Visitor", this), 3, 1, Qt::AlignHCenter);
    grid_->addWidget(new QLabel("Home", this), 3, 2, Qt::AlignHCenter);
    grid_->addWidget(new QLabel("Rotation", this), 4, 0);
    // Rotation row: for each side, one cell holds a caption-less box and a spin box without
    // margins, in column 1 (visitor) or 2 (home).
    for (int column : {1, 2}) {
        const bool visiting = column == 1;
        auto* cellBox = new QWidget(this);
        auto* h = new QHBoxLayout(cellBox);
        h->setContentsMargins(0, 0, 0, 0);
        QCheckBox* b = box(QString(), visiting ? Id::UsePitchingRotationVisitingTeam : Id::UsePitchingRotationHomeTeam);
        b->setObjectName(visiting ? "visitingRotationBox" : "homeRotationBox");
        // The box has no caption, so its accessible name carries the side.
        b->setAccessibleName(visiting ? "Rotation, visitor" : "Rotation, home");
        QSpinBox* n = number(visiting ? Id::VisitingTeamRotation : Id::HomeTeamRotation);
        n->setObjectName(visiting ? "visitingRotation" : "homeRotation");
        setSpokenName(n, visiting ? "Rotation, visitor" : "Rotation, home");
        usableWhen(b, visiting ? C::VisitingRotationBox : C::HomeRotationBox);
        usableWhen(n, visiting ? C::VisitingRotation : C::HomeRotation);
        h->addWidget(b);
        h->addWidget(n);
        h->addStretch(1);
        grid_->addWidget(cellBox, 4, column);
    }
    addCellRow(5, "Auto Manage", Id::UseAutoManageVisitor, Id::UseAutoManageHome);
    addCellRow(6, "Auto Lineup", Id::UseAutoLineupVisitor, Id::UseAutoLineupHome);
    addCellRow(7, "Spot Starters", Id::UseSpotStartersVisitor, Id::UseSpotStartersHome);
    addCellRow(8, "Adjust Batting Order", Id::UseAdjustBattingOrderVisitor, Id::UseAdjustBattingOrderHome);
    // addCellRow put the row's caption as a QLabel at row 8, column 0. It is kept so
    // setBattingOrderShown can hide it with the row.
    battingOrderCaption_ = qobject_cast<QLabel*>(grid_->itemAtPosition(8, 0)->widget());
    // Kept as a member, since setBattingOrderShown hides it with the batting-order row.
    conceal_ = box("Conceal &Strategy", Id::UseConcealStrategy);
    grid_->addWidget(conceal_, 5, 3);
    grid_->addWidget(box("&Use DH", Id::UseDH), 6, 3);
    // Only the empty column 4 stretches, so columns 0 to 3 keep their natural widths.
    grid_->setColumnStretch(4, 1);
}

QComboBox* TeamOptionsGroup::teamCombo(Side side)
{
    auto* list = new QComboBox(this);
    list->setObjectName(side == Side::Visiting ? "visitingTeam" : "homeTeam");
    setSpokenName(list, side == Side::Visiting ? "Visiting team" : "Home team");
    // A league of thousands of teams is set at once, and once for both lists.
    if (!teamNames_)
        teamNames_ = new QStringListModel(this);
    // Both team lists use the one model, created on the first call. Setting its string list fills
    // both lists at once.
    list->setModel(teamNames_);
    // At least eight characters wide, however short the names are.
    list->setMinimumContentsLength(8);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (side == Side::Visiting ? visitingTeam_ : homeTeam_) = list;
    // activated fires only on a user's choice. The index is looked up in the form's team list, and
    // an index outside it changes nothing.
    connect(list, &QComboBox::activated, this, [this, side](int index) {
        binding_.edit([this, side, index] {
            const auto& teams = binding_.form().teams();
            if (index >= 0 && static_cast<size_t>(index) < teams.size())
                binding_.form().chooseTeam(side, teams[static_cast<size_t>(index)]);
        });
    });
    return list;
}

void TeamOptionsGroup::addCellRow(int row, const QString& caption, Id visiting, Id home)
{
    // The row's caption goes in column 0, the visitor cell in column 1 and the home cell in column
    // 2.
    grid_->addWidget(new QLabel(caption, this), row, 0);
    int column = 1;
    for (Id id : {visiting, home}) {
        auto* cell = new ThreeWaySpinBox(this);
        cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Each cell's object name is its option id's number.
        cell->setObjectName(QString::number(static_cast<int>(id)));
        cell->setAccessibleName(caption + (id == visiting ? ", visitor" : ", home"));
        // Recorded so refresh and setBattingOrderShown can reach the cell by its option.
        cells_[id] = cell;
        // Any value change, typed or by arrow, sets the option's number in the form.
        connect(cell, &QSpinBox::valueChanged, this,
                [this, id](int value) { binding_.edit([this, id, value] { binding_.form().setNumber(id, value); }); });
        grid_->addWidget(cell, row, column++);
    }
}

ThreeWaySpinBox* TeamOptionsGroup::cell(OptionId option) const
{
    const auto it = cells_.find(option);
    // nullptr for an option that has no three-way cell.
    return it == cells_.end() ? nullptr : it->second;
}

void TeamOptionsGroup::setBattingOrderShown(bool shown)
{
    // Relies on the constructor having added the batting-order cells and caption; cell() would
    // otherwise give nullptr here.
    battingOrderCaption_->setVisible(shown);
    cell(Id::UseAdjustBattingOrderVisitor)->setVisible(shown);
    cell(Id::UseAdjustBattingOrderHome)->setVisible(shown);
    conceal_->setVisible(shown);
}

void TeamOptionsGroup::refresh()
{
    refreshBoxes();
    const OptionForm& f = binding_.form();
    const auto& t = f.values().TeamOptions;
    // A league's team list can be long: it is refilled only when the form's
    // lists were, not on every edit.
    const bool refill = shownLists_ != f.listsGeneration();
    // The generation is recorded even without a refill, so the next refresh compares against the
    // list that is now shown.
    shownLists_ = f.listsGeneration();
    {
        // The shared model's reset reaches both lists: neither tells of it.
        const QSignalBlocker blockVisiting(visitingTeam_);
        const QSignalBlocker blockHome(homeTeam_);
        // The shared model is filled once; showChoices is then told not to refill and only sets
        // each box's current index.
        if (refill) {
            QStringList names;
            names.reserve(static_cast<qsizetype>(f.teams().size()));
            for (const auto& e : f.teams())
                names << pathToQt(e);
            teamNames_->setStringList(names);
        }
        showChoices(visitingTeam_, f.teams(), t.VisitingTeam, false);
        showChoices(homeTeam_, f.teams(), t.HomeTeam, false);
    }
    // Each cell gets its maximum from the form before its value. Otherwise a value of 2 written
    // while the old maximum was 1 would be clamped to 1.
    for (const ThreeWayCell& c : threeWayCells()) {
        ThreeWaySpinBox* cell = cells_.at(c.option);
        const QSignalBlocker block(cell);
        cell->setMaximum(f.threeWayMaximum());
        cell->setValue(integerField(f.values(), c.option));
        // A three-way cell's enabled state comes from its own control here, not through
        // usableWhen.
        cell->setEnabled(f.usable(c.control));
    }
}

// ---- TeamPanel -----------------------------------------------------------

TeamPanel::TeamPanel(OptionBinding& binding, QWidget* parent) : QWidget(parent), binding_(binding)
{
    // The team group sits on top, with the two sides' pitcher and roster columns below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    group_ = new TeamOptionsGroup(binding, this);
    layout->addWidget(group_);

    auto* sides = new QGridLayout();
    sides->setVerticalSpacing(1);
    int column = 0;
    // For each side's column, the rows are: 0 caption, 1 field heading, 2 pitcher box, 3 Clear
    // link, 4 roster heading and 5 roster list.
    for (Side side : {Side::Visiting, Side::Home}) {
        const bool visiting = side == Side::Visiting;
        auto* caption = new QLabel(visiting ? "Visiting &Pitcher" : "Home P&itcher", this);
        auto* pitchers = new QComboBox(this);
        pitchers->setObjectName(visiting ? "visitingPitcher" : "homePitcher");
        pitchers->setFont(rosterFont());
        // As wide as an entry: the closed box shows the whole of it.
        pitchers->setMinimumContentsLength(static_cast<int>(kPitcherEntryLength));
        pitchers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The open list is wider than the closed box, so longer lines show in full.
        pitchers->view()->setMinimumWidth(rosterWidth(52));
        // The caption's mnemonic focuses the pitcher box.
        caption->setBuddy(pitchers);
        auto* clear = new QLabel("<a href=\"clear\">Clear</a>", this);
        clear->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        setSpokenName(clear, visiting ? "Clear visiting pitcher" : "Clear home pitcher");
        auto* lineup = new QListWidget(this);
        lineup->setObjectName(visiting ? "visitingLineup" : "homeLineup");
        setSpokenName(lineup, visiting ? "Visitor roster" : "Home roster");
        lineup->setFont(rosterFont());
        lineup->setSelectionMode(QAbstractItemView::NoSelection);
        lineup->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // At least five lines of the roster font high.
        lineup->setMinimumHeight(QFontMetrics(rosterFont()).lineSpacing() * 5);
        sides->addWidget(caption, 0, column);
        // The heading's inset is measured from this box, so its captions sit over the figures in
        // the box's entries.
        sides->addWidget(new FieldHeading(kPitcherHeading, comboTextInset(pitchers), this), 1, column);
        sides->addWidget(pitchers, 2, column);
        sides->addWidget(clear, 3, column, Qt::AlignRight);
        sides->addWidget(fixedLabel(visiting ? kVisitorRosterHeading : kHomeRosterHeading, this), 4, column);
        sides->addWidget(lineup, 5, column);
        (visiting ? visitingPitcher_ : homePitcher_) = pitchers;
        (visiting ? visitingClear_ : homeClear_) = clear;
        (visiting ? visitingLineup_ : homeLineup_) = lineup;
        // The index chosen is passed to the form as the side's pitcher.
        connect(pitchers, &QComboBox::activated, this, [this, side](int index) {
            binding_.edit([this, side, index] { binding_.form().choosePitcher(side, index); });
        });
        // The Clear link chooses index -1, which leaves the side with no pitcher.
        connect(clear, &QLabel::linkActivated, this,
                [this, side] { binding_.edit([this, side] { binding_.form().choosePitcher(side, -1); }); });
        ++column;
    }
    // A stretch of 1 gives the pitcher and roster columns the panel's spare height.
    layout->addLayout(sides, 1);
    connect(&binding_, &OptionBinding::changed, this, [this] { refresh(); });
}

void TeamPanel::refresh()
{
    // Rebuilt on every change from the form's rosters. replaceItems leaves unchanged lists, and
    // their scroll positions, alone.
    const OptionForm& f = binding_.form();
    for (Side side : {Side::Visiting, Side::Home}) {
        const Roster& r = f.roster(side);
        QComboBox* pitchers = pitcherList(side);
        const QSignalBlocker block(pitchers);
        QStringList items;
        for (const auto& p : r.pitchers)
            items << toQt(p);
        replaceItems(pitchers, items);
        // The stored pitcher index for the side is used directly as the box's current index.
        pitchers->setCurrentIndex(side == Side::Visiting ? f.values().TeamOptions.VisitingPitcher
                                                         : f.values().TeamOptions.HomePitcher);
        QListWidget* l = lineup(side);
        QStringList batters;
        for (const auto& b : r.batters)
            batters << toQt(b);
        replaceItems(l, batters);
    }
}

// ---- ScheduleOptionsGroup -----------------------------------------------------------

ScheduleOptionsGroup::ScheduleOptionsGroup(OptionBinding& binding, QWidget* parent)
    : OptionControlGroup("&Schedule Options", binding, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    // One file row: a label with its buddy list, the list across columns 1 and 2, and a
    // caption-less use-box in column 3.
    auto fileRow = [&](int row, const QString& caption, Id use, Id name) {
        auto* label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        auto* list = new QComboBox(this);
        label->setBuddy(list);
        list->setMinimumContentsLength(12);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(list, row, 1, 1, 2);
        QCheckBox* b = box(QString(), use);
        // The box's accessible name is the caption without its mnemonic. "Sc&hedule File" gives
        // "Schedule File".
        b->setAccessibleName(QString(caption).remove('&'));
        grid->addWidget(b, row, 3);
        // The index is looked up in the schedule or the series list, depending on the row. An
        // index outside that list chooses nothing.
        connect(list, &QComboBox::activated, this, [this, name](int index) {
            binding_.edit([this, name, index] {
                const auto& names =
                    name == Id::ScheduleFile ? binding_.form().scheduleFiles() : binding_.form().seriesFiles();
                if (index >= 0 && static_cast<size_t>(index) < names.size())
                    binding_.form().chooseListed(name, names[static_cast<size_t>(index)]);
            });
            // Emitted after the edit for every schedule activation, even one outside the list.
            if (name == Id::ScheduleFile)
                emit binding_.scheduleFileChosen();
        });
        return list;
    };
    schedule_ = fileRow(0, "Sc&hedule File", Id::UseScheduleFile, Id::ScheduleFile);
    schedule_->setObjectName("scheduleFile");
    series_ = fileRow(1, "Se&ries File", Id::UseSeriesFile, Id::SeriesFile);
    series_->setObjectName("seriesFile");

    grid->addWidget(box("&Pitching Rotation", Id::UsePitchingRotation), 2, 0);
    rotation_ = number(Id::Rotation);
    // The lists and the rotation box are each enabled by their own form control.
    usableWhen(schedule_, C::ScheduleFile);
    usableWhen(series_, C::SeriesFile);
    usableWhen(rotation_, C::ScheduleRotation);
    rotation_->setObjectName("scheduleRotation");
    setSpokenName(rotation_, "Pitching Rotation");
    grid->addWidget(rotation_, 2, 1);
    grid->addWidget(box("&Auto Lineup", Id::UseAutoLineup), 3, 0);
    grid->addWidget(box("Spo&t Starters", Id::UseSpotStarters), 3, 1, 1, 2);
    auto* dh = new QHBoxLayout();
    dh->addWidget(new QLabel("DH:", this));
    // Three boxes, each bound to its own option.
    for (const auto& [caption, option] :
         {std::pair{"Home", Id::DHHome}, {"Always", Id::DHAway}, {"Never", Id::DHNever}}) {
        QCheckBox* b = box(caption, option);
        setSpokenName(b, QString("DH ") + caption);
        dh->addWidget(b);
    }
    dh->addStretch(1);
    grid->addLayout(dh, 4, 0, 1, 4);
    grid->addWidget(box("Pause After Each Game", Id::PauseAfterEachGame), 5, 0, 1, 2);

    saveSeason_ = new QPushButton("Sa&ve Season", this);
    loadSeason_ = new QPushButton("Load S&eason", this);
    // Not auto-default, so Enter pressed in the dialog does not press these buttons.
    for (QPushButton* b : {saveSeason_, loadSeason_})
        b->setAutoDefault(false);
    auto* seasons = new QHBoxLayout();
    seasons->addStretch(1);
    seasons->addWidget(saveSeason_);
    seasons->addWidget(loadSeason_);
    grid->addLayout(seasons, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(saveSeason_, &QPushButton::clicked, this,
            [this] { binding_.edit([this] { binding_.form().saveChosenSeason(binding_.platform()); }); });
    connect(loadSeason_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            // A loaded season may give an engine version. It is handed to the environment only
            // when there is one and a callback to take it.
            const auto version = binding_.form().loadChosenSeason(binding_.platform());
            if (version && binding_.environment().engineVersionLoaded)
                binding_.environment().engineVersionLoaded(*version);
        });
    });
}

void ScheduleOptionsGroup::refresh()
{
    refreshBoxes();
    const OptionForm& f = binding_.form();
    const auto& s = f.values().ScheduleOptions;
    // Refilled on every refresh; replaceItems keeps a list whose entries are unchanged.
    showChoices(schedule_, f.scheduleFiles(), s.ScheduleFile);
    showChoices(series_, f.seriesFiles(), s.SeriesFile);
}

// ---- MiscOptionsGroup -----------------------------------------------------------

MiscOptionsGroup::MiscOptionsGroup(OptionBinding& binding, QWidget* parent)
    : OptionControlGroup("&Misc Options", binding, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    grid->addWidget(box("Sound Effects", Id::UseSoundEffects), 0, 0);
    grid->addWidget(box("Focusing", Id::UseFocusing), 0, 1);
    grid->addWidget(box("Delay", Id::UseDelayFactor), 1, 0);
    delay_ = number(Id::DelayFactor);
    delay_->setObjectName("delay");
    setSpokenName(delay_, "Delay");
    usableWhen(delay_, C::DelayFactor);
    grid->addWidget(delay_, 1, 1);
    grid->addWidget(box("Normalization", Id::UseNormalization), 2, 0);
    normalization_ = new QLineEdit(this);
    normalization_->setObjectName("normalization");
    setSpokenName(normalization_, "Normalization");
    // The tooltip states the rule the engine text of this option follows.
    normalization_->setToolTip(QString::fromUtf8(engineTextRule(optionRow(Id::NormalizationFactor).engineText)));
    usableWhen(normalization_, C::NormalizationFactor);
    grid->addWidget(normalization_, 2, 1);
    // textEdited fires only on the user's typing, not on the setText in refresh.
    connect(normalization_, &QLineEdit::textEdited, this, [this](const QString& text) {
        binding_.edit([this, text] { binding_.form().setText(Id::NormalizationFactor, pathFromQt(text)); });
    });
}

void MiscOptionsGroup::refresh()
{
    refreshBoxes();
    const OptionForm& f = binding_.form();
    // showText leaves the field alone while it already shows the form's text, so the cursor stays
    // put.
    showText(normalization_, f.values().MiscOptions.NormalizationFactor);
}

// ---- StatFilesGroup -----------------------------------------------------------

StatFilesGroup::StatFilesGroup(OptionBinding& binding, QWidget* parent)
    : OptionControlGroup("Statistical &Files", binding, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    // The path field spans columns 0 to 2, and its choose button sits in column 3.
    grid->addWidget(box("Statistic File Path", Id::UseStatsFilePath), 0, 0, 1, 2);
    path_ = new QLineEdit(this);
    path_->setObjectName("statsFilePath");
    setSpokenName(path_, "Statistic File Path");
    grid->addWidget(path_, 1, 0, 1, 3);
    choose_ = new QToolButton(this);
    choose_->setText("...");
    choose_->setAccessibleName("Choose the statistic file folder");
    grid->addWidget(choose_, 1, 3);
    usableWhen(path_, C::StatsFilePath);
    usableWhen(choose_, C::ChooseStatsFolder);
    create_ = new QPushButton("Create New Directory", this);
    usableWhen(create_, C::CreateStatsFolder);
    view_ = new QPushButton("View Statistic Files", this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(create_);
    buttons->addWidget(view_);
    grid->addLayout(buttons, 2, 0, 1, 4);
    for (QPushButton* b : {create_, view_})
        b->setAutoDefault(false);

    // Column headings for the statistic file rows, which start at row 4.
    grid->addWidget(new QLabel("Statistic File", this), 3, 0);
    grid->addWidget(new QLabel("Name (8 char max)", this), 3, 1);
    grid->addWidget(new QLabel("Use", this), 3, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Clear Files", this), 3, 3, Qt::AlignHCenter);
    int row = 4;
    // One row per statistic file: a caption, a name field, a use box and a clear-files box.
    for (const StatFileRow& r : statFileRows()) {
        auto* caption = new QLabel(QString::fromLatin1(r.caption), this);
        grid->addWidget(caption, row, 0);
        auto* name = new QLineEdit(this);
        caption->setBuddy(name);
        // The field's length limit is the option row's maxLength.
        name->setMaxLength(static_cast<int>(optionRow(r.name).maxLength));
        name->setObjectName(QString::fromLatin1(r.caption));
        name->setToolTip(QString::fromUtf8(engineTextRule(optionRow(r.name).engineText)));
        // Recorded by option, so refresh and nameField can reach the field.
        names_[r.name] = name;
        usableWhen(name, r.nameControl);
        grid->addWidget(name, row, 1);
        QCheckBox* use = box(QString(), r.use);
        use->setAccessibleName(QString::fromLatin1(r.caption) + ", use");
        grid->addWidget(use, row, 2, Qt::AlignHCenter);
        QCheckBox* clear = box(QString(), r.clear);
        clear->setAccessibleName(QString::fromLatin1(r.caption) + ", clear files");
        usableWhen(clear, r.clearControl);
        grid->addWidget(clear, row, 3, Qt::AlignHCenter);
        const Id option = r.name;
        connect(name, &QLineEdit::textEdited, this, [this, option](const QString& text) {
            binding_.edit([this, option, text] { binding_.form().setText(option, pathFromQt(text)); });
        });
        ++row;
    }
    // The command file row follows the last statistic file row.
    grid->addWidget(box("Use Command File", Id::UseCommandFile), row, 0);
    commandFile_ = new QLineEdit(this);
    // Its length limit comes from the command file name's option row, like the other name fields.
    commandFile_->setMaxLength(static_cast<int>(optionRow(OptionId::CommandFileName).maxLength));
    commandFile_->setObjectName("commandFileName");
    setSpokenName(commandFile_, "Command file name");
    commandFile_->setToolTip(QString::fromUtf8(engineTextRule(optionRow(OptionId::CommandFileName).engineText)));
    usableWhen(commandFile_, C::CommandFileName);
    grid->addWidget(commandFile_, row, 1);
    grid->setColumnStretch(1, 1);

    connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
        binding_.edit([this, text] { binding_.form().setText(Id::StatsFilePath, pathFromQt(text)); });
    });
    connect(commandFile_, &QLineEdit::textEdited, this, [this](const QString& text) {
        binding_.edit([this, text] { binding_.form().setText(Id::CommandFileName, pathFromQt(text)); });
    });
    // The folder dialog starts from the current path, and its result becomes the path.
    connect(choose_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            OptionForm& f = binding_.form();
            // The working directory is set back to the home folder after the folder dialog, as the
            // season commands do after theirs.
            f.setText(Id::StatsFilePath,
                      chooseStatisticsFolder(binding_.platform(), f.values().StatFileOptions.StatsFilePath));
            setCurrentDirectory(f.values().Location.HomeDirectory);
        });
    });
    connect(create_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            // A new folder is created at the form's current path. The result's message is shown as
            // information when the folder was made, and as a warning otherwise.
            const FolderCreation made = createStatisticsFolder(binding_.form().values().StatFileOptions.StatsFilePath);
            binding_.platform().showMessage(made.message,
                                            made.created ? MessageIcon::Information : MessageIcon::Warning);
        });
    });
    connect(view_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            // Viewing is left to the environment's callback, and does nothing when it has none.
            if (binding_.environment().viewStatisticFiles)
                binding_.environment().viewStatisticFiles();
        });
    });
}

QLineEdit* StatFilesGroup::nameField(OptionId nameOption) const
{
    const auto it = names_.find(nameOption);
    // nullptr for an option that has no name field.
    return it == names_.end() ? nullptr : it->second;
}

void StatFilesGroup::refresh()
{
    refreshBoxes();
    const OptionForm& f = binding_.form();
    const auto& s = f.values().StatFileOptions;
    showText(path_, s.StatsFilePath);
    // Enabled by the main record's viewer setting, not by the form's values.
    view_->setEnabled(!binding_.main().Location.StatFileViewer.empty());
    for (const StatFileRow& r : statFileRows()) {
        // at() cannot miss: the constructor added a field for every statistic file row.
        QLineEdit* name = names_.at(r.name);
        showText(name, textField(f.values(), r.name));
    }
    showText(commandFile_, s.CommandFileName);
}

// ---- ProgramOptionsGroup -----------------------------------------------------------

ProgramOptionsGroup::ProgramOptionsGroup(OptionBinding& binding, QWidget* parent)
    : OptionControlGroup("Program &Options", binding, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->addWidget(box("Clear All Options After Running QLX", Id::ClearAllAfterRun));
    layout->addWidget(box("Save Options For Continuous Use", Id::SaveAllOptions));
    layout->addWidget(box("Show Detailed Error Messages", Id::ShowDetailedErrorMessages));
    changeDat_ = new QPushButton("Change DAT File Directory", this);
    changeDat_->setAutoDefault(false);
    layout->addWidget(changeDat_);
    // The environment's callback runs first. The main record's DAT directory is read only after
    // it, so the lists follow the folder in use once the callback returns.
    connect(changeDat_, &QPushButton::clicked, this, [this] {
        binding_.edit([this] {
            if (binding_.environment().changeDatDirectory)
                binding_.environment().changeDatDirectory();
            // The lists follow the folder now in use, with their rules.
            binding_.form().changeDatDirectory(binding_.main().Location.DATDirectory, binding_.scannedFolder());
        });
    });
}

// The group has only boxes, so the shared box refresh is all it needs.
void ProgramOptionsGroup::refresh()
{
    refreshBoxes();
}

}  // namespace runqlx
