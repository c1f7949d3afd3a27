// File ▸ "Export List…": the shown list, in the order and with the columns it
// shows, written as runqlx-cli writes CSV, over a file chosen in the save
// dialog; a refusal is told with its reason and a cancel writes nothing.
#include <QHeaderView>
#include <QTest>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "teams/teamlines.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/leaguehome.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

// A league whose file names need CSV's quotes, with home runs that sort them
// otherwise than their names do.
struct League : LeagueHome {
    // Writes four team files into the league's DAT folder; each team's nine batters all get the
    // same home-run count, so the statistics list's HR order differs from the file names' order.
    explicit League(const std::string& options) : LeagueHome(options)
    {
        // Home runs per batter: beta 9, DELTA 7, GAMMA 5, ALPHA 2, so most-first gives beta,
        // DELTA, GAMMA, ALPHA, which is not the names' alphabetical order.
        const std::pair<std::string, int> teams[] = {
            {"ALPHA.dat", 2}, {"beta, \"the\" club.dat", 9}, {"GAMMA.dat", 5}, {"DELTA.dat", 7}};
        for (const auto& [name, hr] : teams) {
            // The team code is the file name's first five characters: "ALPHA" for ALPHA.dat, and
            // "beta," with its comma for the quoted name.
            std::vector<std::string> lines = {titleLine('A', 'E', "2001", name.substr(0, 5))};
            for (int i = 0; i < 9; ++i)
                lines.push_back(batterLine("Batter", {400, 100, 20, 2, hr, 40, 60, 50, 5, 2}));
            lines.push_back(markerLine("*Pitchers"));
            lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
            lines.push_back(markerLine("*Bench"));
            lines.push_back("###");
            writeFileBytes(joinPath(dat, name), joinLines(lines));
        }
    }
};

// Copies each line from splitLines into std::string, so QCOMPARE can match the result against
// vectors of std::string.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (const auto& l : splitLines(text))
        lines.push_back(l);
    return lines;
}

// Reads display text through the model's rows, so the result comes out in the order the list
// currently shows.
QStringList column(const CatalogueModel* model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, c), Qt::DisplayRole).toString();
    return out;
}

}  // namespace

class ExportListTest : public QObject {
    Q_OBJECT
private slots:
    void statisticsSortedByHomeRunsExportAsShownAndQuotedAsTheCli();
    void theTeamListExportsItsColumnsInTheOrderShown();
    void anExistingFileIsReplacedARefusalSaysWhyACancelWritesNothing();
};

void ExportListTest::statisticsSortedByHomeRunsExportAsShownAndQuotedAsTheCli()
{
    League league("List View Style=0\r\nSort By=10\r\n");  // "HR", the most first
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    TeamListsPanel* p = w.teamLists();
    // Checks the settings' sort is applied on load, before any export: 9, 7, 5, then 2 home runs.
    QCOMPARE(column(p->statsModel(), 0),
             QStringList({"beta, \"the\" club.dat", "DELTA.dat", "GAMMA.dat", "ALPHA.dat"}));
    const std::string out = joinPath(league.home.path(), "stats.csv");
    platform.saveAnswers = {out};
    w.menu().exportList->trigger();

    // The export asks the platform's save dialog exactly once, and that dialog takes its answer
    // from saveAnswers.
    const auto dialogs = platform.callsOf("saveFileName");
    QCOMPARE(dialogs.size(), size_t(1));
    QCOMPARE(dialogs[0].args[0], std::string("Export List"));
    QVERIFY(platform.messages().empty());
    const std::vector<std::string> exported = linesOf(*readFileBytes(out));
    // One header line plus one line per team file: 1 + 4.
    QCOMPARE(exported.size(), size_t(5));
    // The comma and quotes force CSV quoting with inner quotes doubled; find(".dat") + 5 keeps
    // ".dat" and the closing quote.
    QCOMPARE(exported[1].substr(0, exported[1].find(".dat") + 5), std::string("\"beta, \"\"the\"\" club.dat\""));
    QCOMPARE(exported[2].substr(0, 10), std::string("DELTA.dat,"));
    QCOMPARE(exported[3].substr(0, 10), std::string("GAMMA.dat,"));
    QCOMPARE(exported[4].substr(0, 10), std::string("ALPHA.dat,"));

    // The same captions and the same lines, quoted alike, as runqlx-cli's,
    // which lists the folder in its own order.
    const CommandResult cli =
        runCommand(shellQuote(RUNQLX_BINARY_DIR "/src/runqlx-cli") + " stats --csv " + shellQuote(league.dat));
    QCOMPARE(cli.exitCode, 0);
    std::vector<std::string> cliLines = linesOf(cli.out);
    QCOMPARE(exported[0], cliLines[0]);
    // The window writes rows in its sorted order and the CLI in folder order, so both drop the
    // header and sort their rows before comparing.
    std::vector<std::string> sortedExport(exported.begin() + 1, exported.end());
    std::sort(sortedExport.begin(), sortedExport.end());
    std::sort(cliLines.begin() + 1, cliLines.end());
    QCOMPARE(sortedExport, std::vector<std::string>(cliLines.begin() + 1, cliLines.end()));
}

void ExportListTest::theTeamListExportsItsColumnsInTheOrderShown()
{
    League league("List View Style=1\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    TeamListsPanel* p = w.teamLists();
    QHeaderView* header = p->teamView()->horizontalHeader();
    header->moveSection(6, 0);  // "Path" first
    header->hideSection(1);     // "Size" hidden
    const std::string out = joinPath(league.home.path(), "teams.csv");
    platform.saveAnswers = {out};
    p->exportList();
    const std::vector<std::string> lines = linesOf(*readFileBytes(out));
    QCOMPARE(lines.size(), size_t(5));
    QCOMPARE(lines[0], std::string("Path,Filename,Team Code,League,Year,Div"));
    // The Path cell is the DAT folder's path itself, and the title fields appear without padding.
    QCOMPARE(lines[1], league.dat + ",ALPHA.dat,ALPHA,A,2001,E");
}

void ExportListTest::anExistingFileIsReplacedARefusalSaysWhyACancelWritesNothing()
{
    League league("List View Style=0\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    const std::string out = joinPath(league.home.path(), "old.csv");
    writeFileBytes(out, std::string(100000, 'x'));
    platform.saveAnswers = {out};
    w.menu().exportList->trigger();
    const std::string written = *readFileBytes(out);
    QCOMPARE(written.substr(0, 9), std::string("Filename,"));
    QCOMPARE(linesOf(written).size(), size_t(5));

    // The missing subfolder makes the write fail; the message gives the path and the system's
    // reason text.
    const std::string nowhere = joinPath(league.home.path(), "missing/list.csv");
    platform.saveAnswers = {nowhere};
    w.menu().exportList->trigger();
    QCOMPARE(platform.messages(),
             std::vector<std::string>{"Unable to write to " + nowhere + "\nNo such file or directory"});

    // A nullopt answer is a cancelled dialog: it adds no message to the single one before, and the
    // folder gains no file.
    platform.saveAnswers = {std::nullopt};
    w.menu().exportList->trigger();
    QCOMPARE(platform.messages().size(), size_t(1));
    QCOMPARE(folderEntries(league.home.path()), (std::vector<std::string>{"dat", "dizaze.ini", "old.csv"}));
}

QTEST_MAIN(ExportListTest)
#include "exportlist_test.moc"
