// The league chart beside the main window: one point (or bar) per team with
// figures and a line for the rest, whichever list the main window shows; a
// click on a point, the keys or the table select its row and a selected row
// marks its point; names stand apart; a league's colour follows its code and
// stays apart in grey; the saved images open, their text as large as on the
// screen, without the selection unless asked; the chosen figures and the
// window's place are the user's; "Refresh" reads the folder again; Escape
// and Ctrl+W close the window.
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLineSeries>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

#include "app/runhome.h"
#include "charts/ui/runchart.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "teams/teamlines.h"
#include "teams/ui/runplayers.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/leaguehome.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

// Every configuration file of this run goes to a folder of its own, never the
// user's: set before the application (and any QSettings) exists.
struct ConfigHome {
    TempDir dir;
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path())); }
} configHome;

std::string teamText(char league, char division, const std::string& code, int hits, int homeRuns)
{
    std::vector<std::string> lines = {titleLine(league, division, "2001", code)};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", {400, hits, 20, 2, homeRuns, 40, 60, 50, 5, 2}));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 150 + hits / 4, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back("###");
    return joinLines(lines);
}

// Two leagues of made-up teams, one team file that cannot be read (a letter
// among its home runs) and a .dat file that is not a team.
struct League {
    TempDir home;
    std::string dat = home.makeDir("dat");
    explicit League(int listViewStyle)
    {
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat +
                           "\r\n[Options]\r\nList View Style=" + std::to_string(listViewStyle) + "\r\n");
        writeFileBytes(joinPath(dat, "ABLE.dat"), teamText('A', 'E', "ABLE", 110, 9));
        writeFileBytes(joinPath(dat, "BAKER.dat"), teamText('A', 'W', "BAKER", 95, 4));
        writeFileBytes(joinPath(dat, "CHARLIE.dat"), teamText('N', 'E', "CHARLIE", 120, 12));
        writeFileBytes(joinPath(dat, "DOG.dat"), teamText('N', 'W', "DOG", 100, 6));
        std::string bad = teamText('N', 'W', "BROKEN", 100, 6);
        bad[bad.find("\r\n") + 2 + 44] = 'x';
        writeFileBytes(joinPath(dat, "BROKEN.dat"), bad);
        writeFileBytes(joinPath(dat, "NOTES.dat"), "# notes\r\n");
    }
};

// A league of `teams` made-up teams in leagues A and N, three divisions,
// their figures spread as a season's are, without figures shared.
struct BigLeague {
    TempDir home;
    std::string dat = home.makeDir("dat");
    explicit BigLeague(int teams)
    {
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat + "\r\n[Options]\r\nList View Style=0\r\n");
        unsigned seed = 7;
        auto next = [&seed](unsigned below) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % below);
        };
        for (int t = 0; t < teams; ++t) {
            const std::string code = "CLUB" + std::to_string(t);
            writeFileBytes(joinPath(dat, code + ".dat"),
                           teamText(t % 2 ? 'N' : 'A', "EWC"[t % 3], code, 95 + next(30), 3 + next(15)));
        }
    }
};

// The names written on the chart and where they stand (in the chart's coordinates).
std::vector<QRectF> nameBoxes(QChart* chart)
{
    std::vector<QRectF> boxes;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* name = dynamic_cast<QGraphicsSimpleTextItem*>(item); name && name->isVisible())
            boxes.push_back(name->mapRectToParent(name->boundingRect()));
    return boxes;
}

// How many dark pixels lie on a ring of `radius` about `centre`.
int darkOnRing(const QImage& image, QPointF centre, double radius)
{
    int dark = 0;
    for (int a = 0; a < 72; ++a) {
        const QPoint p = (centre + radius * QPointF(std::cos(a * M_PI / 36), std::sin(a * M_PI / 36))).toPoint();
        dark += image.rect().contains(p) && qGray(image.pixel(p)) < 100;
    }
    return dark;
}

QStringList column(const CatalogueModel* model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, c), Qt::DisplayRole).toString();
    return out;
}

