#include "teams/ui/teamlistspanel.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/guard.h"
#include "platform/qttext.h"
#include "settings/optionsstore.h"
#include "teams/listtext.h"
#include "teams/ui/runprogress.h"

namespace runqlx {

// ---- CatalogueModel -------------------------------------------------------

CatalogueModel::CatalogueModel(TeamListKind kind, QObject* parent) : QAbstractTableModel(parent), kind_(kind) {}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows());
}

int CatalogueModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return kind_ == TeamListKind::Teams ? kTeamListColumnCount : kStatsListColumnCount;
}

std::string_view CatalogueModel::cell(std::size_t row, int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return kind_ == TeamListKind::Teams ? teamRows_.cell(row, c) : statsRows_.cell(row, c);
}

namespace {
Qt::Alignment columnAlignment(TeamListKind kind, int column)
{
    const bool right = kind == TeamListKind::Statistics && statsColumnRightAligned(column);
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
}  // namespace

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string text(cell(static_cast<std::size_t>(index.row()), index.column()));
        // File names and the folder are the file system's; the title fields are the file's own text.
        return isPathColumn(kind_, index.column()) ? pathToQt(text) : toQt(text);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(kind_, index.column()));
    return {};
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ListColumn& column = kind_ == TeamListKind::Teams ? teamListColumns()[static_cast<size_t>(section)]
                                                            : statsListColumns()[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(column.caption);
    // An abbreviated heading says in full what it stands for.
    if (role == Qt::ToolTipRole && column.meaning)
        return QString::fromUtf8(column.meaning);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(kind_, section));
    return {};
}

void CatalogueModel::clearRows()
{
    beginResetModel();
    // Given back, not only emptied: a scan of a smaller folder, or of the
    // other list, must not keep the room of a large one.
    teamRows_ = {};
    statsRows_ = {};
    shown_ = 0;
    endResetModel();
}

namespace {

// The rows of a refresh in one table, or nothing when a kept row is not
// among those shown.
template <std::size_t N>
std::optional<RowTable<N>> joinRows(const RowTable<N>& shown, std::size_t shownCount,
                                    const std::vector<RowSource>& sources, const ScannedFolder& before,
                                    const RowTable<N>& read)
{
    std::unordered_map<std::string_view, std::size_t> rowOf;
    rowOf.reserve(shownCount);
    for (std::size_t r = 0; r < shownCount; ++r)
        rowOf.emplace(shown.cell(r, 0), r);
    RowTable<N> out;
    out.reserve(sources.size());
    for (const RowSource& source : sources) {
        if (!source.kept) {
            out.add(read, source.index);
            continue;
        }
        const auto row = rowOf.find(before.files[source.index].name);
        if (row == rowOf.end())
            return std::nullopt;
        out.add(shown, row->second);
    }
    return out;
}

}  // namespace

bool CatalogueModel::refreshRows(const std::vector<RowSource>& sources, const ScannedFolder& before,
                                 const CompactRows& read)
{
    if (kind_ == TeamListKind::Teams) {
        auto rows = joinRows(teamRows_, shown_, sources, before, read.teams);
        if (!rows)
            return false;
        beginResetModel();
        teamRows_ = std::move(*rows);
        shown_ = teamRows_.size();
    } else {
        auto rows = joinRows(statsRows_, shown_, sources, before, read.stats);
        if (!rows)
            return false;
        beginResetModel();
        statsRows_ = std::move(*rows);
        shown_ = statsRows_.size();
    }
    endResetModel();
    return true;
}

void CatalogueModel::showAddedRows()
{
    const std::size_t added = kind_ == TeamListKind::Teams ? teamRows_.size() : statsRows_.size();
    if (added == shown_)
        return;
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(added) - 1);
    shown_ = added;
    endInsertRows();
}

