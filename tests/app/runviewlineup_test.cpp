// The picture viewer: caption, size and place taken from the picture, the
// filter of readable picture types, a picture that cannot be read, and
// View ▸ "Ballpark Pictures" of the main window that opens the viewer.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/runhome.h"
#include "app/runviewlineup.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "testsupport/leaguehome.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

std::string savePicture(const TempDir& dir, const std::string& name, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::string path = joinPath(dir.path(), name);
    image.save(toQt(path), format);
    return path;
}

}  // namespace

class RunviewlineupTest : public QObject {
    Q_OBJECT
private slots:
    void pictureSetsCaptionSizeAndPlace();
    void aVeryLargePictureStaysWithinTheScreen();
    void unreadablePictureIsReportedAndNotShown();
    void filterListsTheReadableTypes();
    void ballparkPicturesAsksForAPictureAndShowsIt();
};

void RunviewlineupTest::pictureSetsCaptionSizeAndPlace()
{
    TempDir dir;
    FakePlatform platform;
    QMainWindow main;
    // The main window gets a known place and size so that the viewer's centre can be compared with
    // the centre of its frame further down.
    main.setGeometry(200, 150, 685, 436);
    // The viewer is built with the main window as its parent, and is expected to be modal with a
    // close button.
    Runviewlineup viewer(platform, &main);
    QVERIFY(viewer.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(viewer.isModal());

    // A 64 by 48 picture fits within any available screen area, so the window should take exactly
    // the picture's size.
    const std::string jpeg = savePicture(dir, "Harbor Park.jpg", QSize(64, 48), "JPG");
    QVERIFY(viewer.loadPicture(jpeg));
    QCOMPARE(viewer.windowTitle(), QString("Viewing Harbor Park.jpg"));
    QCOMPARE(viewer.size(), QSize(64, 48));
    // Equal minimum and maximum sizes mean the user cannot drag the border to resize the viewer.
    QCOMPARE(viewer.minimumSize(), viewer.maximumSize());  // fixed border
    QCOMPARE(viewer.pictureLabel()->pixmap().size(), QSize(64, 48));
    // The viewer is centred on the main window's frame, with up to 2 pixels of slack summed over x
    // and y, so halving an odd difference in size may round either way.
    QVERIFY((viewer.geometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);

    // Reused: the next picture replaces caption and size; a bitmap reads as well.
    const std::string bmp = savePicture(dir, "field.bmp", QSize(30, 20), "BMP");
    // The same viewer object loads a second picture, and nothing from the first picture may
    // remain.
    QVERIFY(viewer.loadPicture(bmp));
    QCOMPARE(viewer.windowTitle(), QString("Viewing field.bmp"));
    QCOMPARE(viewer.size(), QSize(30, 20));
    // A successful load reports nothing through the platform.
    QVERIFY(platform.messages().empty());
}

void RunviewlineupTest::aVeryLargePictureStaysWithinTheScreen()
{
    TempDir dir;
    FakePlatform platform;
    QMainWindow main;
    main.setGeometry(100, 100, 685, 436);
    Runviewlineup viewer(platform, &main);
    // A 3000 by 2000 picture is too large for the window, which is held inside the screen's
    // available area while the label keeps the picture at full size.
    QVERIFY(viewer.loadPicture(savePicture(dir, "big.png", QSize(3000, 2000), "PNG")));
    const QRect screen = main.screen()->availableGeometry();
    QVERIFY(viewer.width() < screen.width() && viewer.height() < screen.height());
    QVERIFY(screen.contains(viewer.geometry()));
    QCOMPARE(viewer.pictureLabel()->pixmap().size(), QSize(3000, 2000));
    // Scroll bar visibility is only decided once the window is laid out and exposed, so the checks
    // below wait for that.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(viewer.scrollArea()->verticalScrollBar()->isVisible());
    // A maximum above zero means the horizontal bar really has room to scroll.
    QVERIFY(viewer.scrollArea()->horizontalScrollBar()->maximum() > 0);

    // The size rule: the picture's own size while it fits; otherwise the
    // room, with the scroll bars' width where only one side is too large.
    QCOMPARE(Runviewlineup::windowSizeFor({400, 300}, {1000, 700}, 15), QSize(400, 300));
    // When both sides are too large, the window takes the whole room of 1000 by 700.
    QCOMPARE(Runviewlineup::windowSizeFor({3000, 2000}, {1000, 700}, 15), QSize(1000, 700));
    // Only the width is too large, so the width is the room's 1000, and the height is 300 plus 15
    // for the horizontal scroll bar, which gives 315.
    QCOMPARE(Runviewlineup::windowSizeFor({3000, 300}, {1000, 700}, 15), QSize(1000, 315));
    // Only the height is too large, so the width is 400 plus 15 for the vertical scroll bar, which
    // gives 415, and the height is the room's 700.
    QCOMPARE(Runviewlineup::windowSizeFor({400, 2000}, {1000, 700}, 15), QSize(415, 700));
}

void RunviewlineupTest::unreadablePictureIsReportedAndNotShown()
{
    TempDir dir;
    FakePlatform platform;
    // This viewer has no parent window.
    Runviewlineup viewer(platform);
    const std::string bad = joinPath(dir.path(), "park.jpg");
    // The file has a picture's name but content that cannot be read as a picture.
    writeFileBytes(bad, "\xFF\xD8 this is no picture");
    viewer.showPicture(bad);  // no modal loop: the picture is refused first
    QVERIFY(!viewer.isVisible());
    QCOMPARE(platform.messages().size(), size_t(1));
    // The rfind at position 0 checks that the message starts with this text, so the reason given
    // after the colon is left open.
    QVERIFY(platform.messages()[0].rfind("The picture " + bad + " cannot be shown: ", 0) == 0);
    // A file that does not exist is reported in the same way, adding a second message.
    viewer.showPicture(joinPath(dir.path(), "gone.jpg"));
    QCOMPARE(platform.messages().size(), size_t(2));
    // Neither failed load set a caption.
    QVERIFY(viewer.windowTitle().isEmpty());
}

void RunviewlineupTest::filterListsTheReadableTypes()
{
    // jpg, jpeg and bmp lead the list even though they are given out of that order, and png, which
    // is given twice, appears once.
    QCOMPARE(Runviewlineup::pictureFilter({"png", "bmp", "jpeg", "gif", "jpg", "png"}),
             std::string("Pictures|*.jpg;*.jpeg;*.bmp;*.gif;*.png"));
    // A single type outside the leading three still makes a filter with one entry.
    QCOMPARE(Runviewlineup::pictureFilter({"xpm"}), std::string("Pictures|*.xpm"));
    // Without arguments, the filter comes from the types the installed Qt can read, so only its
    // start and the presence of ico are checked.
    const std::string installed = Runviewlineup::pictureFilter();
    QVERIFY(installed.rfind("Pictures|*.jpg;*.jpeg;*.bmp;", 0) == 0);
    QVERIFY(installed.find("*.ico") != std::string::npos);
}

void RunviewlineupTest::ballparkPicturesAsksForAPictureAndShowsIt()
{
    LeagueHome h("");
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    QAction* entry = w.menu().ballparkPictures;
    QVERIFY(entry->isEnabled());

    // Cancelled: nothing else happens.
    entry->trigger();
    // The platform stub records each open-file request; with no answer queued, the request counts
    // as cancelled.
    auto asked = platform.callsOf("openFileName");
    QCOMPARE(asked.size(), size_t(1));
    // The arguments are the dialog's caption, the filter and the default extension, in that order.
    QCOMPARE(asked[0].args[0], std::string("View a ballpark picture"));
    QVERIFY(asked[0].args[1].rfind("Pictures|*.jpg;*.jpeg;*.bmp;", 0) == 0);
    QCOMPARE(asked[0].args[2], std::string("jpg"));
    QVERIFY(platform.messages().empty());

    // Not a picture: a message, and no viewer.
    const std::string bad = joinPath(h.dat, "notes.jpg");
    writeFileBytes(bad, "not a picture");
    // This answer is used by the next open-file request.
    platform.openAnswers.push_back(bad);
    entry->trigger();
    QCOMPARE(platform.messages().size(), size_t(1));
    QVERIFY(platform.messages()[0].rfind("The picture " + bad + " cannot be shown", 0) == 0);
    QVERIFY(!w.pictureViewer()->isVisible());

    // A picture: shown modally at its own size until the user closes it.
    const std::string good = joinPath(h.dat, "park.jpg");
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(toQt(good), "JPG"));
    platform.openAnswers.push_back(good);
    // Because the viewer is modal, trigger() only returns after the viewer is closed. A zero-delay
    // timer therefore runs inside its event loop, records the title and size, and closes it. If no
    // modal widget is active, both values stay empty and the comparisons below fail.
    QString shownTitle;
    QSize shownSize;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownTitle = modal->windowTitle();
            shownSize = modal->size();
            modal->close();
        }
    });
    entry->trigger();
    QCOMPARE(shownTitle, QString("Viewing park.jpg"));
    QCOMPARE(shownSize, QSize(120, 80));
    QCOMPARE(currentDirectory(), h.home.path());  // set back after the dialog
}

// QTEST_MAIN supplies the QApplication that widgets need, and the moc include is required because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(RunviewlineupTest)
#include "runviewlineup_test.moc"
