// Whole-file reading and writing of single-byte text, and splitting into lines.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

// Reasons of our own, beside the system's errno values, for a name that is
// not a file to read: opening a named pipe waits for a writer that may never
// come, and a device may never end. systemErrorText tells them.
inline constexpr int kErrorNamedPipe = 0x10001;
inline constexpr int kErrorDevice = 0x10002;
inline constexpr int kErrorSocket = 0x10003;

// Opens a file, or a folder (whose first read then fails with EISDIR), for
// reading. Anything else is refused without waiting, with one of the reasons
// above. Returns the descriptor, or -1 with the reason in `error` (when given).
int openForReading(const std::string& path, int* error = nullptr);

// The file's bytes, or nothing when it cannot be opened or read; `error`
// (when given) then receives the reason (errno, or one of ours above). A
// write in place of the file that was cut short is completed first
// (completeInterruptedWrite in atomicfile.h).
std::optional<std::string> readFileBytes(const std::string& path, int* error = nullptr);
// The same without completing anything: the bytes as they stand, for a look
// that must change nothing.
std::optional<std::string> readFileAsItStands(const std::string& path, int* error = nullptr);

// The first `count` bytes of the file (fewer when it is shorter), or "" when
// it cannot be read: enough to tell a file's kind by its header.
std::string readFileHead(const std::string& path, std::size_t count);

// Splits at CR LF, CR or LF; a final line without terminator counts as a line,
// an empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text);
// The same without copying: views into `text`.
std::vector<std::string_view> splitLineViews(std::string_view text);
// The same into `lines`, which keeps its storage from one text to the next.
void splitLineViews(std::string_view text, std::vector<std::string_view>& lines);

// The words between blanks (spaces, tabs); a run of blanks separates once,
// every other character is kept as it is.
std::vector<std::string> splitAtBlanks(std::string_view text);

// The items between `separator`s, empty ones left out ("a::b:" gives a, b).
std::vector<std::string> splitNonEmpty(std::string_view text, char separator);

// Replaces the file's contents (creating it), directly, without a temporary file.
// Returns the system's error text on failure, "" on success.
std::string writeFileBytes(const std::string& path, std::string_view bytes);

// The text of errno, as the file system reports it (or of one of our reasons above).
std::string systemErrorText(int err);

}  // namespace runqlx
