// The real platform's dialogs and message boxes keep the bytes of paths: a
// folder or file named in UTF-8 comes back from a dialog as the file system
// has it, and a message that joins such a path with a team file's own text
// shows both readably.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/qtplatform.h"
#include "platform/qttext.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Runs `step` on the dialog once it is open, and again while that same dialog
// stays open (a file dialog may still be reading its folder at first).
template <typename T> void repeatWhileOpen(QPointer<T> dialog, std::function<void(T*)> step)
{
    QTimer::singleShot(50, [dialog, step] {
        if (dialog && dialog->isVisible()) {
            step(dialog);
            repeatWhileOpen<T>(dialog, step);
        }
    });
}

// Waits for a modal dialog of type T, then works it with `step`.
template <typename T> void whenModalOpen(std::function<void(T*)> step)
{
    QTimer::singleShot(20, [step] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            step(d);
            repeatWhileOpen<T>(QPointer<T>(d), step);
        } else {
            whenModalOpen<T>(step);
        }
    });
}

const char* const kFolderName = "ligu\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC";  // accent, blank, another script

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void chosenFolderKeepsItsBytes();
    void chosenFileKeepsItsBytes();
    void messagesShowPathsAndTeamTextReadably();
    void textConversions();
};

void QtDialogsTest::chosenFolderKeepsItsBytes()
{
    TempDir base;
    const std::string folder = base.makeDir(kFolderName);
    QString title;
    whenModalOpen<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        d->setDirectory(QString::fromUtf8(folder.c_str()));
        QMetaObject::invokeMethod(d, "accept");
    });
    QtPlatform platform;
    const auto chosen = platform.chooseFolder("Select Your QLX .DAT File Folder:", base.path());
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder);
    QCOMPARE(title, QString("Select Your QLX .DAT File Folder:"));

    whenModalOpen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QVERIFY(!platform.chooseFolder("Select Your QLX .DAT File Folder:", folder).has_value());
}

void QtDialogsTest::chosenFileKeepsItsBytes()
{
    TempDir base;
    const std::string folder = base.makeDir(kFolderName);
    const std::string file = joinPath(folder, "saison \xC3\xA9t\xC3\xA9.ssn");
    writeFileBytes(file, "[Options]\n");
    QString startedIn;
    whenModalOpen<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        // Typed into the name field, as a user would: the dialog may still
        // put its initial name there once its folder is read.
        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(QString::fromUtf8(file.c_str()));
        QMetaObject::invokeMethod(d, "accept");
    });
    QtPlatform platform;
    const auto chosen =
        platform.openFileName(FileDialogRequest{"Load a season", "QLX Season Files|*.ssn", "ssn", folder, "Untitled"});
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, file);
    QCOMPARE(startedIn, QString::fromUtf8(folder.c_str()));
}

void QtDialogsTest::messagesShowPathsAndTeamTextReadably()
{
    QString shown;
    whenModalOpen<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    QtPlatform platform;
    // A UTF-8 folder and a single-byte team name (0xC9 is an E with an accent).
    platform.showMessage(std::string("Error decoding team:\nFile name:  ") + kFolderName + "/A.dat\n--\xC9TOILE--",
                         MessageIcon::Error, "Run QLX");
    QCOMPARE(shown,
             QString::fromUtf8("Error decoding team:\nFile name:  ligu\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC/A.dat\n--"
                               "\xC3\x89TOILE--"));
}

void QtDialogsTest::textConversions()
{
    const std::string utf8 = "ligu\xC3\xA9";
    QCOMPARE(pathToQt(utf8), QString::fromUtf8("ligu\xC3\xA9"));
    QCOMPARE(pathFromQt(pathToQt(utf8)), utf8);
    QCOMPARE(toQt("\xE9"), QString(QChar(0xE9)));
    QCOMPARE(fromQt(QString(QChar(0xE9))), std::string("\xE9"));
    // Valid sequences as UTF-8, every other byte as a single-byte character;
    // overlong forms, surrogates and cut sequences are not UTF-8.
    QCOMPARE(mixedToQt("a\xC3\xA9"
                       "b\xE9"
                       "c"),
             QString::fromUtf8("a\xC3\xA9"
                               "b\xC3\xA9"
                               "c"));
    QCOMPARE(mixedToQt("\xC0\xAF"), QString::fromUtf8("\xC3\x80\xC2\xAF"));
    QCOMPARE(mixedToQt("\xED\xA0\x80").size(), 3);
    QCOMPARE(mixedToQt("\xE6\x9D"), QString::fromUtf8("\xC3\xA6\xC2\x9D"));
    QCOMPARE(mixedToQt("\xF0\x9F\x8F\x9F"), QString::fromUtf8("\xF0\x9F\x8F\x9F"));
}

QTEST_MAIN(QtDialogsTest)
#include "qtdialogs_test.moc"
