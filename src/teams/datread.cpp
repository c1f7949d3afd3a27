#include "teams/datread.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/scopeexit.h"

namespace runqlx {

namespace {

// A typical team file is a few kilobytes: one read takes all of it.
constexpr std::size_t kFirstRead = 16 * 1024;

std::int64_t nanoseconds(const struct timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void takeStamp(const struct stat& st, FileBytes& out)
{
    out.size = static_cast<std::uint32_t>(st.st_size);
    out.stamp.known = true;
    out.stamp.size = static_cast<std::uint64_t>(st.st_size);
    out.stamp.modified = nanoseconds(st.st_mtim);
    out.stamp.changed = nanoseconds(st.st_ctim);
    out.stamp.shared = st.st_nlink > 1;
}

// Reads one file of the folder open as `dirFd` into `out`.
void readOne(int dirFd, const std::string& name, std::size_t maxBytes, bool stamp, FileBytes& out)
{
    if (maxBytes == kStampOnly) {
        struct stat st {};
        out.ok = ::fstatat(dirFd, name.c_str(), &st, 0) == 0;
        if (out.ok)
            takeStamp(st, out);
        else
            out.error = errno;
        return;
    }
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, 0) == 0)
            takeStamp(st, out);
        return;
    }
    // Closed however the read ends, a failed allocation included.
    const ScopeExit closer([fd] { ::close(fd); });
    struct stat st {};
    // A whole file needs its size for the buffer anyway.
    const bool sized = (stamp || maxBytes == 0) && ::fstat(fd, &st) == 0;
    if (sized)
        takeStamp(st, out);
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
    out.bytes.resize(ok ? have : 0);
    out.ok = ok;
}

}  // namespace

// What the stream's threads share; every field below the mutex is guarded by it.
struct FileStream::State {
    std::span<const std::string> names;
    std::size_t maxBytes;
    std::size_t window;
    std::size_t aheadBytes;
    bool stamp;
    int dirFd = -1;
    int dirError = 0;
    std::vector<std::thread> workers;

    std::mutex mutex;
    std::condition_variable roomCv;   // a worker waits for room in the window
    std::condition_variable readyCv;  // the reader waits for the next file
    std::vector<FileBytes> slots;     // file i in slot i % window
    std::vector<char> ready;          // slot holds a file read and not yet taken
    std::size_t claimed = 0;          // files handed out for reading
    std::size_t taken = 0;            // files taken by the reader
    std::size_t waitingBytes = 0;     // bytes of the files read and not yet taken
    std::size_t sleeping = 0;         // workers waiting for room
    bool stop = false;

    State(std::span<const std::string> n, std::size_t bytes, std::size_t w, std::size_t ahead, bool s)
        : names(n), maxBytes(bytes), window(w), aheadBytes(ahead), stamp(s)
    {
    }

    // The next file may be read now: it lies within the window and, unless it
    // is the very next one, within the bytes allowed ahead.
    bool canClaim() const
    {
        return claimed < names.size() && claimed - taken < window && (claimed == taken || waitingBytes < aheadBytes);
    }

    // Reads the file claimed as `i` into its slot (the lock is held on entry
    // and on return, not while reading).
    void readClaimed(std::size_t i, std::unique_lock<std::mutex>& lock)
    {
        lock.unlock();
        FileBytes& slot = slots[i % window];
        try {
            readOne(dirFd, names[i], maxBytes, stamp, slot);
        } catch (const std::bad_alloc&) {
            slot = FileBytes{};
            slot.error = ENOMEM;
        }
        lock.lock();
        ready[i % window] = 1;
        waitingBytes += slot.bytes.size();
        if (i == taken)
            readyCv.notify_one();
    }

    // A worker that found no room sleeps until half the window is free
    // again, so that it goes on with a run of files rather than being woken
    // for every file taken.
    bool roomForRun() const { return canClaim() && claimed - taken <= window / 2 && waitingBytes <= aheadBytes / 2; }

    void work()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stop && claimed < names.size()) {
            if (canClaim()) {
                readClaimed(claimed++, lock);
                continue;
            }
            ++sleeping;
            roomCv.wait(lock, [&] { return stop || claimed >= names.size() || roomForRun(); });
            --sleeping;
        }
    }
};

FileStream::FileStream(const std::string& folder, std::span<const std::string> names, std::size_t maxBytes,
                       std::size_t window, std::size_t aheadBytes, bool stamp)
    : state_(std::make_unique<State>(names, maxBytes,
                                     std::clamp<std::size_t>(window, 1, std::max<std::size_t>(names.size(), 1)),
                                     aheadBytes, stamp))
{
    State& s = *state_;
    s.dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.dirFd < 0) {
        s.dirError = errno;
        return;
    }
    s.slots.resize(s.window);
    s.ready.assign(s.window, 0);
    // A few threads keep the system calls of several files in flight; small
    // folders are not worth starting them for.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = names.size() < 256 ? 0 : std::min<std::size_t>(cores, 4) - 1;
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            s.workers.emplace_back([&s] { s.work(); });
        } catch (const std::system_error&) {
            break;  // the reader and the threads started so far read them all
        }
    }
}

FileStream::~FileStream()
{
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stop = true;
    }
    s.roomCv.notify_all();
    for (auto& t : s.workers)
        t.join();
    if (s.dirFd >= 0)
        ::close(s.dirFd);
}

bool FileStream::next(FileBytes& file)
{
    State& s = *state_;
    if (s.taken >= s.names.size())
        return false;
    if (s.dirFd < 0) {
        file = FileBytes{};
        file.error = s.dirError;
        ++s.taken;
        return true;
    }
    std::unique_lock<std::mutex> lock(s.mutex);
    const std::size_t at = s.taken % s.window;
    while (!s.ready[at]) {
        // Rather than wait, read the next file that is still unclaimed (the
        // one wanted, when no thread has it yet).
        if (s.canClaim())
            s.readClaimed(s.claimed++, lock);
        else
            s.readyCv.wait(lock);
    }
    file = std::move(s.slots[at]);
    s.slots[at] = FileBytes{};
    s.ready[at] = 0;
    s.waitingBytes -= file.bytes.size();
    ++s.taken;
    const bool wake = s.sleeping > 0 && s.roomForRun();
    lock.unlock();
    if (wake)
        s.roomCv.notify_all();
    return true;
}

std::vector<FileBytes> readFiles(const std::string& folder, std::span<const std::string> names, std::size_t maxBytes)
{
    std::vector<FileBytes> out;
    out.reserve(names.size());
    FileStream stream(folder, names, maxBytes, names.size(), SIZE_MAX);
    FileBytes file;
    while (stream.next(file))
        out.push_back(std::move(file));
    return out;
}

}  // namespace runqlx
