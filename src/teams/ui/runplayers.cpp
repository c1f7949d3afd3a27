/*
 * Shows the players of the read team files in a table window, batters or pitchers, narrowed by a
 * minimum, a league, a division and a team, and sorted by header clicks. PlayersModel only exposes
 * the shown rows of the PlayerList held by Runplayers, turning each table row into a store row.
 * Every change of the list passes through changeList and resetModel, so the view resets around it,
 * gets its column widths back, and the choices are written to the QSettings given to rememberIn.
 * storeChanged rebuilds the combo box entries from the store before the list itself, and each
 * control's handler runs through runGuarded.
 */
#include "teams/ui/runplayers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "common/tabletext.h"
#include "platform/guard.h"
#include "platform/qtscreens.h"
#include "platform/qttext.h"
#include "teams/listtext.h"

namespace runqlx {

namespace {

// The user's configuration: ~/.config/runqlx/runqlx.conf, beside the chart's.
const char* const kKindKey = "Players/kind";
const char* const kMinAtBatsKey = "Players/minimumAtBats";
const char* const kMinInningsKey = "Players/minimumInnings";
const char* const kLeagueKey = "Players/league";
const char* const kDivisionKey = "Players/division";
const char* const kTeamKey = "Players/team";
const char* const kBatterSortKey = "Players/batterSort";
const char* const kPitcherSortKey = "Players/pitcherSort";
const char* const kGeometryKey = "Players/geometry";

// Largest minimum at bats or innings: the spin box's top and the clamp on a remembered value.
constexpr int kMostMinimum = 9999;

QString columnCaption(PlayerKind kind, int column)
{
    // Indexes the kind's column table directly, so `column` must be below playerColumnCount(kind).
    return QString::fromLatin1(playerColumns(kind)[static_cast<std::size_t>(column)].caption);
}

// A sort as remembered: the column's caption and the order ("HR 0"), so
// that it means the same column whatever columns come before it.
QString sortText(PlayerKind kind, PlayerSort sort)
{
    // An out-of-range column is stored as empty text, which sortFromText reads back as the default
    // sort.
    if (sort.column < 0 || sort.column >= playerColumnCount(kind))
        return {};
    return columnCaption(kind, sort.column) + " " + QString::number(sort.order);
}

// Reads what sortText wrote: "HR 1" finds the column captioned HR with order 1; any second word
// but "1" means order 0, and a wrong number of parts or an unknown caption gives the default sort.
PlayerSort sortFromText(PlayerKind kind, const QString& text)
{
    const QStringList parts = text.split(' ');
    if (parts.size() != 2)
        return {};
    for (int c = 0; c < playerColumnCount(kind); ++c)
        if (columnCaption(kind, c) == parts[0])
            return {c, parts[1] == "1" ? 1 : 0};
    return {};
}

// A remembered text choice: absent for every one, else the text (maybe empty).
std::optional<std::string> choiceFrom(const QVariant& stored)
{
    // A value never stored, or "*", means every one; otherwise the first character is dropped, so
    // "=AL" gives "AL" and "=" gives an empty choice.
    if (!stored.isValid() || stored.toString() == "*")
        return std::nullopt;
    return stored.toString().mid(1).toStdString();
}

QVariant choiceValue(const std::optional<std::string>& choice)
{
    // "*" for every one, otherwise the text after a "=" (so that "" stays a choice of its own).
    return choice ? QString::fromStdString("=" + *choice) : QString("*");
}

}  // namespace

// ---- PlayersModel ---------------------------------------------------------

PlayersModel::PlayersModel(const PlayerList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int PlayersModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, one per shown player.
    return parent.isValid() ? 0 : static_cast<int>(list_.shown().size());
}

int PlayersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : playerColumnCount(list_.kind());
}

std::string PlayersModel::cellText(int row, int column) const
{
    // The table row is turned into the store's row before the text is asked for.
    return list_.store().cellText(list_.kind(), storeRow(row), column);
}

