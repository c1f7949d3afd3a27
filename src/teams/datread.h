// Lean reading of team files for the catalogue scan. A scan of thousands of
// files spends its time in system calls, so each file is opened once: its head
// (team list) or its whole text (statistics list) is read in one read sized to
// the file. The files are listed by listFilesWithExtension (common/dirlist.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace runqlx {

// What a batch read gives for one file.
struct FileBytes {
    std::string bytes;       // the head, or the whole file
    std::uint32_t size = 0;  // the file's size, cut to 32 bits (heads only)
    bool ok = false;         // false when the file could not be read
    int error = 0;           // then the system's reason (errno)
};

// Reads many files of one folder at once: the first `maxBytes` bytes of each
// (with its size), or each whole file when `maxBytes` is 0. The results are in
// the order of `names`. Opening and reading thousands of small files is mostly
// waiting on system calls, so the work is shared among a few threads; nothing
// but the returned vector is touched by them.
std::vector<FileBytes> readFiles(const std::string& folder, const std::vector<std::string>& names,
                                 std::size_t maxBytes);

}  // namespace runqlx