Runchart* openChart(Runhome& w)
{
    w.menu().leagueChart->trigger();
    Runchart* chart = w.leagueChart();
    if (chart)
        (void)QTest::qWaitForWindowExposed(chart);
    return chart;
}

// The main window on a league of its own, shown, with its chart open.
struct Opened {
    League league;
    FakePlatform platform;
    Runhome w;
    Runchart* chart = nullptr;
    explicit Opened(int listViewStyle) : league(listViewStyle), w(platform, league.home.path())
    {
        w.show();
        chart = openChart(w);
    }
};

void clickRow(QTableView* view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class RunchartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void onePointPerTeamWithFiguresWhicheverListIsShown_data();
    void onePointPerTeamWithFiguresWhicheverListIsShown();
    void barsStandOnePerTeamLargestFirst();
    void aClickOnAPointSelectsItsRowAndASelectedRowIsMarked();
    void hoveringNamesTheTeamAndBothFigures();
    void savedImagesOpenAtTheWindowsSizeOrLarger();
    void aBadImageNameOrFolderIsTold();
    void figuresAndPlaceAreRememberedForTheNextStart();
    void refreshReadsTheFolderAgain();
    void namesStandApartOnAFortyTeamLeague();
    void aLeagueKeepsItsColourAndTheLeaguesStandApartInGrey();
    void theSavedPictureShowsTheSelectionOnlyWhenAsked();
    void theKeysStepThroughTheTeamsAndSelectOne();
    void theTableHoldsTheTeamsAndSelectsAsTheChartDoes();
    void escapeAndCtrlWCloseTheWindow();
    void playersArePlottedAsThePlayersListLetsThemThrough();
};

void RunchartTest::init()
{
    Runhome::openLayoutMemory()->clear();
}

void RunchartTest::onePointPerTeamWithFiguresWhicheverListIsShown_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("statistics list shown") << 0;
    QTest::newRow("team list shown: the chart scans") << 1;
}

void RunchartTest::onePointPerTeamWithFiguresWhicheverListIsShown()
{
    QFETCH(int, style);
    Opened o(style);
    auto& [league, platform, w, chart] = o;
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->plottedTeams(), size_t(4));
    QCOMPARE(chart->drawnNames(), size_t(4));
    QCOMPARE(chart->notShownLabel()->text(), QString("1 team not shown: no figures"));
    QVERIFY(chart->positionOf("ABLE.dat"));
    QVERIFY(!chart->positionOf("BROKEN.dat"));
    // The broken file is told by the statistics list's scan at start-up; the
    // chart's own scan counts it under the chart instead.
    const auto messages = platform.messages();
    QCOMPARE(std::count_if(messages.begin(), messages.end(),
                           [](const std::string& m) { return m.find("BROKEN.dat") != std::string::npos; }),
             style == 0 ? 1 : 0);
    QCOMPARE(chart->chart()->title(), QString("pitching BA against SLG"));
    // Opened beside the main window, not over it: the main window makes
    // room where it must. Only a screen too narrow for both (the offscreen
    // screen at twice the scale is 800 wide) lets them overlap.
    QVERIFY(chart->screen());
    const QRect screen = chart->screen()->availableGeometry();
    if (screen.width() >= w.frameGeometry().width() + 8 + 520)
        QVERIFY(!chart->frameGeometry().intersects(w.frameGeometry()));
    QVERIFY(screen.contains(w.frameGeometry()));
    // Whole on the screen, at any scale: its buttons stay within reach.
    QVERIFY2(screen.contains(chart->frameGeometry()), qPrintable(QString("%1x%2 at %3,%4 on %5x%6")
                                                                     .arg(chart->frameGeometry().width())
                                                                     .arg(chart->frameGeometry().height())
                                                                     .arg(chart->frameGeometry().x())
                                                                     .arg(chart->frameGeometry().y())
                                                                     .arg(screen.width())
                                                                     .arg(screen.height())));
}

