// Command files from outside: any bytes split into lines and written back with
// CR LF give the same lines again, and a chosen file name always gives a
// command name of at most eight characters without a folder in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/textfile.h"
#include "run/commandfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = runqlx::splitLines(bytes);
    if (runqlx::splitLines(runqlx::commandFileBytes(lines)) != lines)
        std::abort();
    const std::string name = runqlx::commandNameForLoad(bytes);
    if (name.size() > 8 || name.find('/') != std::string::npos)
        std::abort();
    return 0;
}
