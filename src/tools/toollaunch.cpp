#include "tools/toollaunch.h"

#include "common/dirlist.h"
#include "common/paths.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"
#include "tools/tooltable.h"

namespace runqlx {

namespace {

bool validIndex(int index)
{
    return index >= 0 && index < kToolCount;
}

}  // namespace

std::string toolPath(const RunOptions& o, int index)
{
    return toolFolder(o, index) + kPathSeparator + companionTools()[index].executable;
}

std::string toolProgramFor(const std::string& path)
{
    if (fileExists(path))
        return path;
    const std::string folder = folderPart(path).empty() ? std::string(1, kPathSeparator) : folderPart(path);
    const std::string name = fileNamePart(path);
    if (const std::string other = findFileIgnoringCase(folder, name);
        !other.empty() && fileExists(joinPath(folder, other)))
        return joinPath(folder, other);
    // A tool built for this system goes by the name without ".exe".
    if (endsWithIgnoringCase(name, ".exe")) {
        const std::string native = findFileIgnoringCase(folder, name.substr(0, name.size() - 4));
        if (!native.empty() && isExecutableFile(joinPath(folder, native)))
            return joinPath(folder, native);
    }
    return path;
}

bool launchTool(Platform& platform, const RunOptions& o, int index)
{
    if (!validIndex(index))
        return false;
    const StartResult r = platform.startProgram(toolProgramFor(toolPath(o, index)), {}, {});
    if (r.started)
        return true;
    std::string message = companionTools()[index].failureMessage;
    if (!r.problem.empty())
        message += "\n" + r.problem;
    else if (r.needsWine)
        message += "\nIt is a Windows program; install wine to run it.";
    platform.showMessage(message);
    return false;
}

std::string changeToolFolder(Platform& platform, RunOptions& o, int index)
{
    if (!validIndex(index))
        return {};
    const CompanionTool& tool = companionTools()[index];
    chooseLocationFolder(platform, o, tool.settingsKey, tool.folderPrompt, toolFolder(o, index));
    return toolFolder(o, index);
}

void clearToolFolder(RunOptions& o, int index)
{
    if (!validIndex(index))
        return;
    writeSetting(o, "Location", companionTools()[index].settingsKey, std::string());
    toolFolder(o, index).clear();
}

}  // namespace runqlx
