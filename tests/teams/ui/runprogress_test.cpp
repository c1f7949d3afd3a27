// The progress window of the catalogue scan: its size, texts, bar and place.
#include <QLayout>
#include <QTest>

#include "teams/ui/runprogress.h"

using namespace runqlx;

class RunprogressTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheLayoutTexts();
    void statusLinesCarryTheSameText();
    void showsCentredOnTheOwner();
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

QTEST_MAIN(RunprogressTest)
#include "runprogress_test.moc"
