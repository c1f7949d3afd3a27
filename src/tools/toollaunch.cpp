/*
 * Finds and starts the companion tools, and sets or empties each tool's stored folder. launchTool
 * builds the tool's path from its folder and the table's executable, then tries each candidate
 * from toolPrograms in turn. changeToolFolder and clearToolFolder change the folder field that
 * toolFolder refers to, so a later launch uses the new folder. Every entry point first rejects an
 * index outside the tool table.
 */
#include "tools/toollaunch.h"

#include "common/asciicase.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"
#include "tools/tooltable.h"

namespace runqlx {

namespace {

// The tool table and toolFolder do no bounds checks of their own, so each public function here
// calls this before indexing them.
bool validIndex(int index)
{
    return index >= 0 && index < kToolCount;
}

}  // namespace

std::string toolPath(const RunOptions& o, int index)
{
    return toolFolder(o, index) + kPathSeparator + companionTools()[index].executable;
}

std::vector<std::string> toolPrograms(const std::string& path)
{
    std::vector<std::string> out;
    // A path with no folder part is searched for in the folder made of the separator alone.
    const std::string folder = folderPart(path).empty() ? std::string(1, kPathSeparator) : folderPart(path);
    const std::string name = fileNamePart(path);
    if (fileExists(path)) {
        out.push_back(path);
    } else if (const std::string other = findFileIgnoringCase(folder, name);
               !other.empty() && fileExists(joinPath(folder, other))) {
        out.push_back(joinPath(folder, other));
    }
    // A tool built for this system goes by the name without ".exe".
    if (endsWithIgnoringCase(name, ".exe")) {
        // Drops the last four characters, so "davo.exe" is searched for as "davo".
        const std::string native = findFileIgnoringCase(folder, name.substr(0, name.size() - 4));
        if (!native.empty() && isExecutableFile(joinPath(folder, native)))
            out.push_back(joinPath(folder, native));
    }
    // With no candidate found, the bare path still goes to startProgram, so the user hears the
    // system's reason.
    if (out.empty())
        out.push_back(path);
    // A relative folder that begins with "-" must not read as an option.
    for (auto& program : out)
        if (!program.empty() && program[0] == '-')
            program = "./" + program;
    return out;
}

bool launchTool(Platform& platform, const RunOptions& o, int index)
{
    if (!validIndex(index))
        return false;
    // The Windows program first, the native one when that cannot run (no
    // wine, say); the user hears the first reason when neither starts.
    std::string problem;
    bool needsWine = false;
    for (const std::string& program : toolPrograms(toolPath(o, index))) {
        const StartResult r = platform.startProgram(program, {}, {});
        if (r.started)
            return true;
        // Only the first attempt that gives a reason or needs wine is recorded; after needsWine is
        // set, later reasons are ignored, so the wine hint is not replaced.
        if (problem.empty() && !needsWine) {
            problem = r.problem;
            needsWine = r.needsWine;
        }
    }
    // The message is the table's text, then either the reason or the wine hint on a second line,
    // or neither.
    std::string message = companionTools()[index].failureMessage;
    if (!problem.empty())
        message += "\n" + problem;
    else if (needsWine)
        message += "\nIt is a Windows program; install wine to run it.";
    platform.showMessage(message);
    return false;
}

std::string changeToolFolder(Platform& platform, RunOptions& o, int index)
{
    if (!validIndex(index))
        return {};
    const CompanionTool& tool = companionTools()[index];
    const std::string stored = storedLocation(o, tool.settingsKey);
    keepLocationChoice(o, tool.settingsKey, stored, platform.chooseFolder(tool.folderPrompt, stored),
                       toolFolder(o, index));
    // Read again after keepLocationChoice, so the caller gets whatever folder is stored for the
    // tool now.
    return toolFolder(o, index);
}

void clearToolFolder(RunOptions& o, int index)
{
    if (!validIndex(index))
        return;
    // The stored setting is emptied first, then the folder in memory, so both hold the same value.
    writeSetting(o, "Location", companionTools()[index].settingsKey, std::string());
    toolFolder(o, index).clear();
}

}  // namespace runqlx
