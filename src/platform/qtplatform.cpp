#include "platform/qtplatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "common/paths.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {

// "Description|*.ext" -> "Description (*.ext)".
QString qtFilter(const std::string& filter)
{
    const QString f = toQt(filter);
    const int bar = f.indexOf('|');
    if (bar < 0)
        return f;
    return f.left(bar) + " (" + f.mid(bar + 1).replace(';', ' ') + ")";
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, toQt(r.title), toQt(r.startFolder), qtFilter(r.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.empty())
        dialog.setDefaultSuffix(toQt(r.defaultSuffix));
    if (!r.initialName.empty())
        dialog.selectFile(toQt(r.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQt(dialog.selectedFiles().first());
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::optional<std::string> QtPlatform::chooseFolder(const std::string& title, const std::string& startFolder)
{
    const QString dir = QFileDialog::getExistingDirectory(window_, toQt(title), toQt(startFolder));
    if (dir.isNull() || dir.isEmpty())
        return std::nullopt;
    return fromQt(dir);
}

std::optional<std::string> QtPlatform::openFileName(const FileDialogRequest& request)
{
    return runFileDialog(window_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtPlatform::saveFileName(const FileDialogRequest& request)
{
    return runFileDialog(window_, request, QFileDialog::AcceptSave);
}

void QtPlatform::showMessage(const std::string& text, MessageIcon icon, const std::string& caption)
{
    QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), QMessageBox::Ok, window_);
    box.exec();
}

bool QtPlatform::askOkCancel(const std::string& text, const std::string& caption, MessageIcon icon)
{
    QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), QMessageBox::Ok | QMessageBox::Cancel, window_);
    return box.exec() == QMessageBox::Ok;
}

bool QtPlatform::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder)
{
    QStringList args;
    for (const auto& a : arguments)
        args << toQt(a);
    QString prog = toQt(program);
    // A Windows program is started through wine when wine is installed.
    if (prog.endsWith(".exe", Qt::CaseInsensitive)) {
        const QString wine = QStandardPaths::findExecutable("wine");
        if (!wine.isEmpty()) {
            args.prepend(prog);
            prog = wine;
        }
    }
    if (!QFileInfo(prog).isExecutable() && QStandardPaths::findExecutable(prog).isEmpty())
        return false;
    return QProcess::startDetached(prog, args, toQt(workingFolder));
}

bool QtPlatform::openInTextEditor(const std::string& path)
{
    // The user's own editor first ($VISUAL, then $EDITOR when it is a desktop program).
    const QString visual = qEnvironmentVariable("VISUAL");
    if (!visual.isEmpty()) {
        QStringList parts = QProcess::splitCommand(visual);
        if (!parts.isEmpty()) {
            const QString program = parts.takeFirst();
            if (!path.empty())
                parts << toQt(path);
            if (QProcess::startDetached(program, parts))
                return true;
        }
    }
    if (path.empty()) {
        // No file: start the desktop's text editor on its own.
        for (const char* editor : {"gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma"})
            if (!QStandardPaths::findExecutable(editor).isEmpty())
                return QProcess::startDetached(editor, {});
        return false;
    }
    if (!fileExists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
}

bool QtPlatform::openWithAssociatedProgram(const std::string& path)
{
    if (!fileExists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace runqlx
