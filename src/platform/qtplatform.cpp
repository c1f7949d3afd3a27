/*
 * Implements the Platform calls with Qt. Dialogs and message boxes run modally on window_, with
 * texts converted through qttext.h. startProgram decides how a program starts: a .exe goes through
 * wine, and a console program is handed to startInConsole. startInConsole prefers the user's
 * terminal and otherwise opens an EngineConsole of kind Program driven by a ConsoleProcess.
 * openWithAssociatedProgram falls back on openInTextEditor when the desktop opens nothing.
 */
#include "platform/qtplatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "common/asciicase.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/enginefolder.h"
#include "platform/enginelaunch.h"
#include "platform/pefile.h"
#include "platform/qtconsoleprocess.h"
#include "platform/qtengineconsole.h"
#include "platform/qttext.h"
#include "platform/spawn.h"
#include "platform/terminal.h"
#include "platform/texteditor.h"
#include "platform/wine.h"
#include "platform/wineconsole.h"

namespace runqlx {

namespace {

// "Description|*.ext" -> "Description (*.ext)".
QString qtFilter(const std::string& filter)
{
    const QString f = mixedToQt(filter);
    // Only the first bar splits, and each ';' in the pattern part becomes a space, as Qt separates
    // patterns: "Files|*.a;*.b" becomes "Files (*.a *.b)". A filter without a bar is passed as it
    // is.
    const int bar = f.indexOf('|');
    if (bar < 0)
        return f;
    return f.left(bar) + " (" + f.mid(bar + 1).replace(';', ' ') + ")";
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, mixedToQt(r.title), pathToQt(r.startFolder), qtFilter(r.filter));
    dialog.setAcceptMode(mode);
    // Open dialogs accept only an existing file; save dialogs also accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.empty())
        dialog.setDefaultSuffix(pathToQt(r.defaultSuffix));
    if (!r.initialName.empty())
        dialog.selectFile(pathToQt(r.initialName));
    // Cancel, or an accept with nothing selected, gives nullopt; otherwise only the first selected
    // file is returned, in the file system's bytes.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return pathFromQt(dialog.selectedFiles().first());
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    // Error maps to Critical; None, or any value not listed, gives NoIcon.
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
    // An empty selected path counts as cancelled as well.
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
    // Only Ok returns true; Cancel or closing the box returns false.
    return box.exec() == QMessageBox::Ok;
}

StartResult QtPlatform::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingFolder)
{
    StartResult result;
    std::string prog = program;
    std::vector<std::string> args = arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    bool console = false;
    bool wineRuntime = false;
    // A program that is not there is named with the system's reason, whatever
    // would have started it ("No such file or directory", "Not a directory").
    struct stat st {};
    // Only a program given with a path separator is checked here; a bare name is not. The reason
    // comes from stat's errno.
    if (prog.find(kPathSeparator) != std::string::npos && ::stat(prog.c_str(), &st) != 0) {
        result.problem = prog + ": " + systemErrorText(errno);
        return result;
    }
    // A Windows program is started through wine when wine is installed.
    if (endsWithIgnoringCase(prog, ".exe")) {
        // wine is looked up on the user's PATH. Without it, needsWine lets the caller tell this
        // case from other problems.
        const std::string wine = findExecutableOnPath("wine", userPathList());
        if (wine.empty()) {
            result.needsWine = true;
            result.problem = needsWineMessage(prog);
            return result;
        }
        const PeHeader header = readPeHeader(prog);
        // A 32-bit x86 program fails early when wine's 32-bit support is reported missing.
        if (header.machine == PeMachine::I386 && wine32Support(wine) == Wine32Support::Missing) {
            result.problem = wine32MissingMessage(prog);
            return result;
        }
        console = header.subsystem == PeSubsystem::Console;
        // Only a console-subsystem program gets a console, and only for those are its imports
        // checked for wine's C runtime.
        wineRuntime = console && usesWineCRuntime(readPeImports(prog));
        environment = userWineEnvironment();
        // wine becomes the program and the .exe its first argument: "a.exe" with ["-x"] starts
        // wine with ["a.exe", "-x"].
        args.insert(args.begin(), prog);
        prog = wine;
    }
    // console stays false for any program not ending in .exe, so those always start detached.
    if (console)
        return startInConsole(prog, args, workingFolder, environment, true, wineRuntime);
    const SpawnResult r = spawnDetached(prog, args, workingFolder, environment);
    result.started = r.started;
    if (!r.started)
        result.problem = prog + ": " + systemErrorText(r.error);
    return result;
}