void RunchartTest::barsStandOnePerTeamLargestFirst()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    chart->setKind(ChartKind::Bars);
    QCOMPARE(chart->plottedTeams(), size_t(4));
    QCOMPARE(chart->chart()->title(), QString("HR, 4 teams, largest first"));
    // Up to 40 teams the names stand under the bars, the most home runs first.
    auto* names = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(names);
    QCOMPARE(names->categoriesLabels(), (QStringList{"CHARLIE", "ABLE", "DOG", "BAKER"}));
    const QPointF charlie = *chart->positionOf("CHARLIE.dat"), able = *chart->positionOf("ABLE.dat");
    QVERIFY(charlie.x() < able.x());
    QVERIFY(charlie.y() < able.y());  // taller
    // A click on a bar below its top selects the team.
    QTest::mouseClick(chart->chartView()->viewport(), Qt::LeftButton, {}, (able + QPointF(0, 10)).toPoint());
    QCOMPARE(w.teamLists()->selectedFileName(), std::string("ABLE.dat"));
    QCOMPARE(chart->markedTeam(), std::string("ABLE.dat"));

    // Two files of one name in other letters keep a label each.
    writeFileBytes(joinPath(league.dat, "ABLE.DAT"), teamText('A', 'E', "ABLE", 110, 9));
    chart->refresh();
    names = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
    const QStringList labels = names->categoriesLabels();
    QCOMPARE(labels.size(), 5);
    QVERIFY(labels.contains("ABLE"));
    QVERIFY(labels.contains("ABLE.dat") || labels.contains("ABLE.DAT"));
}

void RunchartTest::aClickOnAPointSelectsItsRowAndASelectedRowIsMarked()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    TeamListsPanel* p = w.teamLists();

    const auto at = chart->positionOf("CHARLIE.dat");
    QVERIFY(at);
    QTest::mouseClick(chart->chartView()->viewport(), Qt::LeftButton, {}, at->toPoint());
    QCOMPARE(p->selectedFileName(), std::string("CHARLIE.dat"));
    QCOMPARE(p->currentLabel()->text(), QString("CHARLIE.dat"));
    QCOMPARE(chart->markedTeam(), std::string("CHARLIE.dat"));

    // A click where no team is changes nothing.
    QTest::mouseClick(chart->chartView()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(p->selectedFileName(), std::string("CHARLIE.dat"));

    const int baker = static_cast<int>(column(p->statsModel(), 0).indexOf("BAKER.dat"));
    clickRow(p->statsView(), baker);
    QCOMPARE(chart->markedTeam(), std::string("BAKER.dat"));
    p->selectNoneButton()->click();
    QCOMPARE(chart->markedTeam(), std::string());
    // A row without figures has no point to mark.
    clickRow(p->statsView(), static_cast<int>(column(p->statsModel(), 0).indexOf("BROKEN.dat")));
    QCOMPARE(chart->markedTeam(), std::string());
}

void RunchartTest::hoveringNamesTheTeamAndBothFigures()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    const auto at = chart->positionOf("ABLE.dat");
    QVERIFY(at);
    const std::string caption = chart->captionAt(*at);
    QVERIFY2(caption.rfind("ABLE (ABLE.dat), 2001\nSLG: ", 0) == 0, caption.c_str());
    QVERIFY2(caption.find("\npitching BA: .") != std::string::npos, caption.c_str());
    QCOMPARE(chart->captionAt(QPointF(2, 2)), std::string());
}

void RunchartTest::savedImagesOpenAtTheWindowsSizeOrLarger()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    const QSize size = chart->chartView()->size();
    platform.calls.clear();  // the broken file's message at start-up

    const std::string svg = joinPath(league.home.path(), "chart.svg");
    platform.saveAnswers = {svg};
    chart->saveImage();
    QSvgRenderer renderer(pathToQt(svg));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    QCOMPARE(renderer.viewBox(), QRect(QPoint(), size));
    // Its text as large as the screen's: the title's letters take as many of
    // the picture's units as pixels on the screen.
    const QString drawn = QString::fromUtf8(*readFileBytes(svg));
    const QFontInfo screenTitle(chart->chart()->titleFont());
    QRegularExpressionMatchIterator sizes = QRegularExpression("font-size=\"([0-9.]+)").globalMatch(drawn);
    QVERIFY(sizes.hasNext());
    double largest = 0;
    while (sizes.hasNext())
        largest = std::max(largest, sizes.next().captured(1).toDouble());
    QVERIFY2(std::abs(largest - screenTitle.pixelSize()) <= 1,
             qPrintable(QString("%1 against %2 on the screen").arg(largest).arg(screenTitle.pixelSize())));

    chart->imageSizeBox()->setCurrentIndex(1);  // twice the window
    const std::string png = joinPath(league.home.path(), "chart.PNG");
    platform.saveAnswers = {png};
    chart->saveImage();
    const QImage image(pathToQt(png), "PNG");
    QCOMPARE(image.size(), size * 2 * chart->devicePixelRatio());
    QVERIFY(platform.messages().empty());
    // The picture is drawn, not blank: the chart's title is dark on white.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

