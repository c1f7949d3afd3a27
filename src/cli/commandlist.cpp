// The command table of runqlx-cli and its help texts.
#include "cli/commands.h"

namespace runqlx::cli {

// Looks at every argument, not only the first, so "players DIR --help" asks for help too, and so
// would a folder literally named "-h".
bool wantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "--help" || a == "-h")
            return true;
    return false;
}

std::vector<Command> allCommands()
{
    std::vector<Command> all;
    // The order of these parts is the order in which --help lists the commands.
    for (auto part : {settingsCommands(), teamsCommands(), runCommands(), scheduleCommands()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void printUsage(std::ostream& out)
{
    // The general usage lists each command's one-line usage under the summary, then the exit
    // statuses shared by every command.
    out << "Usage: runqlx-cli COMMAND [ARGS...]\n" << kCliSummary << "\n\nCommands:\n";
    for (const auto& c : allCommands())
        out << "  " << c.usage << "\n";
    out << "\n"
        << kExitStatusHelp
        << "\nrunqlx-cli COMMAND --help describes one command; runqlx-cli --version prints the version.\n";
}

void printCommandHelp(std::ostream& out, const Command& command)
{
    // kExitStatusHelp already ends in a line feed, so none is added after it.
    out << "Usage: runqlx-cli " << command.usage << "\n" << command.help << "\n" << kExitStatusHelp;
}

}  // namespace runqlx::cli