QVariant PlayersModel::data(const QModelIndex& index, int role) const
{
    // rowCount() and columnCount() are asked for the root here, the only parent this model has
    // rows under.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const bool numeric = playerColumns(list_.kind())[static_cast<std::size_t>(index.column())].numeric;
    if (role == Qt::DisplayRole) {
        const std::string text = cellText(index.row(), index.column());
        // The file name is the file system's; the rest is the file's own text.
        return index.column() == kPlayerFileColumn ? pathToQt(text) : toQt(text);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant PlayersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column captions: the window hides the vertical header.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columnCaption(list_.kind(), section);
    if (role == Qt::TextAlignmentRole) {
        const bool numeric = playerColumns(list_.kind())[static_cast<std::size_t>(section)].numeric;
        return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

// ---- Runplayers -----------------------------------------------------------

Runplayers::Runplayers(Platform& platform, const PlayerStore& store, PlayersSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), store_(store), source_(std::move(source)), list_(store)
{
    setWindowTitle("Players");
    // Each kind keeps its own widths, starting at the column table's defaults, so switching
    // between batters and pitchers gives each kind its last widths back.
    for (const PlayerColumn& c : playerColumns(PlayerKind::Batters))
        batterWidths_.push_back(c.width);
    for (const PlayerColumn& c : playerColumns(PlayerKind::Pitchers))
        pitcherWidths_.push_back(c.width);
    // buildControls creates model_ and view_, which applyColumnWidths needs.
    buildControls();
    applyColumnWidths();
    resize(kDefaultWidth, kDefaultHeight);
    // Escape and Ctrl+W close the window, as they close the league chart's.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void Runplayers::guarded(const std::function<void()>& handler)
{
    // Every control's handler goes through here, so each user action runs inside runGuarded with
    // the window's platform.
    runGuarded(platform_, handler);
}

void Runplayers::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* filters = new QHBoxLayout();
    batters_ = new QRadioButton("&Batters", this);
    pitchers_ = new QRadioButton("&Pitchers", this);
    batters_->setAccessibleName("Batters");
    pitchers_->setAccessibleName("Pitchers");
    // Checked before the signals are connected at the end, so this sets no kind.
    batters_->setChecked(true);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(batters_);
    kinds->addButton(pitchers_);
    filters->addWidget(batters_);
    filters->addWidget(pitchers_);
    filters->addSpacing(12);
    minimumLabel_ = new QLabel(this);
    // One box serves both kinds: showFilterControls relabels it and loads the at-bat or innings
    // minimum.
    minimum_ = new QSpinBox(this);
    minimum_->setObjectName("minimum");
    minimum_->setRange(0, kMostMinimum);
    minimum_->setKeyboardTracking(false);  // the list follows the number typed, not each digit
    minimumLabel_->setBuddy(minimum_);
    filters->addWidget(minimumLabel_);
    filters->addWidget(minimum_);
    filters->addSpacing(12);
    auto addBox = [this, filters](const char* caption, const char* name) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        // "&League:" becomes "League" as the accessible name.
        box->setAccessibleName(QString::fromLatin1(caption).remove('&').remove(':'));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        label->setBuddy(box);
        filters->addWidget(label);
        filters->addWidget(box);
        return box;
    };
    league_ = addBox("&League:", "league");
    division_ = addBox("&Division:", "division");
    team_ = addBox("&Team:", "team");
    // A league of thousands of teams: the list of teams is long, its width is not.
    team_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Room for 22 characters, however long the entries are.
    team_->setMinimumContentsLength(22);
    team_->setMaxVisibleItems(20);
    filters->addStretch(1);
    layout->addLayout(filters);

    auto* findRow = new QHBoxLayout();
    auto* findLabel = new QLabel("&Find:", this);
    find_ = new QLineEdit(this);
    find_->setObjectName("find");
    find_->setAccessibleName("Find a player by name");
    find_->setPlaceholderText("name");
    find_->setClearButtonEnabled(true);
    findLabel->setBuddy(find_);
    auto* nextButton = new QPushButton("Find &Next", this);
    nextButton->setObjectName("findNext");
    findRow->addWidget(findLabel);
    findRow->addWidget(find_, 1);
    findRow->addWidget(nextButton);
    findRow->addStretch(2);
    layout->addLayout(findRow);

    model_ = new PlayersModel(list_, this);
    view_ = new QTableView(this);
    view_->setObjectName("players");
    view_->setAccessibleName("Players");
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setTabKeyNavigation(false);
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font's line height plus 4 pixels; rows are not sized to their
    // contents.
    rows->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Sorted by the list's own rules; the header only shows how (the view's
    // own sorting, even switched off, would hide the arrow: it comes first).
    view_->setSortingEnabled(false);
    header->setSortIndicatorShown(true);
    // Column -1 shows no arrow until showSortIndicator shows the list's sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    layout->addWidget(view_, 1);

    auto* foot = new QHBoxLayout();
    count_ = new QLabel(this);
    count_->setObjectName("count");
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setWordWrap(true);
    foot->addWidget(count_);
    foot->addSpacing(12);
    foot->addWidget(note_, 1);
    auto* chart = new QPushButton("Show on &Chart", this);
    chart->setObjectName("showOnChart");
    auto* refresh = new QPushButton("&Refresh", this);
    refresh->setObjectName("refresh");
    auto* exportButton = new QPushButton(QString::fromUtf8("&Export List…"), this);
    exportButton->setObjectName("exportList");
    exportButton->setAccessibleName("Export List");
    foot->addWidget(chart);
    foot->addWidget(refresh);
    foot->addWidget(exportButton);
    layout->addLayout(foot);
    // Sets the radio buttons, the minimum and the boxes from the list before any signal is
    // connected.
    showFilterControls();

    connect(batters_, &QRadioButton::toggled, this,
            [this](bool on) { guarded([this, on] { setKind(on ? PlayerKind::Batters : PlayerKind::Pitchers); }); });
    // With keyboard tracking off, this fires once a typed number is finished or an arrow steps it,
    // not for each digit.
    connect(minimum_, &QSpinBox::valueChanged, this, [this](int v) { guarded([this, v] { setMinimum(v); }); });
    // activated comes only from the user, so the setCurrentIndex calls in showFilterControls do
    // not loop back into the filter.
    connect(league_, &QComboBox::activated, this, [this](int i) { guarded([this, i] { setLeague(i); }); });
    connect(division_, &QComboBox::activated, this, [this](int i) { guarded([this, i] { setDivision(i); }); });
    connect(team_, &QComboBox::activated, this, [this](int i) { guarded([this, i] { setTeam(i); }); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int c) { guarded([this, c] { headerClicked(c); }); });
    connect(header, &QHeaderView::sectionResized, this, [this](int c, int, int width) {
        // Only widths the user drags are kept: the resizes made by resetModel and
        // applyColumnWidths happen with applyingWidths_ set and are ignored.
        auto& widths = list_.kind() == PlayerKind::Batters ? batterWidths_ : pitcherWidths_;
        if (!applyingWidths_ && c >= 0 && c < static_cast<int>(widths.size()))
            widths[static_cast<std::size_t>(c)] = width;
    });
    // Typing looks from the selected row on; Enter and "Find Next" look past it.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        guarded([this] {
            const QModelIndexList selected = view_->selectionModel()->selectedRows();
            // The search includes the selected row itself, so a growing text can stay on the
            // player already found.
            const std::size_t from = selected.isEmpty() ? 0 : static_cast<std::size_t>(selected.first().row());
            const auto at = findPlayer(store_, list_.kind(), list_.shown(), fromQt(find_->text()), from);
            if (at) {
                view_->selectRow(static_cast<int>(*at));
                view_->scrollTo(model_->index(static_cast<int>(*at), kPlayerNameColumn));
            }
        });
    });
    connect(find_, &QLineEdit::returnPressed, this, [this] { guarded([this] { findNext(); }); });
    connect(nextButton, &QPushButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        // The Find key moves to the search box with its text selected, ready to be typed over.
        find_->setFocus();
        find_->selectAll();
    });
    // A double-click, or Enter on a row, selects its team in the main window.
    connect(view_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            guarded([this, index] { rowActivated(index.row()); });
    });
    connect(chart, &QPushButton::clicked, this, [this] {
        guarded([this] {
            // The source's callbacks are optional; with an empty one the button does nothing.
            if (source_.showOnChart)
                source_.showOnChart(list_.kind());
        });
    });
    connect(refresh, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (source_.refreshList)
                source_.refreshList();
        });
    });
    connect(exportButton, &QPushButton::clicked, this, [this] { guarded([this] { exportList(); }); });
}

