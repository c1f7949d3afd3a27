#include "run/commandfile.h"

#include <algorithm>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"

namespace runqlx {

namespace {

// Each copy replaces its file at once: a reader (the engine) finds the old
// contents or the new ones, never a part.
void writeOrThrow(const std::string& path, const std::string& bytes)
{
    const std::string reason = replaceFileContents(path, bytes);
    if (!reason.empty())
        throw CommandFileError(path + ": " + reason);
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
    // Without a name the copies would be ".qlxb", ".bak" and the home folder
    // itself, and the engine would get " /cmd:" with nothing after it.
    if (name.empty())
        throw CommandFileError(kNamelessCommandFile);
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

std::vector<std::string> readCommandFile(const std::string& chosenPath)
{
    if (commandNameForLoad(chosenPath).empty())
        throw CommandFileError("The command file " + chosenPath +
                               " gives no command name.\nName it NAME.qlxb, with one to eight characters before "
                               "\".qlxb\", and load it again.");
    return splitLines(readOrThrow(chosenPath));
}

std::string copyCommandFileToHome(const std::string& homeFolder, const std::string& chosenPath)
{
    return copyCommandLinesToHome(homeFolder, chosenPath, readCommandFile(chosenPath));
}

std::string copyCommandLinesToHome(const std::string& homeFolder, const std::string& chosenPath,
                                   const std::vector<std::string>& lines)
{
    const std::string bytes = commandFileBytes(lines);
    const std::string name = commandNameForLoad(chosenPath);
    writeOrThrow(joinPath(homeFolder, name + ".bak"), bytes);
    writeOrThrow(joinPath(homeFolder, name + kCommandFileExtension), bytes);
    return name;
}

}  // namespace runqlx
