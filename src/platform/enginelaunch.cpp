/*
 * Finds the QLX engine and turns a command text into an EngineLaunch. locateEngine searches the
 * home folder, then each PATH folder, taking in each a native executable before a name.exe run
 * through wine, while notes keeps the first reason a file could not be used. planEngineLaunch
 * splits the command, locates the engine, refuses an i386 Windows program when 32-bit wine is
 * missing, and for wine puts the program first in the arguments and rewrites /p: and /pw: folders.
 * The rest renders launches and problems as text.
 */
#include "platform/enginelaunch.h"

#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/pefile.h"

namespace runqlx {

namespace {

// Keeps the first obstacle met, so the user hears about the file that was
// looked at first (the home folder's before PATH's).
void noteProblem(EngineProgram& p, EngineProblem problem, const std::string& file, const std::string& interpreter = {})
{
    // locateEngine starts notes as NotFound, so the first real obstacle replaces it and later ones
    // are ignored.
    if (p.problem != EngineProblem::None && p.problem != EngineProblem::NotFound)
        return;
    p.problem = problem;
    p.problemFile = file;
    p.interpreter = interpreter;
}

// The engine in one folder: the native program first, then a Windows one.
// `notes` collects why a file that is there cannot be used.
EngineProgram lookInFolder(const std::string& folder, const std::string& name, const std::string& winePath,
                           EngineProgram& notes)
{
    EngineProgram p;
    const std::string native = joinPath(folder, name);
    if (isExecutableFile(native)) {
        // A file starting with "#!" is taken only when its interpreter, read from the first 256
        // bytes, is an executable file.
        const std::string interpreter = scriptInterpreter(readFileHead(native, 256));
        if (interpreter.empty() || isExecutableFile(interpreter)) {
            p.found = true;
            p.path = native;
            return p;
        }
        noteProblem(notes, EngineProblem::MissingInterpreter, native, interpreter);
    } else if (fileExists(native)) {
        noteProblem(notes, EngineProblem::NotExecutable, native);
    }
    const std::string exe = findFileIgnoringCase(folder, name + ".exe");
    if (exe.empty() || !fileExists(joinPath(folder, exe)))
        return p;
    // Without wine a Windows program is noted as NeedsWine and not found, so the search goes on to
    // later folders.
    if (winePath.empty()) {
        noteProblem(notes, EngineProblem::NeedsWine, joinPath(folder, exe));
        return p;
    }
    p.found = true;
    p.viaWine = true;
    p.path = joinPath(folder, exe);
    return p;
}

bool shellSpecial(char c)
{
    // Characters a POSIX shell treats specially; a word holding any of them is quoted by
    // describeLaunch.
    static const std::string special = " \t\n\r'\"\\$`;&|<>()*?[]{}~#!";
    return special.find(c) != std::string::npos;
}

// Replaces the value after `prefix` in Windows form, when it is a folder of
// this system and converts.
bool convertValue(std::string& arg, const std::string& prefix, const WindowsFolderFn& toWindows)
{
    if (arg.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string value = arg.substr(prefix.size());
    // True once the prefix matches even when the value stays: empty, already a drive path, no
    // converter, or a conversion that gave "".
    if (value.empty() || !toWindows || isWindowsDrivePath(value))
        return true;
    const std::string converted = toWindows(value);
    if (!converted.empty())
        arg = prefix + converted;
    return true;
}

}  // namespace

std::vector<std::string> splitCommandText(const std::string& text)
{
    return splitAtBlanks(text);
}

std::string findExecutableOnPath(const std::string& name, const std::string& pathList)
{
    // A name holding a separator is a path, not searched for; empty PATH entries are skipped and
    // the first executable wins.
    if (name.empty() || name.find(kPathSeparator) != std::string::npos)
        return {};
    for (const auto& folder : splitNonEmpty(pathList, ':')) {
        const std::string candidate = joinPath(folder, name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::string scriptInterpreter(const std::string& firstBytes)
{
    if (firstBytes.compare(0, 2, "#!") != 0)
        return {};
    // Blanks after "#!" are skipped and the word ends at a blank or line end: "#! /usr/bin/env
    // python3" gives "/usr/bin/env".
    size_t i = 2;
    while (i < firstBytes.size() && (firstBytes[i] == ' ' || firstBytes[i] == '\t'))
        ++i;
    size_t end = i;
    while (end < firstBytes.size() && firstBytes[end] != ' ' && firstBytes[end] != '\t' && firstBytes[end] != '\n' &&
           firstBytes[end] != '\r')
        ++end;
    return firstBytes.substr(i, end - i);
}

EngineProgram locateEngine(const std::string& name, const std::string& homeFolder, const std::string& pathList,
                           const std::string& winePath)
{
    EngineProgram notes;
    notes.problem = EngineProblem::NotFound;
    if (name.empty())
        return notes;
    auto finish = [&](EngineProgram p) {
        if (p.found)
            return p;
        return notes;
    };
    if (name.find(kPathSeparator) != std::string::npos) {
        // A name with a separator is one file, relative to the home folder unless absolute, and
        // only its folder is searched; an empty folder part means the root.
        const std::string file = name[0] == kPathSeparator ? name : joinPath(homeFolder, name);
        return finish(lookInFolder(folderPart(file).empty() ? std::string(1, kPathSeparator) : folderPart(file),
                                   fileNamePart(file), winePath, notes));
    }
    EngineProgram p = lookInFolder(homeFolder, name, winePath, notes);
    if (p.found)
        return p;
    // The first folder yielding a program wins, so a home folder's Windows program comes before a
    // native one on PATH.
    for (const auto& folder : splitNonEmpty(pathList, ':')) {
        p = lookInFolder(folder, name, winePath, notes);
        if (p.found)
            return p;
    }
    return notes;
}

std::vector<std::string> wineArguments(const std::vector<std::string>& arguments, const WindowsFolderFn& toWindows)
{
    std::vector<std::string> out = arguments;
    for (auto& arg : out) {
        // Only arguments starting with /pw: or /p: are rewritten; the rest pass unchanged.
        if (!convertValue(arg, "/pw:", toWindows))
            convertValue(arg, "/p:", toWindows);
    }
    return out;
}

EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows, Wine32Support wine32)
{
    return planEngineLaunch(commandText, homeFolder, pathList, winePath, toWindows, [wine32] { return wine32; });
}

EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows, const std::function<Wine32Support()>& wine32)
{
    EngineLaunch launch;
    launch.problem = EngineProblem::NotFound;
    std::vector<std::string> words = splitCommandText(commandText);
    if (words.empty())
        return launch;
    launch.engineName = words.front();
    words.erase(words.begin());
    const EngineProgram p = locateEngine(launch.engineName, homeFolder, pathList, winePath);
    if (!p.found) {
        launch.problem = p.problem;
        launch.problemFile = p.problemFile;
        launch.interpreter = p.interpreter;
        return launch;
    }
    // wine32 is called only for a wine program whose PE header says i386; any answer but Missing
    // lets the launch go ahead.
    if (p.viaWine && readPeHeader(p.path).machine == PeMachine::I386 && wine32 && wine32() == Wine32Support::Missing) {
        launch.problem = EngineProblem::NeedsWine32;
        launch.problemFile = p.path;
        return launch;
    }
    launch.found = true;
    launch.viaWine = p.viaWine;
    launch.workingFolder = homeFolder;
    launch.engineFile = p.path;
    // Through wine the program is wine and the engine's path becomes the first argument, which
    // receivedCommandLine and placeWindowsEngine rely on.
    if (p.viaWine) {
        launch.program = winePath;
        launch.arguments.push_back(p.path);
        const auto converted = wineArguments(words, toWindows);
        launch.arguments.insert(launch.arguments.end(), converted.begin(), converted.end());
    } else {
        launch.program = p.path;
        launch.arguments = std::move(words);
    }
    launch.problem = EngineProblem::None;
    return launch;
}

std::string receivedCommandLine(const EngineLaunch& launch, const std::vector<WineDrive>& drives)
{
    if (!launch.viaWine || launch.arguments.empty())
        return describeLaunch(launch.program, launch.arguments);
    // The engine's path is shown in Windows form when a drive maps it, else as this system's path.
    std::string exe = windowsPathFor(launch.arguments.front(), drives);
    if (exe.empty())
        exe = launch.arguments.front();
    const std::vector<std::string> args(launch.arguments.begin() + 1, launch.arguments.end());
    return "Through wine: " + windowsCommandLine(exe, args);
}

std::string needsWineMessage(const std::string& path)
{
    return fileNamePart(path) + " is a Windows program; install wine to run it.";
}

std::string engineProblemMessage(const EngineLaunch& l, const std::string& homeFolder)
{
    // None and NotFound share the generic message below.
    switch (l.problem) {
    case EngineProblem::NeedsWine:
        return needsWineMessage(l.problemFile) + "\n\nThe QLX engine was found as " + l.problemFile + ".";
    case EngineProblem::NotExecutable:
        return "The QLX engine " + l.problemFile +
               " cannot be started: it is not marked as executable.\n\nMake it executable (for example with "
               "\"chmod +x\") and run it again.";
    case EngineProblem::MissingInterpreter:
        return "The QLX engine " + l.problemFile + " cannot be started: it is a script for " + l.interpreter +
               ", which is not installed.";
    case EngineProblem::NeedsWine32:
        return wine32MissingMessage(l.problemFile) + "\n\nThe QLX engine was found as " + l.problemFile + ".";
    case EngineProblem::None:
    case EngineProblem::NotFound:
        break;
    }
    const std::string name = l.engineName.empty() ? std::string("(no engine named)") : l.engineName;
    return "Could not find or start the QLX engine \"" + name + "\".\n\nIt was looked for in the home directory " +
           homeFolder + " and on the PATH.";
}

std::string describeLaunch(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string out;
    auto add = [&out](const std::string& word) {
        if (!out.empty())
            out += ' ';
        // An empty word is quoted, as '', so it still shows as an argument.
        bool quote = word.empty();
        for (char c : word)
            quote = quote || shellSpecial(c);
        if (!quote) {
            out += word;
            return;
        }
        out += '\'';
        for (char c : word)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        out += '\'';
    };
    add(program);
    for (const auto& a : arguments)
        add(a);
    return out;
}

}  // namespace runqlx
