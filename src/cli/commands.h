// runqlx-cli: each subsystem contributes its commands through one function.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace runqlx::cli {

struct Command {
    std::string name;
    std::string usage;    // one line: "teams DIR [--csv]"
    std::string help;     // what --help prints after the usage line
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

std::vector<Command> settingsCommands();
std::vector<Command> teamsCommands();
std::vector<Command> runCommands();
std::vector<Command> scheduleCommands();

// True when args hold "--help" or "-h".
bool wantsHelp(const std::vector<std::string>& args);

// Reads "[--home DIR]" (the default is the working folder) into `home`.
// Returns 0, or the exit code after telling `err` what is wrong.
int readHomeArgument(const std::string& command, const std::vector<std::string>& args, std::ostream& err,
                     std::string& home);

}  // namespace runqlx::cli
