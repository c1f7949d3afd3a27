#include "common/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/fileattributes.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "common/textfile.h"

namespace runqlx {

namespace {

std::string folderOf(const std::string& path)
{
    const std::string parent = folderPart(path);
    if (!parent.empty())
        return parent;
    return std::string(1, !path.empty() && path[0] == kPathSeparator ? kPathSeparator : '.');
}

// Temporary files are named "." + name + "." + the writer's PID + "." + six
// characters of mkstemp, beside the file they replace. One left behind by a
// writer that was killed is removed by the next write; one whose writer still
// runs is never touched.
std::string temporaryPrefix(const std::string& target)
{
    // Built by appending: GCC 12 at -O3 warns falsely about "." + name + ".".
    std::string prefix(1, '.');
    prefix += fileNamePart(target);
    prefix += '.';
    return prefix;
}

bool isStaleTemporary(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    const std::string_view rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 9 || rest.size() - dot - 1 != 6)
        return false;
    long pid = 0;
    for (std::size_t i = 0; i < dot; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    for (std::size_t i = dot + 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    if (pid <= 0 || pid == static_cast<long>(::getpid()))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

void removeStaleTemporaries(const std::string& folder, const std::string& target)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = temporaryPrefix(target);
    while (const dirent* e = ::readdir(dir)) {
        if (!isStaleTemporary(e->d_name, prefix))
            continue;
        const std::string stale = joinPath(folder, e->d_name);
        struct stat st {};
        if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            (void)::unlink(stale.c_str());
    }
    ::closedir(dir);
}

}  // namespace

bool writeTarget(const std::string& path, std::string& target)
{
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            struct stat folder {};
            if (::stat(folderOf(current).c_str(), &folder) != 0)
                return false;
            if (!S_ISDIR(folder.st_mode)) {
                errno = ENOTDIR;
                return false;
            }
            target = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return false;
        link.resize(static_cast<std::size_t>(n));
        current = link[0] == kPathSeparator ? link : joinPath(folderOf(current), link);
    }
    errno = ELOOP;
    return false;
}

int replaceRefusal(const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (S_ISFIFO(st.st_mode))
        return kErrorNamedPipe;
    if (S_ISSOCK(st.st_mode))
        return kErrorSocket;
    if (!S_ISREG(st.st_mode))
        return kErrorDevice;
    // The system's reason first: a read-only file system is told as such.
    if (::access(target.c_str(), W_OK) != 0)
        return errno;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return 0;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string ReplaceError::text() const
{
    const std::string reason = systemErrorText(error);
    return what.empty() ? reason : what + ": " + reason;
}

std::function<void()>& inPlaceWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

std::string inPlaceCopyPath(const std::string& target, unsigned long long inode)
{
    std::string name = temporaryPrefix(target);
    name += "new-";
    name += std::to_string(inode);
    return joinPath(folderOf(target), name);
}

namespace {

std::function<void(const std::string&)>& completedWriteNotice()
{
    static std::function<void(const std::string&)> tell = [](const std::string& text) {
        std::fputs((text + "\n").c_str(), stderr);
    };
    return tell;
}

// A rename or a removal in the folder made durable (best effort: some file
// systems cannot sync a folder).
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

void lockWholly(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// Room for `size` bytes in the file open as `fd`, its contents and length
// unchanged: a full disk is told here, before anything is written over it.
// A file system that cannot reserve room is written to all the same.
int reserveRoom(int fd, off_t size)
{
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    return 0;
}

// Writes the whole of the file open as `from` over the file open as `to`,
// from its start, then cuts `to` to that length and makes it durable. Every
// name of `to` sees the new contents.
int overwriteInPlace(int from, int to, const std::function<void()>& afterFirstBlock = {})
{
    struct stat st {};
    if (::fstat(from, &st) != 0)
        return errno;
    if (const int error = reserveRoom(to, st.st_size))
        return error;
    std::vector<char> buf(1 << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buf.data(), buf.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buf.data() + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return w < 0 ? errno : EIO;
            done += w;
        }
        if (at == 0 && afterFirstBlock)
            afterFirstBlock();
        at += n;
    }
    if (::ftruncate(to, at) != 0)
        return errno;
    return ::fsync(to) != 0 ? errno : 0;
}

// The write in place of a hard-linked `target` from the complete temporary
// file `tmp`. Others wait on the target's lock until the copy beside it is
// gone, so that a read completes only a write whose writer is gone.
ReplaceError writeInPlace(const std::string& target, ino_t inode, const std::string& tmp)
{
    const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    const int in = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    const ScopeExit closer([out, in] {
        if (out >= 0)
            ::close(out);
        if (in >= 0)
            ::close(in);
    });
    if (out < 0 || in < 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return {error, {}};
    }
    lockWholly(out);
    struct stat st {};
    int error = ::fstat(in, &st) != 0 ? errno : reserveRoom(out, st.st_size);
    const std::string copy = inPlaceCopyPath(target, inode);
    if (!error && ::rename(tmp.c_str(), copy.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(tmp.c_str());
        return {error, {}};
    }
    syncFolder(folderOf(target));
    if (const int failed = overwriteInPlace(in, out, inPlaceWriteHook()))
        return {failed, "It was written only in part; the next read completes it from " + copy};
    ::unlink(copy.c_str());
    syncFolder(folderOf(target));
    return {};
}

}  // namespace

ReplaceError replaceFileAtomically(const std::string& target, const std::function<bool(int fd)>& write,
                                   const std::function<void()>& beforeRename)
{
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // Every name of a hard-linked file must see the new contents.
    const bool inPlace = exists && st.st_nlink > 1;
    // A hidden temporary file beside the target, so that the rename stays on one file system.
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder, target);
    const std::string tmpl =
        joinPath(folder, temporaryPrefix(target) + std::to_string(static_cast<long>(::getpid())) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {errno, {}};
    const std::string tmp(name.data());
    ReplaceError error;
    errno = 0;
    if (!write(fd))
        error.error = errno ? errno : EIO;
    // The file keeps its owner, group, permissions, ACL and extended
    // attributes (root writing a user's file leaves it the user's). Where
    // they cannot be kept, nothing is replaced: the reason is the system's.
    // A new file gets the usual ones. A copy for a write in place gets the
    // owner and permissions too, as it holds the same text.
    if (!error && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0)
        error.error = errno;
    if (!error && exists && !inPlace) {
        std::string what;
        if (const int failed = carryAttributes(target, fd, what))
            error = {failed, "Its " + what + " cannot be kept"};
    }
    if (!error && ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644) != 0)
        error.error = errno;
    if (!error && ::fsync(fd) != 0)
        error.error = errno;
    if (::close(fd) != 0 && !error)
        error.error = errno;
    if (!error && beforeRename)
        beforeRename();
    if (!error && inPlace)
        return writeInPlace(target, st.st_ino, tmp);
    if (!error && ::rename(tmp.c_str(), target.c_str()) != 0)
        error.error = errno;
    if (error) {
        ::unlink(tmp.c_str());
        return error;
    }
    // A copy left by a write in place that was cut short before the file
    // lost its other names is older than what was just written.
    if (exists)
        (void)::unlink(inPlaceCopyPath(target, st.st_ino).c_str());
    return error;
}

void setCompletedWriteNotice(std::function<void(const std::string&)> tell)
{
    completedWriteNotice() = std::move(tell);
}

std::string interruptedWriteCopy(const std::string& path, std::string* target)
{
    // Two looks for a file named as it is (the common case, read often):
    // the file, and the copy that would lie beside it.
    std::string file = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode) && (!writeTarget(path, file) || ::stat(file.c_str(), &st) != 0))
        return {};
    if (!S_ISREG(st.st_mode))
        return {};
    std::string copy = inPlaceCopyPath(file, st.st_ino);
    struct stat kept {};
    if (::lstat(copy.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode))
        return {};
    if (target)
        *target = std::move(file);
    return copy;
}

