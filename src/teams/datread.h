// Lean listing and reading of team files for the catalogue scan. A scan of
// thousands of files spends its time in system calls, so the listing does not
// stat each file and each file is opened once: its head (team list) or its
// whole text (statistics list) is read in one read sized to the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace runqlx {

// Names of the regular files in `folder` whose name ends in ".dat" in any
// letter case, in directory order (by name without regard to case, then
// bytewise). A missing folder gives none.
std::vector<std::string> listDatFileNames(const std::string& folder);

// The path of a listed file: folder + separator + name; an empty folder
// stands for the working folder, as in the listing.
std::string datFilePath(const std::string& folder, const std::string& name);

// What a batch read gives for one file.
struct FileBytes {
    std::string bytes;       // the head, or the whole file
    std::uint32_t size = 0;  // the file's size, cut to 32 bits (heads only)
    bool ok = false;         // false when the file could not be read
};

// Reads many files of one folder at once: the first `maxBytes` bytes of each
// (with its size), or each whole file when `maxBytes` is 0. The results are in
// the order of `names`. Opening and reading thousands of small files is mostly
// waiting on system calls, so the work is shared among a few threads; nothing
// but the returned vector is touched by them.
std::vector<FileBytes> readFiles(const std::string& folder, const std::vector<std::string>& names,
                                 std::size_t maxBytes);

}  // namespace runqlx
