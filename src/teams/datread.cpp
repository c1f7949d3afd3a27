#include "teams/datread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/dirlist.h"
#include "common/paths.h"

namespace runqlx {

namespace {

// A typical team file is a few kilobytes: one read takes all of it.
constexpr std::size_t kFirstRead = 16 * 1024;

}  // namespace


namespace {

// Reads one file of the folder open as `dirFd` into `out`.
void readOne(int dirFd, const std::string& name, std::size_t maxBytes, FileBytes& out)
{
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno;
        struct stat st {};
        out.size = ::fstatat(dirFd, name.c_str(), &st, 0) == 0 ? static_cast<std::uint32_t>(st.st_size) : 0;
        return;
    }
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    out.size = sized ? static_cast<std::uint32_t>(st.st_size) : 0;
    // A whole file is read into room for its size and one byte more, so that
    // the short read that proves its end needs no second buffer.
    std::size_t want = maxBytes;
    if (maxBytes == 0)
        want = sized ? static_cast<std::size_t>(st.st_size) + 1 : kFirstRead;
    out.bytes.resize(want);
    std::size_t have = 0;
    bool ok = true;
    for (;;) {
        const std::size_t room = out.bytes.size() - have;
        if (room == 0) {
            if (maxBytes > 0)
                break;
            out.bytes.resize(out.bytes.size() * 2);
            continue;
        }
        const ssize_t n = ::read(fd, out.bytes.data() + have, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            out.error = errno;
            break;
        }
        have += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < room)
            break;  // the end of the file
    }
    ::close(fd);
    out.bytes.resize(ok ? have : 0);
    out.ok = ok;
}

}  // namespace

std::vector<FileBytes> readFiles(const std::string& folder, const std::vector<std::string>& names,
                                 std::size_t maxBytes)
{
    std::vector<FileBytes> out(names.size());
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        for (FileBytes& f : out)
            f.error = errno;
        return out;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++)
            readOne(dirFd, names[i], maxBytes, out[i]);
    };
    // A few threads keep the system calls of several files in flight; small
    // folders are not worth starting them for.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = names.size() < 256 ? 0 : std::min<std::size_t>(cores, 4) - 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (auto& t : threads)
        t.join();
    ::close(dirFd);
    return out;
}

}  // namespace runqlx
