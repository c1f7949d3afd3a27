// runqlx-cli: each subsystem contributes its commands through one function.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/settingsfile.h"

namespace runqlx::cli {

// Exit statuses, the same for every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInputErrors = 1;  // the command ran, but some input had errors (told on standard error)
inline constexpr int kExitUsage = 2;        // wrong usage, or a missing or unreadable input

// The exit statuses as the top-level --help and each command's --help state them.
inline constexpr const char* kExitStatusHelp =
    "Exit status: 0 when all went well; 1 when the command ran but some input had errors\n"
    "(reported on standard error); 2 for wrong usage, or a missing or unreadable input.\n"
    "Every line written to standard error begins with \"runqlx-cli COMMAND:\". A named pipe\n"
    "or a device given as an input file is refused (exit 2) rather than waited on.\n";

struct Command {
    std::string name;
    std::string usage;  // one line: "teams DIR [--csv]"
    std::string help;   // what --help prints after the usage line
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

std::vector<Command> settingsCommands();
std::vector<Command> teamsCommands();
std::vector<Command> playersCommands();
std::vector<Command> runCommands();
std::vector<Command> scheduleCommands();

// Every command, in the order --help lists them. The texts of --help are the
// manual page's too (man/makemanpage.cpp): each is written once, here.
std::vector<Command> allCommands();
inline constexpr const char* kCliSummary = "The Run QLX front end's logic without its window, for scripts.";
// What "runqlx-cli --help" prints.
void printUsage(std::ostream& out);
// What "runqlx-cli COMMAND --help" prints.
void printCommandHelp(std::ostream& out, const Command& command);

// True when args hold "--help" or "-h".
bool wantsHelp(const std::vector<std::string>& args);

// Reads "[--home DIR]" (the default is the working folder) into `home`.
// Returns 0, or kExitUsage after telling `err` what is wrong.
int readHomeArgument(const std::string& command, const std::vector<std::string>& args, std::ostream& err,
                     std::string& home);

// A whole input file read at once. On failure `bytes` is empty and `reason`
// holds the system's text of the error ("No such file or directory",
// "Permission denied", "Is a directory", ...).
struct InputFile {
    std::optional<std::string> bytes;
    bool missing = false;  // nothing of that name
    std::string reason;
};
InputFile readInputFile(const std::string& path);

// Reads DIR/dizaze.ini once for the whole command: one that exists but cannot
// be read is told to `err` and gives nothing (the command exits kExitUsage).
// A missing file is no error: every option then takes its default, as the
// program starts.
std::optional<SettingsReader> readSettingsFile(const std::string& command, const std::string& path, std::ostream& err);

}  // namespace runqlx::cli
