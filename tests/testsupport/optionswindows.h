// Checks shared by the tests of the options dialog and the wizard: the last
// engine command a run started, and a window fitted to its screen.
#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <string>

#include "platform/fakeplatform.h"
#include "run/ui/optionswindow.h"

namespace runqlx {

// The command of the last engine run (as text, so that a failed comparison shows it).
inline QString lastRun(const FakePlatform& p)
{
    const auto runs = p.callsOf("runEngine");
    return QString::fromStdString(runs.empty() ? std::string("<none>") : runs.back().args.at(0));
}

// A window fitted to the screen as it opens: its frame within the screen's
// free area, its buttons whole and in reach, and every caption of its
// contents whole within them (they scroll when the screen is too small).
inline void checkFitsAndNothingIsCutOff(OptionsWindow* d, const QList<QPushButton*>& buttons)
{
    d->fitToScreen();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(d->minimumSize(), d->maximumSize());  // not resizable
    const QRect free = d->screen()->availableGeometry();
    QVERIFY2(free.contains(d->frameGeometry()), qPrintable(QString("%1x%2 on %3x%4")
                                                               .arg(d->frameGeometry().width())
                                                               .arg(d->frameGeometry().height())
                                                               .arg(free.width())
                                                               .arg(free.height())));
    for (QPushButton* b : buttons)
        QVERIFY2(d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size())), qPrintable(b->text()));
    QWidget* content = d->content();
    for (QWidget* child : content->findChildren<QWidget*>()) {
        const bool text = qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child);
        if (!child->isVisibleTo(d) || !text)
            continue;
        const QRect inContent(child->mapTo(content, QPoint(0, 0)), child->size());
        QVERIFY2(content->rect().contains(inContent),
                 qPrintable(child->objectName() + " " + child->metaObject()->className()));
        QVERIFY2(child->width() >= child->minimumSizeHint().width(),
                 qPrintable("too narrow: " + child->objectName() + " " +
                            (qobject_cast<QAbstractButton*>(child) ? qobject_cast<QAbstractButton*>(child)->text()
                                                                   : qobject_cast<QLabel*>(child)->text())));
    }
    // What the window cannot show at once is in reach of its scroll bars.
    QScrollArea* scroll = d->scrollArea();
    QVERIFY(scroll->horizontalScrollBar()->maximum() >= content->width() - scroll->viewport()->width());
    QVERIFY(scroll->verticalScrollBar()->maximum() >= content->height() - scroll->viewport()->height());
}

}  // namespace runqlx
