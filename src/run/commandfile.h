// Command files: a complete engine command line kept in the home folder under
// a name of at most eight characters, as NAME.qlxb, NAME.bak and NAME, each
// line ended by CR LF.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace runqlx {

inline constexpr const char* kCommandFileTitle = "Load a command line file";
inline constexpr const char* kCommandFileFilter = "QLX command line file|*.qlxb";
inline constexpr const char* kCommandFileExtension = ".qlxb";

// A command file that could not be read or written; what() is the file
// system's message (path and reason), or what is wrong with its name.
class CommandFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: each line followed by CR LF.
std::string commandFileBytes(const std::vector<std::string>& lines);

// What the user is told when "Use Command File" has no name.
inline constexpr const char* kNamelessCommandFile =
    "The command file has no name.\nGive \"Use Command File\" a name of one to eight characters, or clear it.";

// Writes `commandText` as the one line of home/NAME.qlxb, home/NAME.bak and
// home/NAME, in that order, each replacing an existing file at once. An empty
// name is refused before anything is written; the writes stop at the first
// that fails (CommandFileError). Returns " /cmd:" + name.
std::string writeCommandFile(const std::string& homeFolder, const std::string& name, const std::string& commandText);

// The command name of a chosen file: its name without folder, cut to its
// length less five (the ".qlxb" extension, which is not checked), at most 8.
std::string commandNameForLoad(const std::string& chosenPath);

// The lines of a chosen command file. Throws CommandFileError when it cannot
// be read, or when its name gives no command name (five characters or fewer),
// which would give the engine " /cmd:" with nothing after it.
std::vector<std::string> readCommandFile(const std::string& chosenPath);

// Writes `lines` unchanged to home/NAME.bak, then home/NAME.qlxb (NAME from
// the chosen file's name). Returns NAME. Throws CommandFileError on the first
// failed write; nothing later is done.
std::string copyCommandLinesToHome(const std::string& homeFolder, const std::string& chosenPath,
                                   const std::vector<std::string>& lines);

// readCommandFile, then copyCommandLinesToHome.
std::string copyCommandFileToHome(const std::string& homeFolder, const std::string& chosenPath);

}  // namespace runqlx