StartResult QtPlatform::startInConsole(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& workingFolder,
                                       const std::vector<std::pair<std::string, std::string>>& environment, bool wine,
                                       bool wineRuntime)
{
    // A console program needs a console to be seen and used: the user's
    // terminal when there is one, otherwise a console window of ours. A
    // Windows program whose C runtime is wine's own would have its box
    // drawing garbled in a terminal (its bytes reach the terminal as Latin-1
    // letters): it runs in our window, which reads them in its code page.
    StartResult result;
    // The full command line, program first, is what terminalCommand wraps for the terminal.
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const char* terminal = std::getenv("TERMINAL");
    // An empty list means our own window: wineRuntime forces it, and an empty answer from
    // terminalCommand leads there too. An unset $TERMINAL is passed as "".
    std::vector<std::string> words =
        wineRuntime ? std::vector<std::string>{} : terminalCommand(command, terminal ? terminal : "", userPathList());
    if (!words.empty()) {
        // The first word is the terminal program, the rest its arguments.
        const std::string term = words.front();
        words.erase(words.begin());
        const SpawnResult r = spawnDetached(term, words, workingFolder, environment);
        result.started = r.started;
        if (!r.started)
            result.problem = systemErrorText(r.error);
        return result;
    }
    ConsoleLaunch how;
    how.program = program;
    how.arguments = arguments;
    // An empty working folder means the current one, so the console process always gets a folder.
    how.workingFolder = workingFolder.empty() ? currentDirectory() : workingFolder;
    how.environment = environment;
    if (wine) {
        how.throughWine = true;
        for (auto& setting : wineConsoleEnvironment(how.workingFolder))
            how.environment.push_back(std::move(setting));
        // Only with wine's C runtime are the bytes read raw, in wine's console code page.
        how.reading.bytesPassedThrough = wineRuntime;
        how.reading.passedThrough = kWineConsoleCodePage;
    }
    // With arguments, the caption is the file name of the first one. As startProgram calls this,
    // that is the .exe, since the program itself is wine.
    const std::string shown = arguments.empty() ? program : arguments.front();
    auto* window = new EngineConsole(mixedToQt(describeLaunch(program, arguments)), nullptr,
                                     pathToQt(fileNamePart(shown)), EngineConsole::Kind::Program);
    window->setWineConsole(wine);
    // The window is freed when it closes; nothing here keeps a pointer to it after returning.
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* process = new ConsoleProcess(how, window);
    connectConsole(*process, *window);
    // startFailed is checked first, then a stop on request; otherwise the program ended by itself
    // and the window gets its crash flag and exit code.
    QObject::connect(process, &ConsoleProcess::ended, window, [window, process] {
        if (process->startFailed())
            window->engineNotStarted("The program could not be started: " + process->startError() + ".");
        else if (process->stoppedOnRequest())
            window->engineStopped(process->stopForced());
        else
            window->engineFinished(process->crashed(), process->exitCode());
    });
    // Under wine, the window first shows that wine is preparing and holds keys until the engine
    // starts.
    if (wine)
        window->setWaiting(QString::fromUtf8("Preparing Wine\u2026"));
    // The window shows before the process starts, so it appears at once. started is true once the
    // window exists, and a failed start is reported in the window, not in the result.
    window->show();
    process->start();
    result.started = true;
    return result;
}

StartResult QtPlatform::openInTextEditor(const std::string& path)
{
    StartResult result;
    // textEditorCommand may leave a note even when it finds no editor. In that case the note goes
    // above the message.
    std::vector<std::string> words = textEditorCommand(path, desktopEnvironmentFromProcess(), &result.note);
    if (words.empty()) {
        result.problem = noTextEditorMessage();
        if (!result.note.empty())
            result.problem = result.note + "\n" + result.problem;
        return result;
    }
    const std::string program = words.front();
    words.erase(words.begin());
    const SpawnResult r = spawnDetached(program, words, {});
    result.started = r.started;
    // The problem names the editor program that could not be spawned.
    if (!r.started)
        result.problem = program + ": " + systemErrorText(r.error);
    return result;
}

StartResult QtPlatform::openWithAssociatedProgram(const std::string& path)
{
    StartResult result;
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file opens its target; a missing file
    // gives the system's reason.
    if (::stat(path.c_str(), &st) != 0) {
        result.problem = systemErrorText(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        // A folder reports EISDIR; any other non-regular file, such as a device, pipe or socket,
        // reports EINVAL.
        result.problem = systemErrorText(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return result;
    }
    // The desktop's own program for the file; a settings file is plain text,
    // so without one it opens in the text editor.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pathToQt(path)))) {
        result.started = true;
        return result;
    }
    return openInTextEditor(path);
}

void QtPlatform::processEvents()
{
    // Handles the events already pending and returns at once, without waiting for new ones.
    QCoreApplication::processEvents();
}

}  // namespace runqlx
