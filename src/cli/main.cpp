// runqlx-cli: the headless front door to the program's logic, for scripts.
#include <exception>
#include <iostream>

#include "cli/commands.h"
#include "cli/errorlines.h"
#include "common/atomicfile.h"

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
    if (args[0] == "--version") {
        std::cout << "runqlx-cli " RUNQLX_VERSION "\n";
        return kExitOk;
    }
    const std::string name = args[0];
    args.erase(args.begin());
    for (const auto& c : allCommands()) {
        if (c.name != name)
            continue;
        if (wantsHelp(args)) {
            printCommandHelp(std::cout, c);
            return kExitOk;
        }
        // Every line the command writes to standard error begins with it;
        // so does the notice of a settings file whose last write it completed.
        runqlx::cli::CommandErrorLines lines(std::cerr, name);
        std::ostream err(&lines);
        runqlx::setCompletedWriteNotice([&err](const std::string& text) { err << text << "\n"; });
        try {
            return c.run(args, std::cout, err);
        } catch (const std::exception& e) {
            // What escapes a command stopped it before its work was done: its
            // input could not be used (a schedule record cut short, ...), so
            // the output is not to be trusted as a result with some errors.
            err << e.what() << "\n";
            return kExitUsage;
        }
    }
    std::cerr << "runqlx-cli: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return kExitUsage;
}
