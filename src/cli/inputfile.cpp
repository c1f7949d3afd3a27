// runqlx-cli: reading the files and folders a command is given, with the system's
// reason when that fails, so that a script is told why instead of seeing an empty result.

#include <cerrno>

#include "cli/commands.h"
#include "common/paths.h"
#include "common/textfile.h"

namespace runqlx::cli {

InputFile readInputFile(const std::string& path)
{
    InputFile in;
    int error = 0;
    // readFileBytes reports the system error number through the pointer when it gives nothing.
    in.bytes = readFileBytes(path, &error);
    if (!in.bytes) {
        // Only ENOENT counts as missing; a permission error or a folder keeps missing false but
        // still gets its reason text.
        in.missing = error == ENOENT;
        in.reason = systemErrorText(error);
    }
    return in;
}

std::optional<SettingsReader> readSettingsFile(const std::string& command, const std::string& path, std::ostream& err)
{
    int error = 0;
    std::optional<SettingsReader> read = SettingsReader::tryRead(path, &error);
    if (!read)
        err << command << ": cannot read " << path << ": " << systemErrorText(error) << "\n";
    return read;
}

int readHomeArgument(const std::string& command, const std::vector<std::string>& args, std::ostream& err,
                     std::string& home)
{
    // The working folder is the home unless --home names another; a repeated --home keeps the last
    // one.
    home = runqlx::currentDirectory();
    // Only "--home DIR" is accepted; any other argument, or --home as the last argument, ends the
    // command with kExitUsage.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size()) {
            home = args[++i];
        } else if (args[i] == "--home") {
            err << command << ": --home needs a folder after it\n";
            return kExitUsage;
        } else {
            err << command << ": unexpected argument '" << args[i] << "'\n";
            return kExitUsage;
        }
    }
    // A path that exists but is not a folder is told apart from one that does not exist at all.
    if (runqlx::fileExists(home) && !runqlx::directoryExists(home)) {
        err << command << ": not a folder: " << home << "\n";
        return kExitUsage;
    }
    if (!runqlx::directoryExists(home)) {
        err << command << ": no such folder: " << home << "\n";
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace runqlx::cli
