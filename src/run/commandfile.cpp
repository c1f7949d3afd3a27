#include "run/commandfile.h"

#include <algorithm>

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
    int error = 0;
    auto bytes = readFileBytes(path, &error);
    if (!bytes)
        throw CommandFileError(path + ": " + systemErrorText(error));
    return std::move(*bytes);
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