void RunchartTest::aBadImageNameOrFolderIsTold()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    const std::string jpg = joinPath(league.home.path(), "chart.jpg");
    const std::string nowhere = joinPath(league.home.path(), "missing/chart.png");
    platform.saveAnswers = {jpg, nowhere, std::nullopt};
    platform.calls.clear();
    chart->saveImage();
    chart->saveImage();
    chart->saveImage();
    QCOMPARE(platform.callsOf("saveFileName").size(), size_t(3));
    QCOMPARE(platform.messages(), (std::vector<std::string>{kImageNameProblem, "Unable to write to " + nowhere +
                                                                                   "\nNo such file or directory"}));
    QCOMPARE(folderEntries(league.home.path()), (std::vector<std::string>{"dat", "dizaze.ini"}));
}

void RunchartTest::figuresAndPlaceAreRememberedForTheNextStart()
{
    League league(0);
    QRect placed;
    {
        FakePlatform platform;
        Runhome w(platform, league.home.path());
        w.rememberLayoutIn(Runhome::openLayoutMemory());
        Runchart* chart = openChart(w);
        chart->acrossBox()->setCurrentIndex(static_cast<int>(*chartFigureByKey("BA")));
        emit chart->acrossBox()->activated(chart->acrossBox()->currentIndex());
        emit chart->upBox()->activated(static_cast<int>(*chartFigureByKey("WHIP")));
        QCOMPARE(chart->chart()->title(), QString("WHIP against BA"));
        chart->setBarFigure(*chartFigureByKey("TB"));
        chart->setKind(ChartKind::Bars);
        chart->resize(700, 500);
        placed = chart->geometry();
        w.close();
    }
    const std::string memory = *readFileBytes(configHome.dir.path() + "/runqlx/runqlx.conf");
    QVERIFY2(memory.find("[LeagueChart]") != std::string::npos, memory.c_str());
    QVERIFY(readFileBytes(joinPath(league.home.path(), "dizaze.ini"))->find("LeagueChart") == std::string::npos);

    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.rememberLayoutIn(Runhome::openLayoutMemory());
    Runchart* chart = openChart(w);
    QCOMPARE(chart->kind(), ChartKind::Bars);
    QCOMPARE(chart->barFigure(), *chartFigureByKey("TB"));
    QCOMPARE(chart->acrossFigure(), *chartFigureByKey("BA"));
    QCOMPARE(chart->upFigure(), *chartFigureByKey("WHIP"));
    QCOMPARE(chart->chart()->title(), QString("TB, 4 teams, largest first"));
    QCOMPARE(chart->size(), placed.size());

    // A remembered size the screen cannot hold (the screen or its scale
    // changed since) gives way to a place beside the main window that fits.
    const QRect screen = chart->screen()->availableGeometry();
    chart->resize(screen.width() + 300, screen.height() + 300);
    w.close();
    FakePlatform again;
    Runhome next(again, league.home.path());
    next.rememberLayoutIn(Runhome::openLayoutMemory());
    Runchart* fitted = openChart(next);
    QVERIFY(screen.contains(fitted->frameGeometry()));
}

