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

}  // namespace runqlx::cli