void CatalogueModel::sortRows(SortState state)
{
    const std::size_t n = rows();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const auto order = sortedRowOrder(kind_, state, n, [this](std::size_t r, int c) { return cell(r, c); });
    if (kind_ == TeamListKind::Teams)
        teamRows_.reorder(order);
    else
        statsRows_.reorder(order);
    // Selected rows (and any other kept index) follow their data.
    std::vector<int> newRow(n);
    for (std::size_t i = 0; i < n; ++i)
        newRow[order[i]] = static_cast<int>(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before)
        after.append(idx.isValid() ? index(newRow[static_cast<std::size_t>(idx.row())], idx.column()) : idx);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- the scan's window side -----------------------------------------------

namespace {

// Shows the scan's messages through the platform and, with the loading screen
// on, its progress in a Runprogress window. The window is made and shown only
// once the scan has lasted `showAfter` (or when a message comes, whose file
// it then names), so a scan over before a person could read the window costs
// no window. It is painted at most every kPaintIntervalMs while the scan
// runs, and for the last file, so a scan of thousands of files spends its
// time reading them, not painting; a message box shown meanwhile paints it
// with its texts as they stand. The rows and the team count made so far
// reach the lists each time the window is painted and before each message.
class PanelScanObserver : public ScanObserver {
public:
    static constexpr qint64 kPaintIntervalMs = 16;
    static constexpr unsigned kCallsPerClockRead = 16;

    // `showSoFar` is given the team count as of the last file (-1 before the
    // first). A quiet observer drops the scan's messages and shows only its progress.
    PanelScanObserver(QWidget* owner, Platform& platform, std::function<void(int)> showSoFar,
                      std::function<void()> titleError, std::chrono::milliseconds showAfter, bool quiet = false)
        : owner_(owner), platform_(platform), showSoFar_(std::move(showSoFar)), titleError_(std::move(titleError)),
          showAfter_(showAfter.count()), quiet_(quiet)
    {
    }

    void showMessage(const std::string& text) override
    {
        if (quiet_)
            return;
        // The status lines name the file in question while its message is up,
        // and the window steps aside from the message box (which opens over
        // the middle of the main window), so both can be read. The message
        // box's own event loop paints them.
        showSoFar_(counted_);
        if (opened_ && !window_)
            window_ = std::make_unique<Runprogress>(owner_);
        if (window_) {
            window_->stepAsideFrom(owner_);
            showTexts();
            window_->show();
        }
        platform_.showMessage(text);
    }
    void titleErrorShown() override { titleError_(); }
    void teamCounted(int teamCount) override { counted_ = teamCount; }

    void progressOpen() override
    {
        opened_ = true;
        clock_.start();
    }
    void progressCounting() override { paintIfDue(); }
    void progressStatus(const std::string& fileName, int lineIndex, int lineCount) override
    {
        if (fileName_ != &fileName) {
            fileName_ = &fileName;
            name_ = fileName;
        }
        line_ = lineIndex;
        lineCount_ = lineCount;
        haveStatus_ = true;
        paintIfDue();
    }
    // A file's lines come and go within a paint: the status lines as they
    // stand after the last of them are what a paint can show.
    void progressLines(const std::string& fileName, int lastLine, int lineCount) override
    {
        if (lastLine >= 1)
            progressStatus(fileName, lastLine, lineCount);
    }
    void progressAdvance(int percent, int bar) override
    {
        percent_ = percent;
        bar_ = bar;
        havePercent_ = true;
        paintIfDue();
    }
    void progressClose() override
    {
        opened_ = false;
        if (!window_)
            return;
        // The last file's texts are painted before the window goes.
        paint();
        window_->close();
        window_.reset();
    }

private:
    void paintIfDue()
    {
        // The clock is read every few calls only: a scan makes a call per file.
        if (!opened_ || calls_++ % kCallsPerClockRead != 0)
            return;
        if (!window_) {
            if (clock_.elapsed() < showAfter_)
                return;
            // Shown with the texts as they stand: the first ones while the
            // files are counted.
            window_ = std::make_unique<Runprogress>(owner_);
            showTexts();
            window_->showCentredOn(owner_);
            showSoFar_(counted_);
            clock_.restart();
            return;
        }
        if (clock_.elapsed() < kPaintIntervalMs)
            return;
        paint();
    }

    void showTexts()
    {
        if (haveStatus_)
            window_->setStatus(mixedToQt(progressStatusText(name_, line_, lineCount_)));
        if (havePercent_) {
            window_->setPercentText(toQt(progressPercentText(percent_)));
            window_->setBar(bar_);
        }
    }

    void paint()
    {
        showSoFar_(counted_);
        showTexts();
        window_->paintNow();
        clock_.restart();
    }

    QWidget* owner_;
    Platform& platform_;
    std::function<void(int)> showSoFar_;
    std::function<void()> titleError_;
    qint64 showAfter_;
    int counted_ = -1;
    bool quiet_;
    bool opened_ = false;  // the loading screen is on and the scan runs
    std::unique_ptr<Runprogress> window_;
    QElapsedTimer clock_;
    const std::string* fileName_ = nullptr;
    std::string name_;
    int line_ = 0, lineCount_ = 0, percent_ = 0, bar_ = 0;
    bool haveStatus_ = false, havePercent_ = false;
    unsigned calls_ = 0;
};

}  // namespace

// ---- column widths ---------------------------------------------------------

// How wide a cell's text is drawn in a font: the sum of its characters'
// advances and the overhang of its last one, looked up in tables made once
// for the font, so that fitting the columns to a few hundred rows lays out no
// text. Pairs of letters drawn closer together (kerning) are not looked at,
// so a text may be given a pixel more than it needs. A text with
// characters the tables do not hold (control characters, a file name outside
// ASCII) is measured whole.
class CellWidths {
public:
    explicit CellWidths(const QFont& font);
    bool measures(const QFont& font) const;
    double width(std::string_view bytes, bool path) const;

private:
    QFont font_;
    QFontMetricsF metrics_;
    std::array<double, 256> advance_{};  // -1: measure the text whole
    std::array<double, 256> overhang_{};
};

CellWidths::CellWidths(const QFont& font) : font_(font), metrics_(font)
{
    // Letters, digits and signs of single-byte text; control characters and
    // the C1 range are laid out in ways of their own, so measured whole.
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
            advance_[i] = -1.0;
            continue;
        }
        advance_[i] = metrics_.horizontalAdvance(QChar(b));
        // A glyph that reaches past its advance (an "A" in many fonts)
        // widens a text that ends with it.
        overhang_[i] = std::max(0.0, -metrics_.rightBearing(QChar(b)));
    }
}

