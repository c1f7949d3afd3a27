// runqlx-cli: reading the files a command is given, with the system's reason
// when that fails, so that a script is told why instead of seeing an empty result.
#include <dirent.h>

#include <cerrno>

#include "cli/commands.h"
#include "common/textfile.h"

namespace runqlx::cli {

InputFile readInputFile(const std::string& path)
{
    InputFile in;
    int error = 0;
    in.bytes = readFileBytes(path, &error);
    if (!in.bytes) {
        in.missing = error == ENOENT;
        in.reason = systemErrorText(error);
    }
    return in;
}

std::string folderReadProblem(const std::string& folder)
{
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr)
        return systemErrorText(errno);
    ::closedir(d);
    return "";
}

std::optional<SettingsReader> readSettingsFile(const std::string& command, const std::string& path, std::ostream& err)
{
    int error = 0;
    std::optional<SettingsReader> read = SettingsReader::tryRead(path, &error);
    if (!read)
        err << command << ": cannot read " << path << ": " << systemErrorText(error) << "\n";
    return read;
}

}  // namespace runqlx::cli
