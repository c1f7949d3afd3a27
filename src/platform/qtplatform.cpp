#include "platform/qtplatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/enginelaunch.h"
#include "platform/qttext.h"
#include "platform/spawn.h"
#include "platform/texteditor.h"

namespace runqlx {

namespace {

// "Description|*.ext" -> "Description (*.ext)".
QString qtFilter(const std::string& filter)
{
    const QString f = mixedToQt(filter);
    const int bar = f.indexOf('|');
    if (bar < 0)
        return f;
    return f.left(bar) + " (" + f.mid(bar + 1).replace(';', ' ') + ")";
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, mixedToQt(r.title), pathToQt(r.startFolder), qtFilter(r.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.empty())
        dialog.setDefaultSuffix(pathToQt(r.defaultSuffix));
    if (!r.initialName.empty())
        dialog.selectFile(pathToQt(r.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return pathFromQt(dialog.selectedFiles().first());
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
    QFileDialog dialog(window_, mixedToQt(title), pathToQt(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString dir = dialog.selectedFiles().first();
    if (dir.isEmpty())
        return std::nullopt;
    return pathFromQt(dir);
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
    QMessageBox box(qtIcon(icon), mixedToQt(caption), mixedToQt(text), QMessageBox::Ok, window_);
    box.exec();
}

bool QtPlatform::askOkCancel(const std::string& text, const std::string& caption, MessageIcon icon)
{
    QMessageBox box(qtIcon(icon), mixedToQt(caption), mixedToQt(text), QMessageBox::Ok | QMessageBox::Cancel, window_);
    return box.exec() == QMessageBox::Ok;
}

StartResult QtPlatform::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingFolder)
{
    StartResult result;
    std::string prog = program;
    std::vector<std::string> args = arguments;
    // A Windows program is started through wine when wine is installed.
    if (endsWithIgnoringCase(prog, ".exe")) {
        const QByteArray pathBytes = qgetenv("PATH");
        const std::string wine =
            findExecutableOnPath("wine", std::string(pathBytes.constData(), static_cast<size_t>(pathBytes.size())));
        if (wine.empty()) {
            result.needsWine = true;
            result.problem = needsWineMessage(prog);
            return result;
        }
        args.insert(args.begin(), prog);
        prog = wine;
    }
    const SpawnResult r = spawnDetached(prog, args, workingFolder);
    result.started = r.started;
    if (!r.started)
        result.problem = systemErrorText(r.error);
    return result;
}

bool QtPlatform::openInTextEditor(const std::string& path)
{
    std::vector<std::string> words = textEditorCommand(path, desktopEnvironmentFromProcess());
    if (words.empty())
        return false;
    const std::string program = words.front();
    words.erase(words.begin());
    return spawnDetached(program, words, {}).started;
}

bool QtPlatform::openWithAssociatedProgram(const std::string& path)
{
    if (!fileExists(path))
        return false;
    // The desktop's own program for the file; a settings file is plain text,
    // so without one it opens in the text editor.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pathToQt(path))))
        return true;
    return openInTextEditor(path);
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace runqlx
