#include "platform/enginefolder.h"

#include <climits>
#include <cstdlib>
#include <optional>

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

// A link with a plain name to a folder: where it lies, as the Windows form's
// drive finds it, and that Windows form.
struct PlainLink {
    std::string path;
    std::string form;
};

// The link to `absolute` in the first place whose own Windows form is plain:
// the link folder, else the prefix's drive C: (when the link folder lies on
// no drive, or under a name that is not plain).
std::optional<PlainLink> plainLink(const std::string& absolute, const EngineFolderRules& rules, bool create)
{
    const std::string name = shortLinkName(absolute);
    std::vector<std::string> places{rules.linkFolder};
    if (!rules.winePrefix.empty())
        places.push_back(joinPath(rules.winePrefix, "drive_c/runqlx-links"));
    for (const auto& place : places) {
        if (place.empty())
            continue;
        const std::string resolved = resolvedAsFarAsItExists(place);
        const std::string placeForm = windowsPathFor(resolved, rules.drives);
        if (placeForm.empty())
            continue;
        const std::string linkForm = placeForm + (placeForm.back() == '\\' ? "" : "\\") + name;
        if (!isPlainAsciiPath(linkForm))
            continue;
        if (create && !placeShortLink(joinPath(place, name), absolute))
            continue;
        return PlainLink{joinPath(resolved, name), linkForm};
    }
    return std::nullopt;
}

std::string absoluteFolder(const std::string& folder)
{
    return withoutFinalSeparators(folder[0] == kPathSeparator ? folder : joinPath(currentDirectory(), folder));
}

std::string windowsForm(const std::string& folder, const EngineFolderRules& rules, bool create)
{
    const std::string absolute = absoluteFolder(folder);
    const std::string tail = endsWithSeparator(folder) ? "\\" : "";

    const std::string direct = windowsPathFor(resolvedPath(absolute), rules.drives);
    if (!direct.empty() && isPlainAsciiPath(direct))
        return direct + tail;

    // A blank, an accent or a letter of another script: a link with a plain
    // name, in a folder whose own Windows form is plain.
    const auto link = plainLink(absolute, rules, create);
    return link ? link->form + tail : std::string();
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
    if (makeLinks) {
        // A run tidies the links of folders that have gone since, wherever it keeps them.
        removeStaleLinks(rules.linkFolder);
        if (!rules.winePrefix.empty())
            removeStaleLinks(joinPath(rules.winePrefix, "drive_c/runqlx-links"));
    }
    plan.launch = planEngineLaunch(
        commandText, homeFolder, paths, wine,
        [&rules, makeLinks](const std::string& folder) { return engineFolderPath(folder, rules, makeLinks); },
        [&wine] { return wine.empty() ? Wine32Support::Unknown : wine32Support(wine); });
    placeWindowsEngine(plan.launch, rules, makeLinks);
    return plan;
}

EngineFolderRules userEngineRulesFor(const std::string& engineName, const std::string& homeFolder)
{
    const std::string paths = userPathList();
    return userEngineFolderRules(
        locateEngine(engineName, homeFolder, paths, findExecutableOnPath("wine", paths)).viaWine);
}

std::string plainWindowsFolder(const std::string& folder, const EngineFolderRules& rules, bool create)
{
    if (folder.empty() || !directoryExists(folder))
        return {};
    const std::string absolute = absoluteFolder(folder);
    const std::string direct = windowsPathFor(resolvedPath(absolute), rules.drives);
    if (!direct.empty() && isPrintableAscii(direct))
        return absolute;
    const auto link = plainLink(absolute, rules, create);
    return link ? link->path : std::string();
}

void placeWindowsEngine(EngineLaunch& launch, const EngineFolderRules& rules, bool create)
{
    if (!launch.found || !launch.viaWine || launch.arguments.empty())
        return;
    if (const std::string home = plainWindowsFolder(launch.workingFolder, rules, create); !home.empty())
        launch.workingFolder = home;
    if (const std::string folder = plainWindowsFolder(folderPart(launch.engineFile), rules, create); !folder.empty())
        launch.arguments.front() = joinPath(folder, fileNamePart(launch.engineFile));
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