void Runplayers::rememberIn(QSettings* memory)
{
    // With null, the window remembers nothing: rememberChoices and rememberGeometry then return at
    // once.
    memory_ = memory;
    if (!memory_)
        return;
    PlayerFilter f = list_.filter();
    // Stored minimums are brought into the spin box's range of 0 to 9999.
    f.minAtBats = std::clamp(memory_->value(kMinAtBatsKey, 0).toInt(), 0, kMostMinimum);
    f.minInnings = std::clamp(memory_->value(kMinInningsKey, 0).toInt(), 0, kMostMinimum);
    f.league = choiceFrom(memory_->value(kLeagueKey));
    f.division = choiceFrom(memory_->value(kDivisionKey));
    f.teamFile = choiceFrom(memory_->value(kTeamKey));
    // Kind, filter and both kinds' sorts are restored in a single reset of the model.
    resetModel([&] {
        list_.restore(memory_->value(kKindKey).toString() == "pitchers" ? PlayerKind::Pitchers : PlayerKind::Batters, f,
                      sortFromText(PlayerKind::Batters, memory_->value(kBatterSortKey).toString()),
                      sortFromText(PlayerKind::Pitchers, memory_->value(kPitcherSortKey).toString()));
    });
    showFilterControls();
    showSortIndicator();
    showCount();
}

