// Whole-file reading and writing of single-byte text, and splitting into lines.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

// The file's bytes, or nothing when it cannot be opened or read; `error`
// (when given) then receives the system's reason (errno).
std::optional<std::string> readFileBytes(const std::string& path, int* error = nullptr);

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

// The text of errno, as the file system reports it.
std::string systemErrorText(int err);

}  // namespace runqlx
