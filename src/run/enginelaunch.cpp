/*
 * Turns an engine command text into a program and its arguments without a shell. planEngineLaunch
 * splits the text on blanks, takes the first word as the engine name and asks locateEngine for it.
 * locateEngine tries the home folder and then each PATH folder through lookInFolder. When the
 * match is a Windows .exe, wine becomes the program, the .exe its first argument, and the
 * remaining words pass through wineArguments. When nothing is found, only engineName is filled.
 */
#include "run/enginelaunch.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/dirlist.h"
#include "common/paths.h"

namespace runqlx {

namespace {

bool isBlank(char c)
{
    // Only space and tab count as blanks; newlines and every other character stay inside a word.
    return c == ' ' || c == '\t';
}

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    // stat follows links; the target must be a regular file, and access must grant execute
    // permission to this process.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> pathFolders(const std::string& pathList)
{
    std::vector<std::string> out;
    size_t start = 0;
    // Going up to and including size takes the entry after the last colon; e.g. "a::b" gives "a"
    // and "b", and "" gives none.
    while (start <= pathList.size()) {
        const size_t colon = pathList.find(':', start);
        const size_t end = colon == std::string::npos ? pathList.size() : colon;
        if (end > start)
            out.push_back(pathList.substr(start, end - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return out;
}

// The engine in one folder: the native program first, then a Windows one.
EngineProgram lookInFolder(const std::string& folder, const std::string& name, const std::string& winePath)
{
    EngineProgram p;
    const std::string native = joinPath(folder, name);
    if (isExecutableFile(native)) {
        p.found = true;
        p.path = native;
        return p;
    }
    // Without a wine path a .exe cannot be started, so it is not looked for.
    if (winePath.empty())
        return p;
    const std::string exe = findFileIgnoringCase(folder, name + ".exe");
    if (!exe.empty() && fileExists(joinPath(folder, exe))) {
        p.found = true;
        p.viaWine = true;
        p.path = joinPath(folder, exe);
    }
    return p;
}

// Replaces the value after `prefix` in Windows form, when it converts.
bool convertValue(std::string& arg, const std::string& prefix, bool shortForm, const WindowsFolderFn& toWindows)
{
    // False only when the prefix does not match; true tells wineArguments the argument is handled,
    // converted or not.
    if (arg.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string value = arg.substr(prefix.size());
    if (value.empty() || !toWindows)
        return true;
    const std::string converted = toWindows(value, shortForm);
    // A failed conversion ("") keeps the value as it was.
    if (!converted.empty())
        arg = prefix + converted;
    return true;
}

}  // namespace

std::vector<std::string> splitCommandText(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // E.g. "qlx  /v:A /h:B" gives "qlx", "/v:A", "/h:B"; the double blank separates once.
    for (char c : text) {
        if (isBlank(c)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string findExecutableOnPath(const std::string& name, const std::string& pathList)
{
    // A name holding a separator is not looked up on PATH and gives "".
    if (name.empty() || name.find(kPathSeparator) != std::string::npos)
        return {};
    for (const auto& folder : pathFolders(pathList)) {
        const std::string candidate = joinPath(folder, name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

EngineProgram locateEngine(const std::string& name, const std::string& homeFolder, const std::string& pathList,
                           const std::string& winePath)
{
    if (name.empty())
        return {};
    if (name.find(kPathSeparator) != std::string::npos) {
        // A name starting with the separator is absolute; any other is taken relative to the home
        // folder. When folderPart is empty, the root (a single separator) is searched.
        const std::string file = name[0] == kPathSeparator ? name : joinPath(homeFolder, name);
        return lookInFolder(folderPart(file).empty() ? std::string(1, kPathSeparator) : folderPart(file),
                            fileNamePart(file), winePath);
    }
    // The home folder comes first, so an engine there is used before one of the same name on PATH.
    EngineProgram p = lookInFolder(homeFolder, name, winePath);
    if (p.found)
        return p;
    for (const auto& folder : pathFolders(pathList)) {
        p = lookInFolder(folder, name, winePath);
        if (p.found)
            return p;
    }
    return {};
}

std::vector<std::string> wineArguments(const std::vector<std::string>& arguments, const WindowsFolderFn& toWindows)
{
    std::vector<std::string> out = arguments;
    for (auto& arg : out) {
        if (!convertValue(arg, "/pw:", true, toWindows))
            convertValue(arg, "/p:", false, toWindows);
    }
    return out;
}

EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows)
{
    EngineLaunch launch;
    std::vector<std::string> words = splitCommandText(commandText);
    // An empty or blank-only text leaves found false and engineName empty.
    if (words.empty())
        return launch;
    launch.engineName = words.front();
    words.erase(words.begin());
    const EngineProgram p = locateEngine(launch.engineName, homeFolder, pathList, winePath);
    if (!p.found)
        return launch;
    launch.found = true;
    launch.engineFile = p.path;
    if (p.viaWine) {
        launch.program = winePath;
        launch.arguments.push_back(p.path);
        const auto converted = wineArguments(words, toWindows);
        launch.arguments.insert(launch.arguments.end(), converted.begin(), converted.end());
    } else {
        launch.program = p.path;
        launch.arguments = std::move(words);
    }
    return launch;
}

}  // namespace runqlx