void Runplayers::rememberChoices()
{
    if (!memory_)
        return;
    const PlayerFilter& f = list_.filter();
    // changeList calls this after every list change, so the settings follow each choice as it is
    // made.
    memory_->setValue(kKindKey, list_.kind() == PlayerKind::Pitchers ? "pitchers" : "batters");
    memory_->setValue(kMinAtBatsKey, static_cast<int>(f.minAtBats));
    memory_->setValue(kMinInningsKey, static_cast<int>(f.minInnings));
    memory_->setValue(kLeagueKey, choiceValue(f.league));
    memory_->setValue(kDivisionKey, choiceValue(f.division));
    memory_->setValue(kTeamKey, choiceValue(f.teamFile));
    // Sorts are stored by caption, not by index, so that they survive a change in the columns.
    memory_->setValue(kBatterSortKey, sortText(PlayerKind::Batters, list_.sort(PlayerKind::Batters)));
    memory_->setValue(kPitcherSortKey, sortText(PlayerKind::Pitchers, list_.sort(PlayerKind::Pitchers)));
}

void Runplayers::rememberGeometry()
{
    // Nothing is saved before the first showOver has placed the window, so a window never shown
    // cannot overwrite a remembered geometry.
    if (placed_ && memory_)
        memory_->setValue(kGeometryKey, saveGeometry());
}

void Runplayers::hideEvent(QHideEvent* event)
{
    // Every hide, closing included, saves the geometry.
    rememberGeometry();
    QWidget::hideEvent(event);
}

void Runplayers::showOver(QWidget* main)
{
    // Only the first showing places the window; later ones leave it wherever the user put it.
    if (!placed_) {
        placed_ = true;
        const QByteArray remembered = memory_ ? memory_->value(kGeometryKey).toByteArray() : QByteArray();
        // The default size is used when nothing is remembered, when the bytes do not restore, or
        // when rememberedFrameUsable rejects the restored frame.
        if (remembered.isEmpty() || !restoreGeometry(remembered) || !rememberedFrameUsable(frameGeometry())) {
            const QScreen* screen = main->screen();
            const QRect m = main->frameGeometry();
            // Without a screen, the main window's frame is used as the available area.
            const QRect s = screen ? screen->availableGeometry() : m;
            const QSize frame = frameExtent(*this);
            // fittedSize sizes the client area; the frame's extent is added back when the whole
            // window is centred over the main one.
            const ScreenSize size =
                fittedSize({kDefaultWidth, kDefaultHeight}, screenRect(s), {frame.width(), frame.height()});
            resize(size.width, size.height);
            const ScreenRect at =
                centredWithin({size.width + frame.width(), size.height + frame.height()}, screenRect(m), screenRect(s));
            move(at.x, at.y);
        }
    }
    // Each call brings the window forward, also when it is already open.
    show();
    raise();
    activateWindow();
}

