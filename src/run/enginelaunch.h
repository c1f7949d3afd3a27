// How an engine command text becomes a started program without any shell:
// the text split on blanks into the program and its arguments, the program
// looked up in the home folder first and then on PATH, a Windows .exe of that
// name started through wine with its folder arguments in Windows form.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace runqlx {

// Splits at blanks (space, tab); a run of blanks separates once; quotes and
// every other character are kept literally.
std::vector<std::string> splitCommandText(const std::string& text);

// An executable regular file named `name` in one of the folders of `pathList`
// (colon-separated, empty entries skipped); "" when there is none.
std::string findExecutableOnPath(const std::string& name, const std::string& pathList);

struct EngineProgram {
    bool found = false;
    std::string path;      // the executable file, or the .exe started through wine
    bool viaWine = false;  // true: start `winePath` with `path` as its first argument
};

// Looks the engine `name` up in `homeFolder`, then in each folder of `pathList`.
// In each folder an executable file of exactly that name comes first, then a
// file named name + ".exe" in any letter case, which counts only when
// `winePath` is not empty. A name holding a separator names a file (relative
// to the home folder) and is not looked up on PATH.
EngineProgram locateEngine(const std::string& name, const std::string& homeFolder, const std::string& pathList,
                           const std::string& winePath);

// Converts a folder to the Windows form that wine maps to the same folder;
// `shortForm` asks for the blank-free short form. Returns "" when it cannot.
using WindowsFolderFn = std::function<std::string(const std::string& folder, bool shortForm)>;

// The arguments as a Windows engine under wine needs them: the values of
// "/p:" and "/pw:" in Windows form ("/pw:" in its short form); a value that
// cannot be converted, and every other argument, stays as it is.
std::vector<std::string> wineArguments(const std::vector<std::string>& arguments, const WindowsFolderFn& toWindows);

// Everything needed to start the engine for one command text.
struct EngineLaunch {
    bool found = false;
    std::string engineName;              // the first word of the command text
    std::string engineFile;              // the engine's file (the .exe under wine)
    std::string program;                 // what is executed (wine for a .exe)
    std::vector<std::string> arguments;  // exactly what the program receives
};

EngineLaunch planEngineLaunch(const std::string& commandText, const std::string& homeFolder,
                              const std::string& pathList, const std::string& winePath,
                              const WindowsFolderFn& toWindows);

}  // namespace runqlx