bool CellWidths::measures(const QFont& font) const
{
    return font == font_;
}

double CellWidths::width(std::string_view bytes, bool path) const
{
    double w = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // A file name's bytes above ASCII are the file system's (UTF-8), not single characters.
        const double a = path && b >= 0x80 ? -1.0 : advance_[b];
        if (a < 0) {
            const std::string bytesCopy(bytes);
            const QString text = path ? pathToQt(bytesCopy) : toQt(bytesCopy);
            return metrics_.horizontalAdvance(text) + std::max(0.0, -metrics_.rightBearing(text.back()));
        }
        w += a;
    }
    return bytes.empty() ? 0.0 : w + overhang_[static_cast<unsigned char>(bytes.back())];
}

// ---- the list view ---------------------------------------------------------

namespace {

// A team list that tells when a key changes its selection (arrow keys, Page
// Up/Down, Home, End, Space, Ctrl+Space), so that the selection labels follow
// the keys as they follow a click. Home and End go to the first and the last
// team (a list of rows, not a grid of cells), staying in the column shown.
class TeamTableView : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void(int row)> keyboardSelected;
    std::function<void()> keyboardCleared;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int before = selectedRow();
        const QModelIndex current = currentIndex();
        QTableView::keyPressEvent(event);
        const int after = selectedRow();
        if (after >= 0 && (after != before || currentIndex() != current) && keyboardSelected)
            keyboardSelected(after);
        else if (after < 0 && before >= 0 && keyboardCleared)
            keyboardCleared();
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if ((action == MoveHome || action == MoveEnd) && model() && model()->rowCount() > 0) {
            const int column =
                currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndexAt(0);
            return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1, std::max(column, 0));
        }
        return QTableView::moveCursor(action, modifiers);
    }

private:
    int selectedRow() const
    {
        const QModelIndexList rows = selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};

}  // namespace

// ---- TeamListsPanel -------------------------------------------------------

