#include "run/commandfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/paths.h"
#include "common/textfile.h"

namespace runqlx {

namespace {

void writeOrThrow(const std::string& path, const std::string& bytes)
{
    const std::string error = writeFileBytes(path, bytes);
    if (!error.empty())
        throw CommandFileError(error);
}

// The whole file, or the file system's reason why not.
std::string readOrThrow(const std::string& path)
{
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        throw CommandFileError(path + ": " + systemErrorText(errno));
    std::string out;
    char buf[8192];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const int err = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (err != 0)
        throw CommandFileError(path + ": " + systemErrorText(err));
    return out;
}

}  // namespace

std::string commandFileBytes(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string writeCommandFile(const std::string& homeFolder, const std::string& name, const std::string& commandText)
{
    const std::string bytes = commandFileBytes({commandText});
    writeOrThrow(joinPath(homeFolder, name + kCommandFileExtension), bytes);
    writeOrThrow(joinPath(homeFolder, name + ".bak"), bytes);
    writeOrThrow(joinPath(homeFolder, name), bytes);
    return " /cmd:" + name;
}

std::string commandNameForLoad(const std::string& chosenPath)
{
    const std::string file = fileNamePart(chosenPath);
    if (file.size() <= 5)
        return {};
    const size_t keep = std::min<size_t>(file.size() - 5, 8);
    return file.substr(0, keep);
}

std::string copyCommandFileToHome(const std::string& homeFolder, const std::string& chosenPath)
{
    const std::string bytes = commandFileBytes(splitLines(readOrThrow(chosenPath)));
    const std::string name = commandNameForLoad(chosenPath);
    writeOrThrow(joinPath(homeFolder, name + ".bak"), bytes);
    writeOrThrow(joinPath(homeFolder, name + kCommandFileExtension), bytes);
    return name;
}

}  // namespace runqlx
