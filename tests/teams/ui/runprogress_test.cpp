// The progress window of the catalogue scan: its size, texts, bar and place.
#include <QImage>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include "teams/ui/runprogress.h"

using namespace runqlx;

class RunprogressTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheLayoutTexts();
    void statusLinesCarryTheSameText();
    void showsCentredOnTheOwner();
    void paintsWhatChangedAsAWholePaintWould();
};

void RunprogressTest::startsWithTheLayoutTexts()
{
    Runprogress p;
    QCOMPARE(p.size(), QSize(298, 107));
    QVERIFY(p.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(p.heading()->text(), QString("Loading..."));
    QCOMPARE(p.statusBack()->text(), QString("Processing:  xxxxxxxx.xxx -- Line xx of xx"));
    QCOMPARE(p.statusFront()->text(), QString("Processing:  xxxxxxxx.xxx -- Line xx of xx"));
    QCOMPARE(p.percentLine()->text(), QString("Loading process is xxx% complete."));
    QCOMPARE(p.bar()->minimum(), 0);
    QCOMPARE(p.bar()->maximum(), 10000);
    QCOMPARE(p.bar()->value(), 0);
    // The front status line paints its own background over the back one.
    QVERIFY(p.statusFront()->autoFillBackground());
    p.layout()->activate();
    QVERIFY(p.statusFront()->width() > 0);
    QCOMPARE(p.statusFront()->geometry(), p.statusBack()->geometry());
}

void RunprogressTest::statusLinesCarryTheSameText()
{
    Runprogress p;
    p.setStatus("Processing:  comets.dat -- Line 3 of 35");
    p.setPercentText("Loading process is 40% complete");
    p.setBar(4000);
    QCOMPARE(p.statusBack()->text(), QString("Processing:  comets.dat -- Line 3 of 35"));
    QCOMPARE(p.statusFront()->text(), p.statusBack()->text());
    QCOMPARE(p.percentLine()->text(), QString("Loading process is 40% complete"));
    QCOMPARE(p.bar()->value(), 4000);
}

void RunprogressTest::showsCentredOnTheOwner()
{
    QWidget owner;
    owner.setGeometry(100, 80, 685, 436);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    Runprogress p(&owner);
    p.showCentredOn(&owner);
    QVERIFY(p.isVisible());
    QVERIFY(p.isWindow());
    QVERIFY((p.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
    p.paintNow();
    QVERIFY(p.testAttribute(Qt::WA_Mapped));
}

namespace {
// What the window shows on the screen: what it has painted, not a fresh rendering.
QImage onScreen(Runprogress& p)
{
    return p.screen()->grabWindow(p.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
}  // namespace

// The scan's window paints only the lines and the bar that changed; after
// each paint it shows what a window painted whole with the same texts and
// value shows.
void RunprogressTest::paintsWhatChangedAsAWholePaintWould()
{
    Runprogress p;
    p.showCentredOn(nullptr);
    struct Step {
        const char* status;
        const char* percent;
        int bar;
    };
    const Step steps[] = {
        {"Processing:  alpha.dat -- Line 1 of 35", "Loading process is xxx% complete.", 0},
        {"Processing:  alpha.dat -- Line 34 of 35", "Loading process is 12% complete", 1200},
        {"Processing:  bravo.dat -- Line 2 of 35", "Loading process is 12% complete", 1200},
        {"Processing:  bravo.dat -- Line 2 of 35", "Loading process is 50% complete", 5000},
        {"Processing:  bravo.dat -- Line 2 of 35", "Loading process is 50% complete", 5090},
        {"Processing:  bravo.dat -- Line 2 of 35", "Loading process is 51% complete", 5090},
        {"Processing:  charlie.dat -- Line 7 of 35", "Loading process is 51% complete", 5100},
        {"Processing:  zulu.dat -- Line 35 of 35", "Loading process is 100% complete", 10000},
    };
    for (const Step& step : steps) {
        p.setStatus(step.status);
        p.setPercentText(step.percent);
        p.setBar(step.bar);
        p.paintNow();
        // Taken before the window to compare with runs the event loop, which
        // would paint whatever is still due.
        const QImage painted = onScreen(p);
        Runprogress whole;
        whole.setStatus(step.status);
        whole.setPercentText(step.percent);
        whole.setBar(step.bar);
        whole.showCentredOn(nullptr);
        QVERIFY2(painted == onScreen(whole), step.status);
    }
}

QTEST_MAIN(RunprogressTest)
#include "runprogress_test.moc"
