// The CSV of File ▸ "Export List…" and of runqlx-cli --csv, read back by a
// real CSV reader (Python's csv module, strict UTF-8): every header unique,
// every cell what the list shows (a team file's accented name, a file name
// with a comma, a quote and a line break, a folder with an accent), without
// the title fields' padding; and the window's file and the CLI's the same.
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "teams/teamlines.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

constexpr const char* kPython = "/usr/bin/python3";
using Table = std::vector<QStringList>;

// A home whose DAT folder's name holds an accent, a blank, a comma and quotes.
struct AccentLeague {
    TempDir home;
    std::string dat = home.makeDir("ligue \xc3\xa9t\xc3\xa9, \"A\"");
    // The team file's own bytes: "É" is the single byte C9.
    std::string montreal = "Montr\303\251al.dat";
    std::string quoted = "Say \"hi\",\nthere.dat";

    explicit AccentLeague(int listViewStyle)
    {
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat +
                           "\r\n[Options]\r\nList View Style=" + std::to_string(listViewStyle) + "\r\n");
        writeFileBytes(joinPath(dat, montreal), simpleTeamText('N', 'E', "1999", "MONTR\311AL", 400));
        writeFileBytes(joinPath(dat, quoted), simpleTeamText('A', 'W', "2001", "\"A, B\"", 300));
    }
};

// The file read by the real reader, or a failure that says why it refused it.
Table readBack(const std::string& file)
{
    const CommandResult r =
        runCommand(std::string(kPython) + " " + shellQuote(RUNQLX_SOURCE_DIR "/tests/testsupport/readcsv.py") + " " +
                   shellQuote(file) + " 2>&1");
    if (r.exitCode != 0)
        return {{"refused", QString::fromStdString(r.out)}};
    Table rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows.push_back(cells);
    }
    return rows;
}

QString withoutBlanks(QString s)
{
    while (s.startsWith(' '))
        s.remove(0, 1);
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// What the list shows, row by row: the text cells without their padding.
Table shown(const CatalogueModel* model)
{
    Table rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            cells << (isPathColumn(model->kind(), c) ? text : withoutBlanks(text));
        }
        rows.push_back(cells);
    }
    return rows;
}

Table sortedRows(Table t)
{
    std::sort(t.begin() + 1, t.end());
    return t;
}

}  // namespace

class CsvReadBackTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void bothListsReadBackAsShownWithUniqueHeaders_data();
    void bothListsReadBackAsShownWithUniqueHeaders();
};

void CsvReadBackTest::init()
{
    if (!std::filesystem::exists(kPython)) {
        // scripts/test.sh wants every real outside program there.
        if (std::getenv("RUNQLX_REQUIRE_REAL_TOOLS"))
            QFAIL("/usr/bin/python3 (Debian's python3) is missing");
        QSKIP("/usr/bin/python3 (Debian's python3) is missing: the CSV is not read back");
    }
}

void CsvReadBackTest::bothListsReadBackAsShownWithUniqueHeaders_data()
{
    QTest::addColumn<int>("listViewStyle");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("montreal");
    QTest::newRow("team list")
        << 1 << QStringList{"Filename", "Size", "Team Code", "League", "Year", "Div", "Path"}
        << QStringList{QString::fromUtf8("Montréal.dat"), "", QString::fromUtf8("MONTRÉAL"), "N", "1999", "E", ""};
    const QStringList statistics =
        QString("Filename,Year,Lg,Div,ID,AB,H,BA,2B,3B,HR,HRP,TB,SLG,ISO,BB,SO,RBI,SB,CS,SBP,INN,Pitching H,"
                "Pitching 2B,Pitching 3B,Pitching HR,Pitching BB,Pitching SO,Pitching BA,WHIP,W,L,S")
            .split(',');
    QTest::newRow("statistics list") << 0 << statistics
                                     << QStringList{QString::fromUtf8("Montréal.dat"), "1999", "N", "E",
                                                    QString::fromUtf8("MONTRÉAL"),     "3600"};
}

void CsvReadBackTest::bothListsReadBackAsShownWithUniqueHeaders()
{
    QFETCH(int, listViewStyle);
    QFETCH(QStringList, header);
    QFETCH(QStringList, montreal);
    AccentLeague league(listViewStyle);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    TeamListsPanel* p = w.teamLists();
    const CatalogueModel* model = listViewStyle ? p->teamModel() : p->statsModel();
    QCOMPARE(model->rowCount(), 2);

    const std::string file = joinPath(league.home.path(), "export.csv");
    platform.saveAnswers = {file};
    w.menu().exportList->trigger();
    QVERIFY(platform.messages().empty());
    const Table exported = readBack(file);
    QCOMPARE(exported.at(0), header);

    // Every cell as the list shows it, in the list's order.
    Table expected = shown(model);
    expected.insert(expected.begin(), header);
    QCOMPARE(exported, expected);
    // What that means for the awkward cells.
    const QStringList& first = exported.at(1);
    for (int c = 0; c < montreal.size(); ++c)
        if (!montreal[c].isEmpty())
            QCOMPARE(first.at(c), montreal[c]);
    const QStringList& second = exported.at(2);
    QCOMPARE(second.at(0), QString::fromUtf8("Say \"hi\",\nthere.dat"));
    if (listViewStyle) {
        QCOMPARE(second.at(2), QString("\"A, B\""));
        QCOMPARE(second.at(6), QString::fromUtf8(league.dat.c_str()));
    } else {
        QCOMPARE(second.at(4), QString("\"A, B\""));
        QCOMPARE(second.at(7), QString(".250"));  // batting BA, as the list shows it
    }

    // runqlx-cli writes the same table, in the folder's order.
    const std::string cliFile = joinPath(league.home.path(), "cli.csv");
    const CommandResult cli = runCommand(shellQuote(RUNQLX_BINARY_DIR "/src/runqlx-cli") +
                                         (listViewStyle ? " teams --csv " : " stats --csv ") + shellQuote(league.dat) +
                                         " >" + shellQuote(cliFile));
    QCOMPARE(cli.exitCode, 0);
    QCOMPARE(sortedRows(readBack(cliFile)), sortedRows(exported));
}

QTEST_MAIN(CsvReadBackTest)
#include "csvreadback_test.moc"
