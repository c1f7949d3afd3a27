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
            return kExitUsage;
        }
    }
    if (!runqlx::directoryExists(home)) {
        err << command << ": no such folder: " << home << "\n";
        return kExitUsage;
    }
    return kExitOk;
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
    out << "\n" << runqlx::cli::kExitStatusHelp << "\nrunqlx-cli COMMAND --help describes one command.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace runqlx::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(std::cout);
        return kExitOk;
    }
    const std::string name = args[0];
    args.erase(args.begin());
    for (const auto& c : allCommands()) {
        if (c.name != name)
            continue;
        if (wantsHelp(args)) {
            std::cout << "Usage: runqlx-cli " << c.usage << "\n" << c.help << "\n" << kExitStatusHelp;
            return kExitOk;
        }
        try {
            return c.run(args, std::cout, std::cerr);
        } catch (const std::exception& e) {
            // What escapes a command stopped it before its work was done: its
            // input could not be used (a schedule record cut short, ...), so
            // the output is not to be trusted as a result with some errors.
            std::cerr << e.what() << "\n";
            return kExitUsage;
        }
    }
    std::cerr << "runqlx-cli: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return kExitUsage;
}
