#include "common/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>

#include "common/paths.h"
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
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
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

namespace {

// Copies the complete temporary file into `target` in place: every hard
// link of the target sees the new contents (a rename would split them off).
int copyInto(const std::string& tmp, const std::string& target)
{
    const int in = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out, std::string_view(buf, static_cast<std::size_t>(n)))) {
            error = errno ? errno : EIO;
            break;
        }
    }
    if (!error && ::fsync(out) != 0)
        error = errno;
    ::close(out);
    ::close(in);
    return error;
}

}  // namespace

int replaceFileAtomically(const std::string& target, const std::function<bool(int fd)>& write,
                          const std::function<void()>& beforeRename)
{
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // A hidden temporary file beside the target, so that the rename stays on one file system.
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder, target);
    const std::string tmpl =
        joinPath(folder, temporaryPrefix(target) + std::to_string(static_cast<long>(::getpid())) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    const std::string tmp(name.data());
    int error = 0;
    errno = 0;
    if (!write(fd))
        error = errno ? errno : EIO;
    // The file keeps its owner, group and permissions (root writing a user's
    // file leaves it the user's). Where they cannot be kept, nothing is
    // replaced: the reason is the system's. A new file gets the usual ones.
    if (!error && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0)
        error = errno;
    if (!error && ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && beforeRename)
        beforeRename();
    if (!error && exists && st.st_nlink > 1) {
        // Hard-linked: written in place from the complete copy, so that all
        // its names keep one file.
        error = copyInto(tmp, target);
        ::unlink(tmp.c_str());
        return error;
    }
    if (!error && ::rename(tmp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(tmp.c_str());
    return error;
}

std::string replaceFileContents(const std::string& path, std::string_view bytes)
{
    std::string target;
    errno = 0;
    if (!writeTarget(path, target))
        return systemErrorText(errno ? errno : ENOENT);
    int error = replaceRefusal(target);
    if (!error)
        error = replaceFileAtomically(target, [bytes](int fd) { return writeAll(fd, bytes); });
    return error ? systemErrorText(error) : std::string();
}

std::string replaceFileTellingWhy(const std::string& path, std::string_view bytes)
{
    const std::string reason = replaceFileContents(path, bytes);
    return reason.empty() ? reason : "Unable to write to " + path + "\n" + reason;
}

}  // namespace runqlx
