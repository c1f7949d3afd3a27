// runqlx-cli: the headless front door to the program's logic, for scripts.
#include <exception>
#include <iostream>

#include "cli/commands.h"
#include "common/paths.h"

namespace runqlx::cli {

bool wantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "--help" || a == "-h")
            return true;
    return false;
}

int readHomeArgument(const std::string& command, const std::vector<std::string>& args, std::ostream& err,
                     std::string& home)
{
    home = runqlx::currentDirectory();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size()) {
            home = args[++i];
        } else {
            err << command << ": unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (!runqlx::directoryExists(home)) {
        err << command << ": no such folder: " << home << "\n";
        return 1;
    }
    return 0;
}

}  // namespace runqlx::cli

namespace {

std::vector<runqlx::cli::Command> allCommands()
{
    using namespace runqlx::cli;
    std::vector<Command> all;
    for (auto part : {settingsCommands(), teamsCommands(), runCommands(), scheduleCommands()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void printUsage(std::ostream& out)
{
    out << "Usage: runqlx-cli COMMAND [ARGS...]\n"
           "The Run QLX front end's logic without its window, for scripts.\n\nCommands:\n";
    for (const auto& c : allCommands())
        out << "  " << c.usage << "\n";
    out << "\nrunqlx-cli COMMAND --help describes one command.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(std::cout);
        return args.empty() ? 2 : 0;
    }
    const std::string name = args[0];
    args.erase(args.begin());
    for (const auto& c : allCommands()) {
        if (c.name != name)
            continue;
        if (runqlx::cli::wantsHelp(args)) {
            std::cout << "Usage: runqlx-cli " << c.usage << "\n" << c.help;
            return 0;
        }
        try {
            return c.run(args, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "runqlx-cli: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return 2;
}