TeamListsPanel::TeamListsPanel(AppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    lists_ = new QStackedWidget(this);
    teamModel_ = new CatalogueModel(TeamListKind::Teams, this);
    statsModel_ = new CatalogueModel(TeamListKind::Statistics, this);
    teamView_ = makeView(teamModel_);
    teamView_->setObjectName("teamList");
    teamView_->setAccessibleName("Team list");
    statsView_ = makeView(statsModel_);
    statsView_->setObjectName("statsList");
    statsView_->setAccessibleName("Team statistics list");
    lists_->addWidget(teamView_);
    lists_->addWidget(statsView_);
    layout->addWidget(lists_, 1);

    auto* row0 = new QHBoxLayout();
    row0->addWidget(new QLabel("# of Teams:", this));
    teamCount_ = new QLabel("0", this);
    teamCount_->setObjectName("teamCount");
    teamCount_->setMinimumWidth(40);
    row0->addWidget(teamCount_);
    row0->addSpacing(12);
    auto* findLabel = new QLabel("Find Team:", this);
    row0->addWidget(findLabel);
    find_ = new QLineEdit(this);
    find_->setObjectName("findTeam");
    findLabel->setBuddy(find_);
    find_->setFixedWidth(110);
    row0->addWidget(find_);
    row0->addStretch(1);
    refresh_ = new QPushButton("Refresh List", this);
    selectNone_ = new QPushButton("Select None", this);
    row0->addWidget(refresh_);
    row0->addWidget(selectNone_);
    layout->addLayout(row0);

    auto* row1 = new QHBoxLayout();
    auto addLabel = [&](const char* caption, const char* name) {
        row1->addWidget(new QLabel(caption, this));
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setMinimumWidth(90);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row1->addWidget(value, 1);
        return value;
    };
    current_ = addLabel("Current Selection:", "currentSelection");
    previous_ = addLabel("Previous Team:", "previousTeam");
    next_ = addLabel("Next Team:", "nextTeam");
    layout->addLayout(row1);

    watcher_ = new FolderWatcher(this);
    connect(watcher_, &FolderWatcher::changed, this, [this] { guarded([this] { noteFolderEvents(); }); });

    connect(refresh_, &QPushButton::clicked, this, [this] { guarded([this] { rescan(true); }); });
    connect(selectNone_, &QPushButton::clicked, this, [this] { guarded([this] { selectNone(); }); });
    connect(find_, &QLineEdit::textChanged, this,
            [this](const QString& text) { guarded([this, text] { findTextChanged(text); }); });
    showListOfStyle();
}

TeamListsPanel::~TeamListsPanel() = default;

void TeamListsPanel::guarded(const std::function<void()>& handler)
{
    runGuarded(platform_, handler);
}

QTableView* TeamListsPanel::makeView(CatalogueModel* model)
{
    auto* v = new TeamTableView(lists_);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    v->setShowGrid(false);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A report list: one fixed row height, no row numbers.
    QHeaderView* rowsHeader = v->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setDefaultSectionSize(v->fontMetrics().height() + 4);
    QHeaderView* header = v->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The header shows the sorted column; the lists sort by their own rules
    // (sortList), so the view's own sorting stays off.
    v->setSortingEnabled(false);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    if (model->kind() == TeamListKind::Teams) {
        for (int c = 0; c < kTeamListColumnCount; ++c)
            v->setColumnWidth(c, teamListColumns()[static_cast<size_t>(c)].width);
    } else {
        for (int c = 0; c < kStatsListColumnCount; ++c)
            v->setColumnWidth(c, statsListColumns()[static_cast<size_t>(c)].width);
    }
    const TeamListKind kind = model->kind();
    connect(header, &QHeaderView::sectionResized, this, [this, v] {
        if (fittingColumns_)
            return;
        keepColumnWidths(v);
        emit columnsResizedByUser(v);
    });
    connect(header, &QHeaderView::sectionClicked, this,
            [this, kind](int column) { guarded([this, kind, column] { headerClicked(kind, column); }); });
    // A click counts when it leaves a row selected (a Ctrl+click can clear it).
    connect(v, &QAbstractItemView::clicked, this, [this, kind, v](const QModelIndex& index) {
        if (v->selectionModel()->isRowSelected(index.row(), QModelIndex()))
            guarded([this, kind, index] { rowClicked(kind, index.row()); });
    });
    v->keyboardSelected = [this, kind](int row) { guarded([this, kind, row] { rowClicked(kind, row); }); };
    // Ctrl+Space took the selection away: the labels name nothing.
    v->keyboardCleared = [this] { guarded([this] { forgetSelection(); }); };
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, v] {
        if (v == visibleView())
            emit selectionChanged();
    });
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            guarded([this] { emit teamFileRequested(); });
    });
    return v;
}

void TeamListsPanel::applyViewState()
{
    const auto& o = state_.options.Options;
    emit viewStateChanged();
    teamView_->setShowGrid(o.ListViewGrid);
    statsView_->setShowGrid(o.ListViewGrid);
    showListOfStyle();
}

void TeamListsPanel::showListOfStyle()
{
    lists_->setCurrentWidget(state_.options.Options.ListViewStyle != 0 ? teamView_ : statsView_);
}

QTableView* TeamListsPanel::visibleView() const
{
    return state_.options.Options.ListViewStyle != 0 ? teamView_ : statsView_;
}

