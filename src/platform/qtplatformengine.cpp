// Running the engine without any shell, in a console window of ours, and the
// folders of its command line in the form that engine opens.
#include <QTimer>

#include "common/paths.h"
#include "platform/enginefolder.h"
#include "platform/enginelaunch.h"
#include "platform/qtconsoleprocess.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "platform/qttext.h"
#include "platform/wine.h"

namespace runqlx {

namespace {

std::string waitingForWine(const std::string& prefix)
{
    std::string text = "Preparing Wine\xE2\x80\xA6";
    if (!winePrefixReady(prefix))
        text += " Its first start sets up its folder " + prefix + ", which can take a minute.";
    return text;
}

}  // namespace

EngineRunResult QtPlatform::runEngine(const std::string& commandText, const std::string& homeFolder,
                                      const std::string& note)
{
    const UserEngineLaunch plan = planUserEngineLaunch(commandText, homeFolder, true);
    const EngineLaunch& launch = plan.launch;
    const EngineFolderRules& wineRules = plan.wineRules;

    EngineRunResult result;
    result.program = launch.found ? launch.engineFile : launch.engineName;
    if (!launch.found) {
        result.problem = engineProblemMessage(launch, homeFolder);
        return result;
    }

    ConsoleLaunch how;
    how.program = launch.program;
    how.arguments = launch.arguments;
    how.workingFolder = homeFolder;
    if (launch.viaWine) {
        how.environment = userWineEnvironment();
        // A Windows console program prints in the console's code page.
        how.outputCodePage = CodePage::Cp437;
    }

    QString heading = mixedToQt(receivedCommandLine(launch, wineRules.drives));
    if (!note.empty())
        heading += "\n" + QString::fromUtf8(note.c_str());
    EngineConsole console(heading, window_);
    ConsoleProcess process(how, &console);
    if (launch.viaWine)
        console.setWaiting(mixedToQt(waitingForWine(wineRules.winePrefix)));

    bool notLoaded = false;
    QObject::connect(&process, &ConsoleProcess::ended, &console, [&] {
        if (process.startFailed()) {
            result.problem = "The QLX engine " + launch.engineFile +
                             " could not be started: " + pathFromQt(process.startError()) + ".";
            console.engineNotStarted(mixedToQt(result.problem));
            return;
        }
        const WineEnd end = launch.viaWine ? wineOutcome(process.errorOutput(), process.printed()) : WineEnd::Normal;
        if (end == WineEnd::NotLoaded) {
            notLoaded = true;
            result.problem = "Wine could not load the QLX engine " + launch.engineFile + ".\n\n" +
                             wineMessages(process.errorOutput());
            console.engineNotStarted(mixedToQt(result.problem));
            return;
        }
        console.engineFinished(process.crashed() || end == WineEnd::Crashed, process.exitCode());
    });
    // Started once the window is up, so that it shows at once whatever the start costs.
    QTimer::singleShot(0, &process, &ConsoleProcess::start);
    console.exec();
    if (process.running()) {
        // The window was closed some other way: the engine does not outlive it.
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

}  // namespace runqlx