void RunchartTest::refreshReadsTheFolderAgain()
{
    for (int style : {0, 1}) {
        Opened o(style);
        auto& [league, platform, w, chart] = o;
        QCOMPARE(chart->plottedTeams(), size_t(4));
        writeFileBytes(joinPath(league.dat, "EASY.dat"), teamText('A', 'E', "EASY", 130, 3));
        chart->refresh();
        QCOMPARE(chart->plottedTeams(), size_t(5));
        // The main window's list was refreshed as "Refresh List" does.
        QCOMPARE(w.teamLists()->teamCountLabel()->text(), QString("6"));
    }
}

void RunchartTest::namesStandApartOnAFortyTeamLeague()
{
    BigLeague league(40);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    Runchart* chart = openChart(w);
    QCOMPARE(chart->plottedTeams(), size_t(40));
    const QRectF area = chart->chart()->plotArea();
    std::vector<QRectF> names = nameBoxes(chart->chart());
    QCOMPARE(names.size(), chart->drawnNames());
    QVERIFY2(names.size() >= 20, qPrintable(QString::number(names.size())));
    // The league averages' lines, where a name must not stand.
    std::vector<QRectF> lines;
    for (QAbstractSeries* s : chart->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (!line || line->count() != 2 || line->pen().style() != Qt::DashLine)
            continue;
        const QPointF a = chart->chart()->mapToPosition(line->at(0), line);
        const QPointF b = chart->chart()->mapToPosition(line->at(1), line);
        lines.push_back(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1));
    }
    QCOMPARE(lines.size(), size_t(4));
    for (std::size_t i = 0; i < names.size(); ++i) {
        QVERIFY(area.contains(names[i]));
        for (std::size_t j = i + 1; j < names.size(); ++j)
            QVERIFY2(!names[i].intersects(names[j]), qPrintable(QString("names %1 and %2").arg(i).arg(j)));
        for (const QRectF& line : lines)
            QVERIFY(!names[i].intersects(line));
    }

    // The bars of forty teams in a narrow window: every few bars named,
    // their slanted names standing clear of each other.
    chart->setKind(ChartKind::Bars);
    chart->resize(620, 500);
    QTRY_VERIFY(chart->chart()->plotArea().width() < 500);
    auto* axis = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    QTRY_VERIFY(chart->drawnNames() < 40);
    QVERIFY(chart->drawnNames() >= 10);
    const double pitch = chart->chart()->plotArea().width() / 40;
    const double stride = 40.0 / chart->drawnNames();
    QVERIFY(std::floor(stride) * pitch * std::sin(M_PI / 3) >= QFontMetricsF(axis->labelsFont()).height());
}

void RunchartTest::aLeagueKeepsItsColourAndTheLeaguesStandApartInGrey()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    const std::string png = joinPath(league.home.path(), "chart.png");
    platform.saveAnswers = {png};
    chart->saveImage();
    QImage image(pathToQt(png), "PNG");
    QVERIFY(!image.isNull());
    image = image.scaled(chart->chartView()->size());
    // The middle of ABLE's point (league A) and of CHARLIE's (league N).
    const QColor able = image.pixelColor(chart->positionOf("ABLE.dat")->toPoint());
    const QColor charlie = image.pixelColor(chart->positionOf("CHARLIE.dat")->toPoint());
    const Rgb blue = paletteColour(1), orange = paletteColour(6);
    QCOMPARE(able, QColor(blue.r, blue.g, blue.b));
    QCOMPARE(charlie, QColor(orange.r, orange.g, orange.b));
    // In grey, as a grey print or a colour-blind eye shows them, still apart.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int ableGrey = qGray(grey.pixel(chart->positionOf("ABLE.dat")->toPoint()));
    const int charlieGrey = qGray(grey.pixel(chart->positionOf("CHARLIE.dat")->toPoint()));
    QVERIFY2(std::abs(ableGrey - charlieGrey) >= 30, qPrintable(QString("%1 %2").arg(ableGrey).arg(charlieGrey)));

    // Another folder with league N alone: N keeps its colour.
    writeFileBytes(joinPath(league.dat, "ABLE.dat"), teamText('N', 'E', "ABLE", 110, 9));
    writeFileBytes(joinPath(league.dat, "BAKER.dat"), teamText('N', 'W', "BAKER", 95, 4));
    chart->refresh();
    platform.saveAnswers = {png};
    chart->saveImage();
    image = QImage(pathToQt(png), "PNG").scaled(chart->chartView()->size());
    QCOMPARE(image.pixelColor(chart->positionOf("CHARLIE.dat")->toPoint()), QColor(orange.r, orange.g, orange.b));
}

