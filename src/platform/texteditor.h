// Which program edits a text file on this desktop, and with which words it is
// started: the user's own choice ($RUNQLX_EDITOR, then $VISUAL unless it names
// an editor that needs a terminal) first, then the desktop's default
// application for plain text (the freedesktop.org "mimeapps.list" rules and
// the application's desktop entry), then a well-known graphical editor found
// on PATH. No shell is involved: the file's path is one word of the command,
// whatever blanks or shell characters it holds.
#pragma once
#include <string>
#include <vector>

namespace runqlx {

// The environment the lookup reads (the XDG folders, the desktop's name, PATH
// and $VISUAL), so that tests can give their own.
struct DesktopEnvironment {
    std::string editor;          // $RUNQLX_EDITOR
    std::string visual;          // $VISUAL
    std::string configHome;      // $XDG_CONFIG_HOME, or $HOME/.config
    std::string configDirs;      // $XDG_CONFIG_DIRS, or /etc/xdg
    std::string dataHome;        // $XDG_DATA_HOME, or $HOME/.local/share
    std::string dataDirs;        // $XDG_DATA_DIRS, or /usr/local/share:/usr/share
    std::string currentDesktop;  // $XDG_CURRENT_DESKTOP (colon-separated names)
    std::string path;            // $PATH
};

DesktopEnvironment desktopEnvironmentFromProcess();

// Splits a command text such as $VISUAL into words as a shell would split it
// (blanks separate, single and double quotes group, a backslash escapes),
// without any expansion.
std::vector<std::string> splitCommandWords(const std::string& text);

// The path of the desktop entry that is the default application for
// `mimeType` ("" when there is none): the first installed entry named under
// [Default Applications] in the mimeapps.list files, in their order of
// precedence (the desktop-specific file before the general one, the user's
// configuration before the system's, then the data folders, then the old
// defaults.list).
std::string defaultApplicationEntry(const std::string& mimeType, const DesktopEnvironment& env);

// The words of a desktop entry's Exec line for opening `file` ("" for none):
// the entry's quoting and escapes resolved, the file field codes (%f %F %u
// %U) replaced by the path as one word, other field codes dropped, the path
// appended when the line has no field code for it. Empty when the entry has
// no Exec line, is hidden, or runs in a terminal (it needs one to be seen).
std::vector<std::string> desktopEntryCommand(const std::string& entryPath, const std::string& file);

// True for the editors that only run inside a terminal (vi, nano, ...): a
// $VISUAL naming one is passed over, since the program has no terminal to
// show it in.
bool isTerminalEditor(const std::string& program);

// The graphical editors tried when nothing else names one, in this order.
const std::vector<std::string>& fallbackTextEditors();

// The command that opens `file` ("" for the editor alone) in the user's text
// editor; empty when no editor can be found. The first word is the program
// (a name looked up on PATH, or a path). A choice of the user's that is not
// installed is passed over; `passedOver` (when given) then says which.
std::vector<std::string> textEditorCommand(const std::string& file, const DesktopEnvironment& env,
                                           std::string* passedOver = nullptr);

// What the user is told when no text editor can be found.
std::string noTextEditorMessage();

}  // namespace runqlx
