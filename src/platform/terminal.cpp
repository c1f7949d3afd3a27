#include "platform/terminal.h"

#include "common/paths.h"
#include "platform/enginelaunch.h"
#include "platform/texteditor.h"

namespace runqlx {

namespace {

struct KnownTerminal {
    const char* program;
    const char* runFlag;  // the word before the command ("" when the command follows at once)
};

// x-terminal-emulator (Debian's choice of the user's terminal) and the common
// terminals, with the word each puts before a command of several words.
const KnownTerminal kTerminals[] = {
    {"x-terminal-emulator", "-e"}, {"xterm", "-e"},         {"konsole", "-e"},    {"gnome-terminal", "--"},
    {"xfce4-terminal", "-x"},      {"mate-terminal", "-x"}, {"lxterminal", "-e"}, {"qterminal", "-e"},
    {"terminator", "-x"},          {"alacritty", "-e"},     {"kitty", ""},        {"foot", ""},
};

const char* runFlagFor(const std::string& program)
{
    const std::string name = fileNamePart(program);
    for (const auto& t : kTerminals)
        if (name == t.program)
            return t.runFlag;
    return "-e";
}

std::string locate(const std::string& program, const std::string& pathList)
{
    if (program.find(kPathSeparator) != std::string::npos)
        return isExecutableFile(program) ? program : std::string();
    return findExecutableOnPath(program, pathList);
}

}  // namespace

std::vector<std::string> terminalCommand(const std::vector<std::string>& command, const std::string& terminal,
                                         const std::string& pathList)
{
    std::vector<std::string> words;
    const std::vector<std::string> chosen = splitCommandWords(terminal);
    if (!chosen.empty() && !locate(chosen.front(), pathList).empty()) {
        words = chosen;
    } else {
        for (const auto& t : kTerminals)
            if (!findExecutableOnPath(t.program, pathList).empty()) {
                words = {t.program};
                break;
            }
    }
    if (words.empty() || command.empty())
        return {};
    if (const std::string flag = runFlagFor(words.front()); !flag.empty())
        words.push_back(flag);
    // The program's last words stay on screen until the user has read them.
    // The script is fixed text; the program and its arguments reach it as
    // separate words ("$@"), never as part of the script.
    words.insert(words.end(), {"/bin/sh", "-c",
                               "\"$@\"; printf '\\n[The program ended with status %d. Press Enter to close.]' "
                               "$?; read dummy",
                               "sh"});
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

}  // namespace runqlx