std::string completeInterruptedWrite(const std::string& path)
{
    std::string target;
    const std::string copy = interruptedWriteCopy(path, &target);
    if (copy.empty())
        return {};
    struct stat kept {};
    const std::string first = "The last write of " + path + " was cut short.\n";
    std::string notice;
    const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        notice = first + "It cannot be completed from " + copy + ": " + systemErrorText(errno);
    } else {
        const ScopeExit closer([out] { ::close(out); });
        // A writer at work holds the lock until its copy is gone.
        lockWholly(out);
        if (::lstat(copy.c_str(), &kept) != 0)
            return {};
        const int in = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        const int error = in < 0 ? errno : overwriteInPlace(in, out);
        if (in >= 0)
            ::close(in);
        if (error) {
            notice = first + "It cannot be completed from " + copy + ": " + systemErrorText(error);
        } else {
            ::unlink(copy.c_str());
            syncFolder(folderOf(target));
            notice = first + "It has been completed from the copy of its new contents that was kept beside it.";
        }
    }
    if (completedWriteNotice())
        completedWriteNotice()(notice);
    return notice;
}

std::string replaceFileContents(const std::string& path, std::string_view bytes)
{
    std::string target;
    errno = 0;
    if (!writeTarget(path, target))
        return systemErrorText(errno ? errno : ENOENT);
    if (const int refusal = replaceRefusal(target))
        return systemErrorText(refusal);
    const ReplaceError error = replaceFileAtomically(target, [bytes](int fd) { return writeAll(fd, bytes); });
    return error ? error.text() : std::string();
}

std::string replaceFileTellingWhy(const std::string& path, std::string_view bytes)
{
    const std::string reason = replaceFileContents(path, bytes);
    return reason.empty() ? reason : "Unable to write to " + path + "\n" + reason;
}

}  // namespace runqlx
