// Replacing a file at once: the new contents go into a hidden temporary file
// beside it, which is then renamed over it, so that a reader (or a crash)
// finds the old file or the new one, never a part of either.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace runqlx {

// The file a write to `path` replaces: `path` itself, or, for a symbolic link,
// the file at the end of its chain of links, so that the rename replaces that
// file and every link stays. A chain that ends at a missing file whose folder
// exists gives that file (the write creates it). False for a chain that loops
// or ends in a missing folder, which no write can mend.
bool writeTarget(const std::string& path, std::string& target);

// Why an existing `target` may not be replaced: EISDIR for a folder, EINVAL
// for anything else that is not a plain file, EACCES for a file marked
// read-only (for every user, root too) or that this user may not write; 0
// when it may be, or does not exist.
int replaceRefusal(const std::string& target);

// Writes all of `bytes`, going on after interruptions; false on a failure
// (errno tells why).
bool writeAll(int fd, std::string_view bytes);

// Replaces `target` (as writeTarget gives it) with what `write` puts into a
// temporary file beside it, made durable before the rename. The file keeps its
// owner, group and permissions (when they cannot be kept, as when a user who
// is not root writes a file of someone else's group, nothing is replaced);
// a new one is readable by all and writable by its owner. A file with more
// than one hard link is written in place from the complete temporary copy,
// so that all its names see the new contents.
// `beforeRename` runs once the temporary file is complete (a test hook).
// Returns 0, or the errno of the step that failed; `target` is then as it was
// and no temporary file is left.
int replaceFileAtomically(const std::string& target, const std::function<bool(int fd)>& write,
                          const std::function<void()>& beforeRename = {});

// The same for bytes in memory and a path as the user names it (links
// followed), with the refusals above: "" on success, otherwise the system's reason ("Permission
// denied", "Is a directory", ...).
std::string replaceFileContents(const std::string& path, std::string_view bytes);
// The same, answering with what to tell the user when it fails ("Unable to
// write to PATH", and the reason on the next line), or "" when it worked.
std::string replaceFileTellingWhy(const std::string& path, std::string_view bytes);

}  // namespace runqlx