void RunchartTest::theSavedPictureShowsTheSelectionOnlyWhenAsked()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    const QPointF able = *chart->positionOf("ABLE.dat");
    chart->clickAt(able);
    QCOMPARE(chart->markedTeam(), std::string("ABLE.dat"));
    chart->stepBy(1);  // the keys' ring is never in the picture
    const std::string png = joinPath(league.home.path(), "chart.png");
    auto ringsIn = [&](bool asked) {
        chart->markInImageBox()->setChecked(asked);
        platform.saveAnswers = {png};
        chart->saveImage();
        const QImage image = QImage(pathToQt(png), "PNG").scaled(chart->chartView()->size());
        int most = 0;
        for (const double radius : {8.0, 8.5, 9.0, 9.5, 10.0})
            most = std::max(most, darkOnRing(image, able, radius));
        return most;
    };
    const int without = ringsIn(false), with = ringsIn(true);
    QVERIFY2(without < 10 && with > 30, qPrintable(QString("%1 %2").arg(without).arg(with)));
    // What is drawn on the screen keeps the ring.
    QCOMPARE(chart->markedTeam(), std::string("ABLE.dat"));
}

void RunchartTest::theKeysStepThroughTheTeamsAndSelectOne()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    QWidget* view = chart->chartView();
    view->setFocus();
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
    // From left to right along the across figure (SLG): BAKER hits least.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(chart->steppedTeam(), std::string("BAKER.dat"));
    QVERIFY2(chart->stepLabel()->text().startsWith("BAKER (BAKER.dat)"), qPrintable(chart->stepLabel()->text()));
    QCOMPARE(view->accessibleDescription(), chart->stepLabel()->text());
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(chart->steppedTeam(), std::string("CHARLIE.dat"));
    QTest::keyClick(view, Qt::Key_Right);  // the last stays the last
    QCOMPARE(chart->steppedTeam(), std::string("CHARLIE.dat"));
    QTest::keyClick(view, Qt::Key_Left);
    const std::string before = chart->steppedTeam();
    QVERIFY(before != "CHARLIE.dat" && !before.empty());
    // Stepping selects nothing; Enter does, in the main window's list too.
    QCOMPARE(w.teamLists()->selectedFileName(), std::string());
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(w.teamLists()->selectedFileName(), before);
    QCOMPARE(chart->markedTeam(), before);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(w.teamLists()->selectedFileName(), std::string("BAKER.dat"));

    // Bars: from the largest to the smallest; the team stepped to stays.
    chart->setKind(ChartKind::Bars);
    QCOMPARE(chart->steppedTeam(), std::string("BAKER.dat"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(chart->steppedTeam(), std::string("CHARLIE.dat"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(chart->steppedTeam(), std::string("ABLE.dat"));
}

void RunchartTest::theTableHoldsTheTeamsAndSelectsAsTheChartDoes()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    QTableView* table = chart->table();
    QAbstractItemModel* m = table->model();
    QCOMPARE(m->rowCount(), 4);
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        heads << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(heads, (QStringList{"Team", "League", "Division", "SLG", "pitching BA"}));
    QVERIFY(!table->accessibleName().isEmpty());
    // Each team with its figures as the statistics list shows them.
    const CatalogueModel* stats = w.teamLists()->statsModel();
    const int charlie = static_cast<int>(column(stats, 0).indexOf("CHARLIE.dat"));
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == "CHARLIE")
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(m->index(row, 1).data().toString(), QString("N"));
    QCOMPARE(m->index(row, 2).data().toString(), QString("E"));
    const int slg = static_cast<int>(chartFigures()[*chartFigureByKey("SLG")].column);
    QCOMPARE(m->index(row, 3).data().toString(), stats->data(stats->index(charlie, slg), Qt::DisplayRole).toString());
    // Sorted by a figure as numbers.
    table->sortByColumn(3, Qt::DescendingOrder);
    QCOMPARE(m->index(0, 0).data().toString(), QString("CHARLIE"));

    // A row chosen in the table selects the team; a row selected in the main
    // window's list becomes the table's.
    chart->pages()->setCurrentWidget(table);
    table->setFocus();
    table->selectionModel()->setCurrentIndex(m->index(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const std::string chosen = m->index(1, 0).data().toString().toStdString() + ".dat";
    QCOMPARE(w.teamLists()->selectedFileName(), chosen);
    QCOMPARE(chart->markedTeam(), chosen);
    clickRow(w.teamLists()->statsView(), static_cast<int>(column(stats, 0).indexOf("DOG.dat")));
    QCOMPARE(m->data(m->index(table->currentIndex().row(), 0)).toString(), QString("DOG"));

    chart->setKind(ChartKind::Bars);
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("HR"));
}

void RunchartTest::escapeAndCtrlWCloseTheWindow()
{
    Opened o(0);
    auto& [league, platform, w, chart] = o;
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        chart->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart));
        chart->chartView()->setFocus();
        QTest::keySequence(chart->chartView(), keys);
        QTRY_VERIFY(!chart->isVisible());
        w.menu().leagueChart->trigger();
        QVERIFY(chart->isVisible());
    }
}

