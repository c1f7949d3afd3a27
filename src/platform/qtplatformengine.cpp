// Running the engine without any shell, in a console window of ours, and the
// blank-free folder form for its " /pw:" switch.
#include <QProcess>
#include <unistd.h>

#include "platform/blankfreepath.h"
#include "platform/enginelaunch.h"
#include "platform/qtengineconsole.h"
#include "platform/qtplatform.h"
#include "platform/qttext.h"
#include "platform/spawn.h"

namespace runqlx {

namespace {

// The Windows form of a folder as wine maps it ("winepath -w", or "-s -w" for
// the short form); "" when winepath is missing or fails.
std::string windowsFolder(const std::string& winepath, const std::string& folder, bool shortForm)
{
    if (winepath.empty())
        return {};
    QProcess p;
    QStringList args;
    if (shortForm)
        args << "-s";
    args << "-w" << pathToQt(folder);
    p.start(pathToQt(winepath), args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        return {};
    QByteArray out = p.readAllStandardOutput();
    while (!out.isEmpty() && (out.endsWith('\n') || out.endsWith('\r')))
        out.chop(1);
    return std::string(out.constData(), static_cast<size_t>(out.size()));
}

}  // namespace

EngineRunResult QtPlatform::runEngine(const std::string& commandText, const std::string& homeFolder)
{
    const QByteArray pathBytes = qgetenv("PATH");
    const std::string pathList(pathBytes.constData(), static_cast<size_t>(pathBytes.size()));
    const std::string wine = findExecutableOnPath("wine", pathList);
    const std::string winepath = findExecutableOnPath("winepath", pathList);
    const EngineLaunch launch =
        planEngineLaunch(commandText, homeFolder, pathList, wine, [&](const std::string& folder, bool shortForm) {
            return windowsFolder(winepath, folder, shortForm);
        });

    EngineRunResult result;
    result.program = launch.found ? launch.engineFile : launch.engineName;
    if (!launch.found) {
        result.problem = engineProblemMessage(launch, homeFolder);
        return result;
    }

    QProcess process;
    process.setProgram(pathToQt(launch.program));
    QStringList args;
    for (const auto& a : launch.arguments)
        args << pathToQt(a);
    process.setArguments(args);
    process.setWorkingDirectory(pathToQt(homeFolder));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // QProcess would pass the program and arguments re-encoded from QString;
    // the child executes them itself, after QProcess has set up its channels
    // and working folder, so that every byte of a path reaches the engine as
    // it is. Should that exec fail, QProcess's own attempt reports the error.
    std::vector<std::string> words{launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    const ArgvBuffer argv(words);
    const std::string programFile = launch.program;
    process.setChildProcessModifier([&argv, &programFile] { ::execv(programFile.c_str(), argv.argv()); });

    EngineConsole console(mixedToQt(describeLaunch(launch.program, launch.arguments)), window_);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &console,
                     [&] { console.appendOutput(process.readAllStandardOutput()); });
    QObject::connect(&console, &EngineConsole::inputTyped, &process,
                     [&](const QByteArray& bytes) { process.write(bytes); });
    QObject::connect(&console, &EngineConsole::stopRequested, &process, [&] { process.kill(); });
    QObject::connect(&process, &QProcess::finished, &console, [&](int exitCode, QProcess::ExitStatus status) {
        console.appendOutput(process.readAllStandardOutput());
        console.engineFinished(status == QProcess::CrashExit, exitCode);
    });

    process.start();
    if (!process.waitForStarted(30000)) {
        result.problem =
            "The QLX engine " + launch.engineFile + " could not be started: " + pathFromQt(process.errorString()) + ".";
        process.kill();
        return result;
    }
    result.started = true;
    console.exec();
    if (process.state() != QProcess::NotRunning) {
        // The window was closed some other way: the engine does not outlive it.
        process.kill();
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
    return result;
}

std::string QtPlatform::blankFreePath(const std::string& folder)
{
    return blankFreePathForUser(folder);
}

}  // namespace runqlx
