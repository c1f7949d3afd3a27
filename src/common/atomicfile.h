// Replacing a file at once: the new contents go into a hidden temporary file
// beside it, which is then renamed over it, so that a reader (or a crash)
// finds the old file or the new one, never a part of either; a file with
// hard links is written in place from a complete copy that outlives a crash.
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

// Why an existing `target` may not be replaced: EISDIR for a folder, our
// reasons of textfile.h for a named pipe, a socket or a device, EROFS on a read-only file
// system, EACCES for a file marked read-only (for every user, root too) or
// that this user may not write; 0 when it may be, or does not exist.
int replaceRefusal(const std::string& target);

// Writes all of `bytes`, going on after interruptions; false on a failure
// (errno tells why).
bool writeAll(int fd, std::string_view bytes);

// Why a replacement failed: the errno of the step that failed, and, when that
// step is more than writing (keeping an ACL, an extended attribute), what it
// could not do.
struct ReplaceError {
    int error = 0;     // 0: the file was replaced
    std::string what;  // "Its access control list cannot be kept", or ""
    explicit operator bool() const { return error != 0; }
    // The reason as the user reads it: the step and the system's reason, or the latter alone.
    std::string text() const;
};

// Replaces `target` (as writeTarget gives it) with what `write` puts into a
// temporary file beside it, made durable before the original is touched (a
// full disk fails there). The file keeps its owner, group, permissions, access
// control list and extended attributes; when one of them cannot be kept (a
// user who is not root writing a file of someone else's group, an attribute
// that only root may set), nothing is replaced and the reason says which. A
// new file is readable by all and writable by its owner.
// A file with more than one hard link is written in place, so that all its
// names see the new contents: room for them is reserved first (a full disk
// fails before a byte changes), the complete temporary file is renamed to
// inPlaceCopyPath and made durable, its bytes are copied over the original,
// which is made durable, and then it is removed. A write cut short in between
// is completed from that copy by the next read (completeInterruptedWrite).
// `beforeRename` runs once the temporary file is complete (a test hook).
// On failure `target` is as it was and no temporary file is left (except the
// copy that completes a write in place that failed part-way, as `what` says).
ReplaceError replaceFileAtomically(const std::string& target, const std::function<bool(int fd)>& write,
                                   const std::function<void()>& beforeRename = {});

// The complete copy of the new contents that a write in place keeps beside
// `target` (the file numbered `inode` in its file system) while it writes:
// "." + its name + ".new-" + inode, in its folder.
std::string inPlaceCopyPath(const std::string& target, unsigned long long inode);

// The complete copy that a write in place of the file `path` names (links
// followed) left beside it when it was cut short; "" when none waits. The
// file's own path goes to `target` (when given).
std::string interruptedWriteCopy(const std::string& path, std::string* target = nullptr);

// Completes a write in place of the file `path` names that was cut short (its
// writer killed, the machine stopped): the complete copy kept beside it is
// written over it and removed, and the user is told (see
// setCompletedWriteNotice). Waits for a writer still at work; costs one look
// at the folder when there is nothing to complete. Returns what was told, or "".
std::string completeInterruptedWrite(const std::string& path);

// Where the notices of completeInterruptedWrite go: standard error, unless the
// program says otherwise (the window shows them in a message box).
void setCompletedWriteNotice(std::function<void(const std::string&)> tell);

// Test hook: runs in a write in place once its first block is over the original.
std::function<void()>& inPlaceWriteHook();

// The same for bytes in memory and a path as the user names it (links
// followed), with the refusals above: "" on success, otherwise the system's reason ("Permission
// denied", "Is a directory", ...).
std::string replaceFileContents(const std::string& path, std::string_view bytes);
// The same, answering with what to tell the user when it fails ("Unable to
// write to PATH", and the reason on the next line), or "" when it worked.
std::string replaceFileTellingWhy(const std::string& path, std::string_view bytes);

}  // namespace runqlx
