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
// system's message (path and reason).
class CommandFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: each line followed by CR LF.
std::string commandFileBytes(const std::vector<std::string>& lines);

// Writes `commandText` as the one line of home/NAME.qlxb, home/NAME.bak and
// home/NAME, in that order, each replacing an existing file. Stops at the
// first failed write (CommandFileError). Returns " /cmd:" + name.
std::string writeCommandFile(const std::string& homeFolder, const std::string& name, const std::string& commandText);

// The command name of a chosen file: its name without folder, cut to its
// length less five (the ".qlxb" extension, which is not checked), at most 8.
std::string commandNameForLoad(const std::string& chosenPath);

// Reads the chosen file's lines and writes them unchanged to home/NAME.bak,
// then home/NAME.qlxb. Returns NAME. Throws CommandFileError on the first
// failed read or write; nothing later is done.
std::string copyCommandFileToHome(const std::string& homeFolder, const std::string& chosenPath);

}  // namespace runqlx
