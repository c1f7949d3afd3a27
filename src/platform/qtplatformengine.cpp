// Running the engine without any shell, in a console window of ours, and the
// folders of its command line in the form that engine opens.
#include <QEventLoop>
#include <QTimer>

#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/enginefolder.h"
#include "platform/enginelaunch.h"
#include "platform/pefile.h"
#include "platform/qtconsoleprocess.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "platform/qttext.h"
#include "platform/wine.h"
#include "platform/wineconsole.h"

namespace runqlx {

namespace {

std::string waitingForWine(const std::string& prefix)
{
    std::string text = "Preparing Wine\xE2\x80\xA6";
    if (!winePrefixReady(prefix))
        text += " Its first start sets up its folder " + prefix + ", which can take a minute.";
    return text;
}

ConsoleReading consoleReadingFor(const EngineLaunch& launch)
{
    ConsoleReading reading;
    // Wine's console writes UTF-8; a program whose C runtime is wine's own has
    // its stdio bytes passed through, read in the console's code page.
    if (launch.viaWine && usesWineCRuntime(readPeImports(launch.engineFile))) {
        reading.bytesPassedThrough = true;
        reading.passedThrough = kWineConsoleCodePage;
    }
    return reading;
}

}  // namespace

EngineRunResult QtPlatform::runEngine(const std::string& commandText, const std::string& homeFolder,
                                      const std::string& note)
{
    EngineRunResult result;
    // While wine prepares the main window answers: a second run must wait.
    if (engineRunning_) {
        const auto words = splitCommandText(commandText);
        result.program = words.empty() ? std::string() : words.front();
        result.problem = "An engine run is already under way.\nWait until its window has been closed.";
        return result;
    }
    const UserEngineLaunch plan = planUserEngineLaunch(commandText, homeFolder, true);
    const EngineLaunch& launch = plan.launch;
    const EngineFolderRules& wineRules = plan.wineRules;

    result.program = launch.found ? launch.engineFile : launch.engineName;
    if (!launch.found) {
        result.problem = engineProblemMessage(launch, homeFolder);
        return result;
    }
    engineRunning_ = true;
    const ScopeExit done([this] { engineRunning_ = false; });

    ConsoleLaunch how;
    how.program = launch.program;
    how.arguments = launch.arguments;
    how.workingFolder = launch.workingFolder;
    how.throughWine = launch.viaWine;
    how.reading = consoleReadingFor(launch);
    if (launch.viaWine) {
        how.environment = userWineEnvironment();
        for (auto& setting : wineConsoleEnvironment(launch.workingFolder))
            how.environment.push_back(std::move(setting));
    }

    QString heading = mixedToQt(receivedCommandLine(launch, wineRules.drives));
    if (!note.empty())
        heading += "\n" + QString::fromUtf8(note.c_str());
    EngineConsole console(heading, window_);
    console.setWineConsole(launch.viaWine);
    ConsoleProcess process(how);
    if (launch.viaWine)
        console.setWaiting(mixedToQt(waitingForWine(wineRules.winePrefix)));
    else
        console.setWindowModality(Qt::ApplicationModal);
    connectConsole(process, console);

    bool notLoaded = false;
    QObject::connect(&process, &ConsoleProcess::ended, &console, [&] {
        if (process.startFailed()) {
            result.problem = "The QLX engine " + launch.engineFile +
                             " could not be started: " + pathFromQt(process.startError()) + ".";
            console.engineNotStarted(mixedToQt(result.problem));
            return;
        }
        const WineConsoleWatch& wine = process.wineWatch();
        const WineEnd end = launch.viaWine ? wineOutcome(wine.notices(), wine.programSpoke()) : WineEnd::Normal;
        if (end == WineEnd::NotLoaded) {
            notLoaded = true;
            result.problem =
                "Wine could not load the QLX engine " + launch.engineFile + ".\n\n" + wineMessages(wine.notices());
            console.engineNotStarted(mixedToQt(result.problem));
            return;
        }
        if (process.stoppedOnRequest())
            console.engineStopped(process.stopForced());
        else
            console.engineFinished(process.crashed() || end == WineEnd::Crashed, process.exitCode());
    });
    // The window first, so that it shows at once whatever the start costs;
    // modal only once the engine itself runs (while wine prepares, the main
    // window stays usable).
    QEventLoop loop;
    QObject::connect(&console, &QDialog::finished, &loop, &QEventLoop::quit);
    console.show();
    QTimer::singleShot(0, &process, &ConsoleProcess::start);
    loop.exec();
    console.hide();
    if (process.running()) {
        // The window was closed some other way (the program quits): the
        // engine does not outlive it.
        process.stop();
    }
    result.started = !process.startFailed() && !notLoaded;
    result.exitCode = process.exitCode();
    return result;
}

EngineFolder QtPlatform::engineFolder(const std::string& folder, const std::string& engineName,
                                      const std::string& homeFolder)
{
    const EngineFolderRules rules = userEngineRulesFor(engineName, homeFolder);
    return {engineFolderPath(folder, rules, true), engineSeparator(rules)};
}

bool QtPlatform::engineFolderReachable(const std::string& folder)
{
    if (isWindowsDrivePath(folder)) {
        const auto unixFolder = unixPathFor(folder, userEngineFolderRules(true).drives);
        return unixFolder && directoryExists(*unixFolder);
    }
    return directoryExists(folder);
}

bool QtPlatform::engineIsWindowsProgram(const std::string& engineName, const std::string& homeFolder)
{
    return userEngineRulesFor(engineName, homeFolder).windows;
}

std::string QtPlatform::engineFileText(const std::string& text, const std::string& engineName,
                                       const std::string& homeFolder)
{
    return engineIsWindowsProgram(engineName, homeFolder) ? fromUtf8(text, kWineAnsiCodePage) : text;
}

}  // namespace runqlx