void Runplayers::storeCleared()
{
    // The rows go away inside a model reset, so the view holds no rows of the cleared store.
    resetModel([&] { list_.storeCleared(); });
    showCount();
}

void Runplayers::storeChanged()
{
    // The ScopeExit puts the cursor back on any way out, an exception included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    // Choices come first: a league, division or team that has gone is dropped from the filter
    // before the list is rebuilt.
    fillChoices();
    resetModel([&] { list_.storeChanged(); });
    showSortIndicator();
    showCount();
    // Empty when the store is filled and no file was refused; with 3 refused files it reads "3
    // team files gave no players: their totals could not be read."
    QString note;
    if (!store_.filled())
        note = "The players are read with the team lists: Refresh reads them now.";
    else if (store_.refusedTeams() > 0)
        note = QString("%1 team %2 no players: %3 totals could not be read.")
                   .arg(store_.refusedTeams())
                   .arg(store_.refusedTeams() == 1 ? "file gave" : "files gave")
                   .arg(store_.refusedTeams() == 1 ? "its" : "their");
    note_->setText(note);
}

void Runplayers::fillChoices()
{
    leagues_ = playerLeagues(store_);
    divisions_ = playerDivisions(store_);
    teams_ = playerTeamsByCode(store_);
    // A choice the league no longer has is dropped: every one is shown.
    PlayerFilter f = list_.filter();
    // Resets a choice that is not among the present texts; an absent choice stays absent.
    auto keep = [](std::optional<std::string>& choice, const std::vector<std::string>& present) {
        if (choice && std::find(present.begin(), present.end(), *choice) == present.end())
            choice.reset();
    };
    keep(f.league, leagues_);
    keep(f.division, divisions_);
    // The team choice is held as a file name, so it is compared with the file names of the store's
    // teams.
    if (f.teamFile &&
        std::none_of(teams_.begin(), teams_.end(), [&](std::uint32_t t) { return store_.fileName(t) == *f.teamFile; }))
        f.teamFile.reset();
    list_.setFilter(f);

    // One model for all the entries: a list of thousands of teams is set at once.
    auto fill = [](QComboBox* box, QStringList items) {
        // The first fill gives each box a QStringListModel; later fills only swap its strings.
        if (auto* list = qobject_cast<QStringListModel*>(box->model()))
            list->setStringList(items);
        else
            box->setModel(new QStringListModel(std::move(items), box));  // the box lets go of its own
    };
    auto codes = [](const QString& all, const std::vector<std::string>& texts) {
        // Entry 0 is the "All" choice, so entry i+1 is texts[i]; an empty text shows as "(none)".
        QStringList items{all};
        for (const std::string& t : texts)
            items << (t.empty() ? QString("(none)") : toQt(t));
        return items;
    };
    fill(league_, codes("All leagues", leagues_));
    fill(division_, codes("All divisions", divisions_));
    QStringList teams{"All teams"};
    teams.reserve(static_cast<qsizetype>(teams_.size()) + 1);
    for (const std::uint32_t t : teams_) {
        // The team code is the file's text, its file name the file system's.
        const std::string code(store_.teamCode(t));
        const QString file = pathToQt(std::string(store_.fileName(t)));
        // A team with code "ABC" in file "abc.dat" shows as "ABC (abc.dat)"; without a code, only
        // the file name shows.
        teams << (code.empty() ? file : toQt(code) + " (" + file + ")");
    }
    fill(team_, std::move(teams));
    showFilterControls();
}

