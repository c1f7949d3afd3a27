// runqlx-cli: reading the files a command is given, with the system's reason
// when that fails, so that a script is told why instead of seeing an empty result.
#include <dirent.h>

#include <cerrno>
#include <cstdio>

#include "cli/commands.h"
#include "common/textfile.h"

namespace runqlx::cli {

InputFile readInputFile(const std::string& path)
{
    InputFile in;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        in.missing = errno == ENOENT;
        in.reason = systemErrorText(errno);
        return in;
    }
    std::string bytes;
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    // A folder opens for reading; its first read fails (EISDIR).
    const bool failed = std::ferror(f) != 0;
    const int readError = errno;
    std::fclose(f);
    if (failed) {
        in.reason = systemErrorText(readError != 0 ? readError : EIO);
        return in;
    }
    in.bytes = std::move(bytes);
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

int checkSettingsFile(const std::string& command, const std::string& path, std::ostream& err)
{
    const InputFile in = readInputFile(path);
    if (in.bytes || in.missing)
        return kExitOk;
    err << command << ": cannot read " << path << ": " << in.reason << "\n";
    return kExitUsage;
}

}  // namespace runqlx::cli
