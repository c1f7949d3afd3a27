#include "platform/folderwatch.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace runqlx {

namespace {

// What the folder's watch is told: entries made, removed, renamed in or out,
// written (in place or closed after writing), or changed in their
// permissions or times; and the folder itself moved or removed.
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                                     IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose changes made elsewhere (another machine, a server) the
// system does not tell: network file systems, and FUSE, on which many are
// mounted (sshfs, the desktop's network places).
constexpr long kUnwatchedFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x564C,      // NCP
    0x73757245,  // Coda
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x01161970,  // GFS2
    0x7461636F,  // OCFS2
    0x0BD00BD0,  // Lustre
    0x47504653,  // GPFS
    0x65735546,  // FUSE
};

}  // namespace

FolderWatch::~FolderWatch()
{
    close();
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), watch_(std::exchange(other.watch_, -1)), folder_(std::move(other.folder_))
{
}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        watch_ = std::exchange(other.watch_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

bool FolderWatch::watchableFileSystem(const std::string& folder)
{
    struct statfs fs {};
    if (::statfs(folder.empty() ? "." : folder.c_str(), &fs) != 0)
        return false;
    const long type = static_cast<long>(fs.f_type);
    return std::find(std::begin(kUnwatchedFileSystems), std::end(kUnwatchedFileSystems), type) ==
           std::end(kUnwatchedFileSystems);
}

bool FolderWatch::watch(const std::string& folder)
{
    stop();
    if (!watchableFileSystem(folder))
        return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return false;
    // Beyond the system's limit of watches (or of instances) the folder
    // cannot be watched.
    watch_ = ::inotify_add_watch(fd_, folder.empty() ? "." : folder.c_str(), kWatchMask);
    if (watch_ < 0) {
        close();
        return false;
    }
    folder_ = folder;
    return true;
}

void FolderWatch::stop()
{
    close();
    folder_.clear();
}

void FolderWatch::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    watch_ = -1;
}

bool FolderWatch::read(std::vector<std::string>& names, bool& unknown)
{
    if (fd_ < 0)
        return false;
    bool any = false;
    bool gone = false;
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // nothing more told (EAGAIN)
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
            struct inotify_event e {};
            std::memcpy(&e, buffer + at, sizeof e);
            const char* name = buffer + at + sizeof e;
            at += static_cast<ssize_t>(sizeof e + e.len);
            any = true;
            if (e.mask & IN_Q_OVERFLOW)
                unknown = true;
            if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
                unknown = true;
                gone = true;
            }
            if (e.len == 0)
                continue;
            std::string entry(name, strnlen(name, e.len));
            const auto place = std::lower_bound(names.begin(), names.end(), entry);
            if (place == names.end() || *place != entry)
                names.insert(place, std::move(entry));
        }
    }
    // The folder moved or went: what is at its path now is not watched.
    if (gone)
        close();
    return any;
}

}  // namespace runqlx