void Runplayers::showFilterControls()
{
    const bool batters = list_.kind() == PlayerKind::Batters;
    {
        // Blocked so that setting the controls to the list's state does not call setKind or
        // setMinimum back.
        const QSignalBlocker b1(batters_), b2(pitchers_), b3(minimum_);
        batters_->setChecked(batters);
        pitchers_->setChecked(!batters);
        minimumLabel_->setText(batters ? "Minimum &AB:" : "Minimum &IP:");
        minimum_->setAccessibleName(batters ? "Minimum at bats" : "Minimum innings");
        minimum_->setValue(static_cast<int>(playerMinimum(list_.filter(), list_.kind())));
    }
    const PlayerFilter& f = list_.filter();
    auto indexOf = [](const std::optional<std::string>& choice, const std::vector<std::string>& texts) {
        if (!choice)
            return 0;
        const auto it = std::find(texts.begin(), texts.end(), *choice);
        // Position + 1 for the "All" entry; a choice not among the texts shows as entry 0, All.
        return it == texts.end() ? 0 : static_cast<int>(it - texts.begin()) + 1;
    };
    league_->setCurrentIndex(indexOf(f.league, leagues_));
    division_->setCurrentIndex(indexOf(f.division, divisions_));
    int team = 0;
    // The same +1 offset as indexOf, looked up by file name.
    for (std::size_t i = 0; f.teamFile && i < teams_.size(); ++i)
        if (store_.fileName(teams_[i]) == *f.teamFile)
            team = static_cast<int>(i + 1);
    team_->setCurrentIndex(team);
}

void Runplayers::showCount()
{
    const std::size_t shown = list_.shown().size();
    const std::size_t all = store_.rows(list_.kind());
    const char* kind = playerKindName(list_.kind());
    // The count and the kind's name when nothing is filtered out, otherwise "45 of 120" and the
    // name.
    count_->setText(shown == all ? QString("%1 %2").arg(all).arg(kind)
                                 : QString("%1 of %2 %3").arg(shown).arg(all).arg(kind));
}

