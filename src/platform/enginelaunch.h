// How an engine command text becomes a started program without any shell:
// the text split on blanks into the program and its arguments, the program
// looked up in the home folder first and then on PATH, a Windows .exe of that
// name started through wine with its folder arguments in Windows form.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/wine.h"

namespace runqlx {

// Splits at blanks (space, tab); a run of blanks separates once; quotes and
// every other character are kept literally.
std::vector<std::string> splitCommandText(const std::string& text);

// An executable regular file named `name` in one of the folders of `pathList`
// (colon-separated, empty entries skipped); "" when there is none.
std::string findExecutableOnPath(const std::string& name, const std::string& pathList);

// Why an engine that is there cannot be started, so that the user is told
// what to do instead of only that it failed.
enum class EngineProblem {
    None,
    NotFound,            // no file of that name anywhere it is looked for
    NeedsWine,           // only a Windows program was found and wine is not installed
    NotExecutable,       // a file of that name lacks the permission to run
    MissingInterpreter,  // a script whose "#!" interpreter is not installed
    NeedsWine32,         // a 32-bit Windows program, and the installed wine runs only 64-bit ones
};

struct EngineProgram {
    bool found = false;
    std::string path;      // the executable file, or the .exe started through wine
    bool viaWine = false;  // true: start `winePath` with `path` as its first argument
    // When nothing was found: the first obstacle met in lookup order, the file
    // it concerns and, for a script, the interpreter it names.
    EngineProblem problem = EngineProblem::None;
    std::string problemFile;
    std::string interpreter;
};

// Looks the engine `name` up in `homeFolder`, then in each folder of `pathList`.
// In each folder an executable file of exactly that name comes first, then a
// file named name + ".exe" in any letter case, which counts only when
// `winePath` is not empty. A name holding a separator names a file (relative
// to the home folder) and is not looked up on PATH. A script whose "#!" line
// names an interpreter that is not there is passed over like a file that
// cannot be executed; the first such obstacle is kept as the problem.
EngineProgram locateEngine(const std::string& name, const std::string& homeFolder, const std::string& pathList,
                           const std::string& winePath);

// The interpreter a script's first line names ("#!/usr/bin/perl -w" gives
// "/usr/bin/perl"); "" when the text does not begin with "#!".
std::string scriptInterpreter(const std::string& firstBytes);

// Converts a folder to the form a Windows engine opens (plain ASCII, see
// enginefolder.h); "" when it cannot.
using WindowsFolderFn = std::function<std::string(const std::string& folder)>;

// The arguments as a Windows engine under wine needs them: a value of "/p:"
// or "/pw:" that is still a folder of this system (a command line built for
// another engine) is given in Windows form; a value already in Windows form,
// one that cannot be converted, and every other argument stay as they are.
std::vector<std::string> wineArguments(const std::vector<std::string>& arguments, const WindowsFolderFn& toWindows);

// Everything needed to start the engine for one command text.
struct EngineLaunch {
    bool found = false;
    bool viaWine = false;                         // the program is wine, the engine its first argument
    std::string engineName;                       // the first word of the command text
    std::string engineFile;                       // the engine's file (the .exe under wine)
    std::string program;                          // what is executed (wine for a .exe)
    std::vector<std::string> arguments;           // exactly what the program receives
    std::string workingFolder;                    // where it runs: the home folder (or a link to it)
    EngineProblem problem = EngineProblem::None;  // when not found: why
    std::string problemFile;
    std::string interpreter;
};

// `wine32` says whether the wine at `winePath` runs 32-bit programs: a 32-bit
// Windows engine is refused (NeedsWine32) when it does not. It is asked only
// for a 32-bit Windows engine, since finding out looks through wine's folders.
EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows, const std::function<Wine32Support()>& wine32);
// The same with the answer known beforehand.
EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows, Wine32Support wine32 = Wine32Support::Unknown);

// The engine's arguments as it reads them, for showing: a native engine gets
// its argument words (as describeLaunch shows them); a Windows engine reads
// one command line, which wine builds from them ("Through wine: " + that line,
// the engine named in Windows form through `drives`). The text is UTF-8; a
// Windows engine reads it in its code page (see wineconsole.h).
std::string receivedCommandLine(const EngineLaunch& launch, const std::vector<WineDrive>& drives);

// What the user is told when the engine of a plan cannot be started.
std::string engineProblemMessage(const EngineLaunch& launch, const std::string& homeFolder);

// "<name> is a Windows program; install wine to run it." for the program at `path`.
std::string needsWineMessage(const std::string& path);

// The program and its arguments as one line, each word as it is received:
// a word holding a blank, a quote or another character a shell would treat
// specially, or an empty word, is shown in single quotes.
std::string describeLaunch(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace runqlx
