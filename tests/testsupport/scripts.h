// Small shell scripts standing in for programs in process tests, and waiting
// for what a program started without waiting leaves behind.
#pragma once
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/textfile.h"

namespace runqlx {

// Writes an executable "#!/bin/sh" script with `body`.
inline void writeScript(const std::string& path, const std::string& body)
{
    writeFileBytes(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// The file's text once it ends in a line break (a few seconds at most);
// "<none>" when it does not come.
inline std::string waitForFile(const std::string& path)
{
    for (int i = 0; i < 200; ++i) {
        if (auto bytes = readFileBytes(path); bytes && !bytes->empty() && bytes->back() == '\n')
            return *bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return "<none>";
}

}  // namespace runqlx