void Runplayers::showSortIndicator()
{
    const PlayerSort s = list_.sort(list_.kind());
    QHeaderView* header = view_->horizontalHeader();
    // A negative column means the list has no sort column: no arrow.
    if (s.column < 0) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // The arrow's direction comes from playerSortReadsAscending rather than from the order number
    // itself.
    header->setSortIndicator(s.column,
                             playerSortReadsAscending(list_.kind(), s) ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Runplayers::resetModel(const std::function<void()>& change)
{
    // The views forget the columns' widths with the rows; they are given back after.
    applyingWidths_ = true;
    model_->beginChange();
    change();
    model_->endChange();
    applyingWidths_ = false;
    applyColumnWidths();
}

void Runplayers::applyColumnWidths()
{
    applyingWidths_ = true;
    const auto& widths = list_.kind() == PlayerKind::Batters ? batterWidths_ : pitcherWidths_;
    // Bounded by both the model's columns and the kept widths.
    for (int c = 0; c < model_->columnCount() && c < static_cast<int>(widths.size()); ++c)
        view_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    applyingWidths_ = false;
}

void Runplayers::changeList(const std::function<void()>& change)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    // The selected player stays selected where the list still shows him.
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    const PlayerKind kindBefore = list_.kind();
    // The store row, not the table row, names the player across the change; -1 when nothing is
    // selected.
    const std::int64_t kept = selected.isEmpty() ? -1 : model_->storeRow(selected.first().row());
    resetModel(change);
    showSortIndicator();
    showCount();
    rememberChoices();
    // listChanged is emitted before the selection is put back.
    emit listChanged();
    // After a switch of kind, store rows name players of the other kind, so nothing is selected
    // again.
    if (kept < 0 || list_.kind() != kindBefore)
        return;
    const auto& shown = list_.shown();
    const auto it = std::find(shown.begin(), shown.end(), static_cast<std::uint32_t>(kept));
    if (it != shown.end()) {
        const int row = static_cast<int>(it - shown.begin());
        view_->selectRow(row);
        view_->scrollTo(model_->index(row, 0));
    }
}

void Runplayers::setKind(PlayerKind kind)
{
    changeList([this, kind] { list_.setKind(kind); });
    // After a switch, the minimum box shows the other kind's label and minimum.
    showFilterControls();
}

void Runplayers::setMinimum(int minimum)
{
    PlayerFilter f = list_.filter();
    (list_.kind() == PlayerKind::Batters ? f.minAtBats : f.minInnings) = std::max(0, minimum);
    // f is captured by reference; changeList runs the change before it returns.
    changeList([this, &f] { list_.setFilter(f); });
}

void Runplayers::setLeague(int choice)
{
    PlayerFilter f = list_.filter();
    // Box entry 0 is "All leagues"; entry i picks leagues_[i-1], and anything out of range means
    // every league.
    f.league = choice <= 0 || choice > static_cast<int>(leagues_.size())
                   ? std::nullopt
                   : std::optional<std::string>(leagues_[static_cast<std::size_t>(choice - 1)]);
    changeList([this, &f] { list_.setFilter(f); });
}

void Runplayers::setDivision(int choice)
{
    PlayerFilter f = list_.filter();
    f.division = choice <= 0 || choice > static_cast<int>(divisions_.size())
                     ? std::nullopt
                     : std::optional<std::string>(divisions_[static_cast<std::size_t>(choice - 1)]);
    changeList([this, &f] { list_.setFilter(f); });
}

void Runplayers::setTeam(int choice)
{
    PlayerFilter f = list_.filter();
    // Teams are chosen by file name, as the filter holds them.
    f.teamFile = choice <= 0 || choice > static_cast<int>(teams_.size())
                     ? std::nullopt
                     : std::optional<std::string>(store_.fileName(teams_[static_cast<std::size_t>(choice - 1)]));
    changeList([this, &f] { list_.setFilter(f); });
}

void Runplayers::headerClicked(int column)
{
    changeList([this, column] { list_.headerClicked(column); });
}

void Runplayers::findNext()
{
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    // One past the selected row, so a repeated Find Next moves on; with nothing selected the
    // search starts at the top, and no match leaves the selection as it is.
    const std::size_t from = selected.isEmpty() ? 0 : static_cast<std::size_t>(selected.first().row()) + 1;
    const auto at = findPlayer(store_, list_.kind(), list_.shown(), fromQt(find_->text()), from);
    if (!at)
        return;
    view_->selectRow(static_cast<int>(*at));
    view_->scrollTo(model_->index(static_cast<int>(*at), kPlayerNameColumn));
}

void Runplayers::rowActivated(int row)
{
    if (row < 0 || row >= model_->rowCount() || !source_.selectTeam)
        return;
    // From table row to store row to that player's team, whose file name goes to the main window.
    const std::uint32_t team = store_.teamOf(list_.kind(), model_->storeRow(row));
    source_.selectTeam(std::string(store_.fileName(team)));
}

void Runplayers::exportList()
{
    FileDialogRequest request;
    request.title = kExportListTitle;
    request.filter = kExportListFilter;
    request.defaultSuffix = "csv";
    const std::string home = source_.homeDirectory ? source_.homeDirectory() : std::string();
    // The last export's folder, else the home directory.
    request.startFolder = exportFolder_.empty() ? home : exportFolder_;
    request.initialName = std::string(playerKindName(list_.kind())) + ".csv";
    const auto chosen = platform_.saveFileName(request);
    // After the dialog, cancelled or not, the current directory is set to the home directory when
    // one is known.
    if (!home.empty())
        setCurrentDirectory(home);
    if (!chosen)
        return;
    // Kept only for the next export from this window.
    exportFolder_ = folderPart(*chosen);
    // The columns as the header shows them, left to right, through the
    // writer of every exported table.
    const QHeaderView* header = view_->horizontalHeader();
    std::vector<int> columns;
    for (int v = 0; v < header->count(); ++v) {
        // logicalIndex by visual position, so moved columns export in the order shown.
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            columns.push_back(c);
    }
    const TableWriter writer(playerTableColumns(list_.kind(), columns), ListTextForm::Csv);
    std::string text;
    writer.appendHeader(text);
    std::vector<std::string> cells(columns.size());
    for (const std::uint32_t row : list_.shown()) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells[c] = store_.cellText(list_.kind(), row, columns[c]);
        writer.appendRow(text, cells);
    }
    // Non-empty text from replaceFileTellingWhy is shown as an error message.
    const std::string problem = replaceFileTellingWhy(*chosen, text);
    if (!problem.empty())
        platform_.showMessage(problem, MessageIcon::Error);
}

}  // namespace runqlx
