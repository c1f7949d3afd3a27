// Command files from outside: any bytes split into lines and written back with
// CR LF give the same lines again; a chosen file with those bytes, copied to
// the home folder, gives NAME.qlxb and NAME.bak holding exactly those lines;
// and a chosen file name always gives a command name of at most eight
// characters without a folder in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
#include "run/commandfile.h"
#include "scratchfolder.h"

namespace {

// A home folder and a folder for the chosen file (the copy writes real
// files for every input).
struct Folders {
    ScratchFolder root{"commandfile"};
    std::string home = runqlx::joinPath(root.path, "home");
    std::string chosen = runqlx::joinPath(root.path, "chosen");
    Folders()
    {
        std::filesystem::create_directory(home);
        std::filesystem::create_directory(chosen);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = runqlx::splitLines(bytes);
    const std::string written = runqlx::commandFileBytes(lines);
    if (runqlx::splitLines(written) != lines)
        std::abort();
    std::size_t length = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        length += line.size() + 2;
    }
    if (written.size() != length)
        std::abort();

    // Any bytes as the chosen path: a name of the file's own characters.
    const std::string name = runqlx::commandNameForLoad(bytes);
    if (name.size() > 8 || name.find('/') != std::string::npos ||
        runqlx::fileNamePart(bytes).compare(0, name.size(), name) != 0)
        std::abort();

    // The bytes as the chosen file's content, copied to the home folder.
    static const Folders folders;
    const std::string chosen = runqlx::joinPath(folders.chosen, "season.qlxb");
    if (!runqlx::writeFileBytes(chosen, bytes).empty())
        std::abort();
    if (runqlx::copyCommandFileToHome(folders.home, chosen) != "season")
        std::abort();
    for (const char* copy : {"season.qlxb", "season.bak"})
        if (runqlx::readFileBytes(runqlx::joinPath(folders.home, copy)) != written)
            std::abort();
    return 0;
}
