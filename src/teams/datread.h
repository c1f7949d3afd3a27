// Lean reading of team files for the catalogue scan. A scan of thousands of
// files spends its time in system calls, so each file is opened once: its head
// (team list) or its whole text (statistics list) is read in one read sized to
// the file. The files are listed by listFilesWithExtension (common/dirlist.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runqlx {

// What the file system tells of a file when it is read: enough to see later
// whether it is still the file that was read (its size, when its text last
// changed, when anything of it last changed).
struct FileStamp {
    bool known = false;  // false when the file could not even be looked at
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // modification time, in nanoseconds
    std::int64_t changed = 0;   // status change time, in nanoseconds
    bool shared = false;        // it has other names (hard links), by which it can be written elsewhere
    bool operator==(const FileStamp&) const = default;
};

// What a read gives for one file.
struct FileBytes {
    std::string bytes;       // the head, or the whole file
    std::uint32_t size = 0;  // the file's size, cut to 32 bits
    bool ok = false;         // false when the file could not be read
    int error = 0;           // then the system's reason (errno)
    FileStamp stamp;         // the file as it was read
};

// Asks a FileStream for each file's stamp alone: the file is looked at, not
// opened or read (`ok` tells whether it could be looked at).
inline constexpr std::size_t kStampOnly = static_cast<std::size_t>(-1);

// How many files a FileStream reads ahead of its reader: enough to keep a
// few threads busy, few enough that a league of any size holds only these
// files' bytes at a time.
inline constexpr std::size_t kReadWindow = 256;
// The reading ahead also stops once the files read and not yet taken hold
// this many bytes, so that a folder of large files stays within bounds too.
inline constexpr std::size_t kReadAheadBytes = 8u << 20;

// Reads the files of one folder one after the other in the order of `names`:
// the first `maxBytes` bytes of each, each whole file when `maxBytes` is 0,
// or only each file's stamp with kStampOnly. Files read are stamped (and
// their size told) unless `stamp` is false, which saves asking for a head
// that is only looked at. Opening and reading thousands of small files is mostly
// waiting on system calls, so for a large folder a few threads read ahead
// while the caller works on the files already read, never more than `window`
// files beyond the last one taken and, once the files waiting hold
// `aheadBytes`, none beyond the next; the caller lends a hand when the next
// file is not ready yet. `names` must outlive the stream.
class FileStream {
public:
    FileStream(const std::string& folder, std::span<const std::string> names, std::size_t maxBytes,
               std::size_t window = kReadWindow, std::size_t aheadBytes = kReadAheadBytes, bool stamp = true);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // The next file, in the order of the names; false after the last.
    bool next(FileBytes& file);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// All the files at once, in the order of `names` (as FileStream reads them).
std::vector<FileBytes> readFiles(const std::string& folder, std::span<const std::string> names, std::size_t maxBytes);

}  // namespace runqlx