void RunchartTest::playersArePlottedAsThePlayersListLetsThemThrough()
{
    League league(0);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.rememberLayoutIn(Runhome::openLayoutMemory());
    w.show();
    w.menu().players->trigger();
    Runplayers* players = w.playersWindow();
    QVERIFY(players);
    // From the players list: its batters on the chart.
    QTest::mouseClick(players->findChild<QPushButton*>("showOnChart"), Qt::LeftButton);
    Runchart* chart = w.leagueChart();
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->subject(), ChartSubject::Batters);
    QCOMPARE(chart->subjectBox()->currentText(), QString("Batters"));
    QCOMPARE(chart->plottedTeams(), size_t(36));  // nine a team, of the four teams read
    QCOMPARE(chart->chart()->title(), QString("HR against BA"));
    QCOMPARE(chart->acrossBox()->count(), 16);

    // The players list's filters choose the players plotted.
    const int league_ = players->leagueBox()->findText("N");
    players->leagueBox()->setCurrentIndex(league_);
    emit players->leagueBox()->activated(league_);
    QCOMPARE(chart->plottedTeams(), size_t(18));

    // Hovering names the player and his team; a click selects the team.
    chart->setKind(ChartKind::Bars);
    QCOMPARE(chart->chart()->title(), QString("HR, 18 batters, largest first"));
    const QPointF first = *chart->positionOfPlotted(0) + QPointF(0, 10);  // CHARLIE's first batter
    QCOMPARE(QString::fromStdString(chart->captionAt(first)), QString("Batter\nCHARLIE (CHARLIE.dat), 2001\nHR: 12"));
    QTest::mouseClick(chart->chartView()->viewport(), Qt::LeftButton, {}, first.toPoint());
    QCOMPARE(w.teamLists()->selectedFileName(), std::string("CHARLIE.dat"));

    // The pitchers, chosen in the chart; the teams again, as before.
    chart->subjectBox()->setCurrentIndex(2);
    emit chart->subjectBox()->activated(2);
    QCOMPARE(chart->subject(), ChartSubject::Pitchers);
    QCOMPARE(chart->plottedTeams(), size_t(2));
    QCOMPARE(chart->chart()->title(), QString("SO, 2 pitchers, largest first"));
    chart->subjectBox()->setCurrentIndex(0);
    emit chart->subjectBox()->activated(0);
    QCOMPARE(chart->plottedTeams(), size_t(4));
    QCOMPARE(chart->chart()->title(), QString("HR, 4 teams, largest first"));
    QCOMPARE(Runhome::openLayoutMemory()->value("LeagueChart/plot").toString(), QString("teams"));
    QCOMPARE(Runhome::openLayoutMemory()->value("LeagueChart/battersAcross").toString(), QString());
}

QTEST_MAIN(RunchartTest)
#include "runchart_test.moc"
