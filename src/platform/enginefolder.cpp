#include "platform/enginefolder.h"

#include <climits>
#include <cstdlib>

#include "common/paths.h"
#include "platform/blankfreepath.h"

namespace runqlx {

namespace {

// A folder that does not exist yet is named through its nearest existing
// parent, resolved as wine would resolve it.
std::string resolvedAsFarAsItExists(const std::string& path)
{
    std::string rest;
    std::string head = withoutFinalSeparators(path);
    while (!head.empty() && head != "/") {
        if (const std::string r = resolvedPath(head); !r.empty())
            return r == "/" ? "/" + rest : (rest.empty() ? r : r + "/" + rest);
        rest = rest.empty() ? fileNamePart(head) : fileNamePart(head) + "/" + rest;
        head = folderPart(head);
    }
    return "/" + rest;
}

std::string windowsForm(const std::string& folder, const EngineFolderRules& rules, bool create)
{
    const bool finalSeparator = endsWithSeparator(folder);
    std::string absolute = folder[0] == kPathSeparator ? folder : joinPath(currentDirectory(), folder);
    absolute = withoutFinalSeparators(absolute);
    const std::string tail = finalSeparator ? "\\" : "";

    const std::string direct = windowsPathFor(resolvedPath(absolute), rules.drives);
    if (!direct.empty() && isPlainAsciiPath(direct))
        return direct + tail;

    // A blank, an accent or a letter of another script: a link with a plain
    // name, in a folder whose own Windows form is plain.
    const std::string name = shortLinkName(absolute);
    std::vector<std::string> places{rules.linkFolder};
    if (!rules.winePrefix.empty())
        places.push_back(joinPath(rules.winePrefix, "drive_c/runqlx-links"));
    for (const auto& place : places) {
        if (place.empty())
            continue;
        const std::string placeForm = windowsPathFor(resolvedAsFarAsItExists(place), rules.drives);
        if (placeForm.empty())
            continue;
        const std::string linkForm = placeForm + (placeForm.back() == '\\' ? "" : "\\") + name;
        if (!isPlainAsciiPath(linkForm))
            continue;
        if (create && !placeShortLink(joinPath(place, name), absolute))
            continue;
        return linkForm + tail;
    }
    return {};
}

}  // namespace

EngineFolderRules userEngineFolderRules(bool windows)
{
    EngineFolderRules rules;
    rules.windows = windows;
    rules.linkFolder = userLinkFolder();
    if (windows) {
        rules.winePrefix = winePrefixFolder(std::getenv("WINEPREFIX"), std::getenv("HOME"));
        rules.drives = wineDrives(rules.winePrefix);
    }
    return rules;
}

std::string userPathList()
{
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

UserEngineLaunch planUserEngineLaunch(const std::string& commandText, const std::string& homeFolder, bool makeLinks)
{
    const std::string paths = userPathList();
    const std::string wine = findExecutableOnPath("wine", paths);
    UserEngineLaunch plan;
    plan.wineRules = userEngineFolderRules(true);
    const EngineFolderRules& rules = plan.wineRules;
    plan.launch = planEngineLaunch(
        commandText, homeFolder, paths, wine,
        [&rules, makeLinks](const std::string& folder) { return engineFolderPath(folder, rules, makeLinks); },
        [&wine] { return wine.empty() ? Wine32Support::Unknown : wine32Support(wine); });
    return plan;
}

EngineFolderRules userEngineRulesFor(const std::string& engineName, const std::string& homeFolder)
{
    const std::string paths = userPathList();
    return userEngineFolderRules(
        locateEngine(engineName, homeFolder, paths, findExecutableOnPath("wine", paths)).viaWine);
}

std::string engineFolderPath(const std::string& folder, const EngineFolderRules& rules, bool create)
{
    if (folder.empty() || !directoryExists(folder))
        return {};
    if (!rules.windows)
        return blankFreePath(folder, rules.linkFolder, create);
    return windowsForm(folder, rules, create);
}

}  // namespace runqlx