std::string TeamListsPanel::selectedFileName() const
{
    const QModelIndexList rows = visibleView()->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    return std::string(visibleModel()->fileName(static_cast<std::size_t>(rows.first().row())));
}

CatalogueModel* TeamListsPanel::visibleModel() const
{
    return state_.options.Options.ListViewStyle != 0 ? teamModel_ : statsModel_;
}

QTableView* TeamListsPanel::viewOf(TeamListKind kind) const
{
    return kind == TeamListKind::Teams ? teamView_ : statsView_;
}

CatalogueModel* TeamListsPanel::modelOf(TeamListKind kind) const
{
    return kind == TeamListKind::Teams ? teamModel_ : statsModel_;
}

void TeamListsPanel::sortList(TeamListKind kind, SortState state)
{
    modelOf(kind)->sortRows(state);
    (kind == TeamListKind::Teams ? teamSort_ : statsSort_) = state;
    showSortIndicator(kind);
}

void TeamListsPanel::showSortIndicator(TeamListKind kind)
{
    QHeaderView* header = viewOf(kind)->horizontalHeader();
    const std::optional<SortState>& sorted = kind == TeamListKind::Teams ? teamSort_ : statsSort_;
    if (!sorted) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // The arrow tells the order the user sees.
    header->setSortIndicator(effectiveSortColumn(kind, sorted->sortBy),
                             sortReadsAscending(kind, *sorted) ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TeamListsPanel::scanAheadWith(std::shared_ptr<ScanAhead> scan, FolderWatch watch)
{
    ahead_ = std::move(scan);
    aheadWatch_ = std::move(watch);
}

std::shared_ptr<ScanAhead> TeamListsPanel::takeScanAhead(const ScanSettings& s)
{
    std::shared_ptr<ScanAhead> ahead = std::move(ahead_);
    if (!ahead || !ahead->makes(s))
        return nullptr;
    const bool taken = playerReading_.scanAhead ? playerReading_.scanAhead(ahead) : !ahead->readsPlayers();
    return taken ? ahead : nullptr;
}

void TeamListsPanel::rescan(bool sortAfter)
{
    // A message box shown by the scan runs an event loop; a second scan must
    // not start inside the first.
    if (scanning_)
        return;
    scanning_ = true;
    const ScopeExit done([this] { scanning_ = false; });

    const auto& o = state_.options;
    // The team selected before, when the folder stays the same: it is
    // selected again among the new rows (the labels keep naming it), wherever
    // it now stands.
    const std::string kept = o.Location.DATDirectory == scanned_.datDirectory ? labels_.current : std::string();
    ScanSettings s = scanSettings();
    s.recordFolder = true;
    // A scan made ahead serves the first scan only, and only when it is this one.
    FolderWatch earlierWatch = std::move(aheadWatch_);
    const std::shared_ptr<ScanAhead> ahead = takeScanAhead(s);
    // The rows are this folder's from now on; its files are recorded as the scan reads them.
    scanned_ = ScannedFolder{};
    scanned_.datDirectory = o.Location.DATDirectory;
    scannedStyle_ = o.Options.ListViewStyle;
    watchFromNow(o.Location.DATDirectory, ahead ? &earlierWatch : nullptr);
    if (!ahead)
        s.players = playerReading_.scan ? playerReading_.scan() : nullptr;
    // Both lists are emptied; the rows go straight into the list of the
    // scan's kind as they are made, and are shown batch by batch.
    teamModel_->clearRows();
    statsModel_->clearRows();
    struct ListRows : RowSink {
        CatalogueModel& teams;
        CatalogueModel& stats;
        ListRows(CatalogueModel& t, CatalogueModel& st) : teams(t), stats(st) {}
        void teamRow(TeamListRow&& row) override { teams.addRow(row); }
        void statsRow(StatsRow&& row) override { stats.addRow(row); }
    } rows(*teamModel_, *statsModel_);
    PanelScanObserver observer(
        window(), platform_, [this](int teamCount) { showScannedSoFar(teamCount); },
        [this] { emit folderLabelsNeedRefresh(); }, progressWindowDelay_);
    TeamCatalogue cat = ahead ? ahead->replay(observer, rows) : scanCatalogue(s, observer, rows);
    showScannedSoFar(cat.teamCount);
    scanned_ = std::move(cat.folder);
    everyFileWatched_ = watchSeesEveryFile(scanned_);
    scanning_ = false;
    finishScan(kept, sortAfter);
}

void TeamListsPanel::finishScan(const std::string& kept, bool sortAfter)
{
    const auto& o = state_.options;
    fitColumnsToContents(visibleView());
    // Rows fresh from a scan stand in the folder's order: no column is sorted
    // until the list is.
    teamSort_.reset();
    statsSort_.reset();
    showSortIndicator(TeamListKind::Teams);
    showSortIndicator(TeamListKind::Statistics);
    if (sortAfter)
        sortList(visibleModel()->kind(), {o.Options.SortBy, o.Options.SortOrder});
    // The labels name the selected team or none: none when it is gone, or
    // when the rows are another folder's.
    if (kept.empty() || !selectTeam(kept))
        forgetSelection();
    emit listsRescanned();
    // What changed while the scan ran is told at once.
    watcher_->poll();
    noteFolderEvents();
}

void TeamListsPanel::watchFromNow(const std::string& datDirectory, FolderWatch* earlier)
{
    bool sinceScan = true;
    if (earlier && earlier->watching() && earlier->folder() == datDirectory) {
        // Watching since before the scan made ahead listed the folder: what
        // it was told since is taken in at the scan's end.
        watcher_->adopt(std::move(*earlier));
    } else if (earlier) {
        // A watch started only now, after the scan made ahead read the
        // folder, cannot tell what changed meanwhile.
        watcher_->watch(datDirectory);
        sinceScan = false;
    } else if (watcher_->watching() && watcher_->folder() == datDirectory) {
        // What was seen before the scan starts is in its rows; what is seen
        // from now on may not be.
        watcher_->poll();
        watcher_->take();
    } else {
        watcher_->watch(datDirectory);
    }
    watchedSinceScan_ = sinceScan && watcher_->watching();
    changes_.clear();
    toldChanged_ = false;
}

void TeamListsPanel::noteFolderEvents()
{
    const FolderEvents seen = watcher_->take();
    changes_.note(seen.names, seen.unknown);
    // A scan tells of its changes when it has ended.
    if (scanning_ || toldChanged_ || !runqlx::teamFilesChanged(changes_))
        return;
    toldChanged_ = true;
    emit teamFilesChanged();
}

const ScannedFolder& TeamListsPanel::scannedFolder()
{
    // What the system has told so far, whether or not the event loop has
    // handed it over yet: a file written just now counts.
    watcher_->poll();
    noteFolderEvents();
    scanned_.watchedUnchanged = watchedSinceScan_ && watcher_->watching() && everyFileWatched_ &&
                                scanned_.datDirectory == state_.options.Location.DATDirectory &&
                                !listedFilesChanged(changes_);
    return scanned_;
}

void TeamListsPanel::refreshChangedFiles()
{
    if (scanning_)
        return;
    watcher_->poll();
    noteFolderEvents();
    const auto& o = state_.options;
    // Only a watched scan of this folder into the list shown can be brought
    // up to date file by file; anything else is scanned afresh.
    if (!watchedSinceScan_ || !watcher_->watching() || changes_.unknown ||
        scanned_.datDirectory != o.Location.DATDirectory || scannedStyle_ != o.Options.ListViewStyle) {
        rescan(true);
        return;
    }
    scanning_ = true;
    const ScopeExit done([this] { scanning_ = false; });
    const std::string kept = labels_.current;
    // What is seen from now on is told again.
    const FolderChanges changes = std::move(changes_);
    changes_.clear();
    toldChanged_ = false;

    const RefreshPlan plan = planRefresh(scanned_, changes, listDatFolder(o.Location.DATDirectory));
    ScanSettings s = scanSettings();
    s.recordFolder = true;
    s.files = &plan.toRead;
    s.countedBefore = &plan.countedBefore;
    PlayerSink* players = s.players = playerReading_.refresh ? playerReading_.refresh() : nullptr;
    CompactRows read;
    // The list keeps the rows it shows until the refreshed ones replace them.
    PanelScanObserver observer(
        window(), platform_, [](int) {}, [this] { emit folderLabelsNeedRefresh(); }, progressWindowDelay_);
    const TeamCatalogue cat = scanCatalogue(s, observer, read);
    RefreshedList list = joinRefresh(plan, scanned_, cat.folder, o.Options.ListViewStyle == 0);
    if (!visibleModel()->refreshRows(list.rows, scanned_, read)) {
        scanning_ = false;
        rescan(true);
        return;
    }
    teamCount_->setText(QString::number(list.teamCount));
    scanned_ = std::move(list.folder);
    if (players) {
        std::vector<std::string> folder;
        for (const ScannedFile& f : scanned_.files)
            folder.push_back(f.name);
        playerReading_.refreshed(plan.toRead, folder);
    }
    everyFileWatched_ = watchSeesEveryFile(scanned_);
    scanning_ = false;
    finishScan(kept, true);
}

ScanSettings TeamListsPanel::scanSettings() const
{
    const auto& o = state_.options;
    ScanSettings s;
    s.datDirectory = o.Location.DATDirectory;
    s.listViewStyle = o.Options.ListViewStyle;
    s.showDetailedErrorMessages = state_.showDetailedErrorMessages;
    s.loadingScreen = o.Options.LoadingScreen;
    return s;
}

const RowTable<kStatsListColumnCount>* TeamListsPanel::shownStatistics() const
{
    return state_.options.Options.ListViewStyle == 0 ? &statsModel_->statsRows() : nullptr;
}

RowTable<kStatsListColumnCount> TeamListsPanel::scanStatistics()
{
    if (scanning_)
        return {};
    scanning_ = true;
    const ScopeExit done([this] { scanning_ = false; });
    ScanSettings s = scanSettings();
    s.listViewStyle = 0;
    s.loadingScreen = true;
    // The files that cannot be read are counted by the chart, not told one by one.
    PanelScanObserver observer(
        window(), platform_, [](int) {}, [] {}, progressWindowDelay_, true);
    CompactRows tables;
    scanCatalogue(s, observer, tables);
    return std::move(tables.stats);
}

bool TeamListsPanel::selectTeam(const std::string& fileName)
{
    CatalogueModel* model = visibleModel();
    const RowName name = [model](std::size_t r) { return model->fileName(r); };
    const auto row = rowOfFile(model->rows(), name, fileName);
    if (!row)
        return false;
    const QModelIndex index = model->index(static_cast<int>(*row), 0);
    visibleView()->selectionModel()->setCurrentIndex(index,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    visibleView()->scrollTo(index);
    showLabels(selectionLabelsFor(model->rows(), name, *row));
    const QSignalBlocker block(find_);
    find_->setText(pathToQt(findTextForFileName(fileName)));
    return true;
}

void TeamListsPanel::exportList()
{
    CatalogueModel* model = visibleModel();
    const bool teams = model->kind() == TeamListKind::Teams;
    FileDialogRequest request;
    request.title = kExportListTitle;
    request.filter = kExportListFilter;
    request.defaultSuffix = "csv";
    request.startFolder = exportFolder_.empty() ? state_.options.Location.HomeDirectory : exportFolder_;
    request.initialName = teams ? "teams.csv" : "stats.csv";
    const auto chosen = platform_.saveFileName(request);
    setCurrentDirectory(state_.options.Location.HomeDirectory);
    if (!chosen)
        return;
    exportFolder_ = folderPart(*chosen);
    // The columns as the header shows them, left to right.
    const QHeaderView* header = visibleView()->horizontalHeader();
    std::vector<int> columns;
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            columns.push_back(c);
    }
    const std::string text = listText(
        model->kind(), model->rows(), columns, [model](std::size_t r, int c) { return model->cell(r, c); },
        ListTextForm::Csv);
    const std::string problem = replaceFileTellingWhy(*chosen, text);
    if (!problem.empty())
        platform_.showMessage(problem, MessageIcon::Error);
}

void TeamListsPanel::showScannedSoFar(int teamCount)
{
    teamModel_->showAddedRows();
    statsModel_->showAddedRows();
    if (teamCount >= 0)
        teamCount_->setText(QString::number(teamCount));
}

void TeamListsPanel::switchListStyle()
{
    // The two entries form a pair: choosing either one flips both.
    auto& o = state_.options.Options;
    o.ListViewStyle = o.ListViewStyle != 0 ? 0 : 1;
    emit viewStateChanged();
    showListOfStyle();
    writeSetting(state_.options, OptionId::ListViewStyle);
    rescan(false);
}

void TeamListsPanel::toggleGridLines()
{
    auto& o = state_.options.Options;
    o.ListViewGrid = !o.ListViewGrid;
    emit viewStateChanged();
    teamView_->setShowGrid(o.ListViewGrid);
    statsView_->setShowGrid(o.ListViewGrid);
    writeSetting(state_.options, OptionId::ListViewGrid);
}

void TeamListsPanel::headerClicked(TeamListKind kind, int column)
{
    // The header turns its arrow by itself on a click; whatever happens
    // below (a refused write stops before the sort), the arrow ends up
    // telling how the rows stand.
    const ScopeExit indicator([this, kind] { showSortIndicator(kind); });
    auto& o = state_.options.Options;
    const SortState s = sortStateAfterClick({o.SortBy, o.SortOrder}, column);
    o.SortBy = s.sortBy;
    o.SortOrder = s.sortOrder;
    writeSortSetting(state_.options, s.sortBy, s.sortOrder);
    sortList(kind, s);
}

void TeamListsPanel::showLabels(const SelectionLabels& labels)
{
    labels_ = labels;
    current_->setText(pathToQt(labels.current));
    previous_->setText(pathToQt(labels.previous));
    next_->setText(pathToQt(labels.next));
}

void TeamListsPanel::rowClicked(TeamListKind kind, int row)
{
    CatalogueModel* model = modelOf(kind);
    if (row < 0 || static_cast<std::size_t>(row) >= model->rows())
        return;
    const RowName name = [model](std::size_t r) { return model->fileName(r); };
    showLabels(selectionLabelsFor(model->rows(), name, static_cast<std::size_t>(row)));
    // Setting "Find Team" runs the find as typing does, even when the text
    // stays the same, so an earlier row with the same beginning is selected.
    const QString text = pathToQt(findTextForFileName(std::string(model->fileName(static_cast<std::size_t>(row)))));
    {
        const QSignalBlocker block(find_);
        find_->setText(text);
    }
    findTextChanged(text);
}

void TeamListsPanel::findTextChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    CatalogueModel* model = visibleModel();
    const RowName name = [model](std::size_t r) { return model->fileName(r); };
    const auto row = findTeamRow(model->rows(), name, pathFromQt(text));
    if (!row)
        return;
    // Selected without scrolling the list.
    const QModelIndex index = model->index(static_cast<int>(*row), 0);
    visibleView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showLabels(selectionLabelsFor(model->rows(), name, *row));
}

void TeamListsPanel::selectNone()
{
    if (!labels_.anyFilled())
        return;
    visibleView()->clearSelection();
    forgetSelection();
}

void TeamListsPanel::keepColumnWidths(QTableView* view)
{
    if (std::find(userSizedViews_.begin(), userSizedViews_.end(), view) == userSizedViews_.end())
        userSizedViews_.push_back(view);
}

void TeamListsPanel::fitColumnsToContents(QTableView* view)
{
    if (std::find(userSizedViews_.begin(), userSizedViews_.end(), view) != userSizedViews_.end())
        return;
    // Judged on the first few hundred rows: a league of thousands is sized at once.
    constexpr std::size_t kRowsLookedAt = 300;
    constexpr int kWidestFit = 400;
    const bool teams = view == teamView_;
    const CatalogueModel* model = teams ? teamModel_ : statsModel_;
    const TeamListKind kind = model->kind();
    const int columns = teams ? kTeamListColumnCount : kStatsListColumnCount;
    auto own = [teams](int c) {
        return teams ? teamListColumns()[static_cast<size_t>(c)].width
                     : statsListColumns()[static_cast<size_t>(c)].width;
    };
    if (!cellWidths_ || !cellWidths_->measures(view->font()))
        cellWidths_ = std::make_unique<CellWidths>(view->font());
    // A cell as the view's item delegate lays it out: its text between a
    // margin on either side, and the grid line when there is one.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + (view->showGrid() ? 1 : 0);
    const std::size_t rows = std::min(model->rows(), kRowsLookedAt);
    fittingColumns_ = true;
    // The last column (the folder, the same on every row) keeps its own width.
    for (int c = 0; c + 1 < columns; ++c) {
        const bool path = isPathColumn(kind, c);
        double widest = 0;
        for (std::size_t r = 0; r < rows; ++r)
            widest = std::max(widest, cellWidths_->width(model->cell(r, c), path));
        const int wanted = widest > 0 ? static_cast<int>(std::ceil(widest)) + margins : 0;
        view->setColumnWidth(c, std::max(own(c), std::min(wanted, kWidestFit)));
    }
    fittingColumns_ = false;
}

void TeamListsPanel::forgetSelection()
{
    showLabels({});
    const QSignalBlocker block(find_);
    find_->clear();
}

}  // namespace runqlx
