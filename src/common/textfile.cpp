#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/atomicfile.h"
#include "common/scopeexit.h"

namespace runqlx {

namespace {

// Why a file of this kind is not read (0 for a file or a folder).
int refusalOfKind(mode_t mode)
{
    if (S_ISREG(mode) || S_ISDIR(mode))
        return 0;
    if (S_ISFIFO(mode))
        return kErrorNamedPipe;
    if (S_ISSOCK(mode))
        return kErrorSocket;
    return kErrorDevice;
}

}  // namespace

int openForReading(const std::string& path, int* error)
{
    auto fail = [error](int why) {
        if (error)
            *error = why;
        return -1;
    };
    // Told by its kind before it is opened: opening some devices does
    // something (a tape rewinds).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        if (const int refusal = refusalOfKind(st.st_mode))
            return fail(refusal);
    // Without waiting, should the name have become a named pipe meanwhile;
    // its kind is then told from what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    const int why = ::fstat(fd, &st) != 0 ? errno : refusalOfKind(st.st_mode);
    if (why != 0) {
        ::close(fd);
        return fail(why);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string readFileHead(const std::string& path, std::size_t count)
{
    std::string head;
    const int fd = openForReading(path);
    if (fd < 0)
        return head;
    const ScopeExit closer([fd] { ::close(fd); });
    head.resize(count);
    std::size_t have = 0;
    while (have < count) {
        const ssize_t n = ::read(fd, head.data() + have, count - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    head.resize(have);
    return head;
}

std::optional<std::string> readFileBytes(const std::string& path, int* error)
{
    // A file of ours whose write in place was cut short is whole again first.
    completeInterruptedWrite(path);
    return readFileAsItStands(path, error);
}

std::optional<std::string> readFileAsItStands(const std::string& path, int* error)
{
    const int fd = openForReading(path, error);
    if (fd < 0)
        return std::nullopt;
    const ScopeExit closer([fd] { ::close(fd); });
    // Read into room for the file's size and one byte more, so that a large
    // file is neither grown nor copied on the way, and the short read that
    // proves its end needs no more room. A folder opens for reading; its first
    // read fails (EISDIR).
    struct stat st {};
    std::string out;
    out.resize(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    std::size_t have = 0;
    for (;;) {
        if (have == out.size())
            out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = errno;
            return std::nullopt;
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    return out;
}

std::vector<std::string> splitAtBlanks(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> splitNonEmpty(std::string_view text, char separator)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    const std::vector<std::string_view> views = splitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> splitLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    splitLineViews(text, lines);
    return lines;
}

void splitLineViews(std::string_view text, std::vector<std::string_view>& lines)
{
    lines.clear();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The next CR and the next LF are found with memchr and kept until passed.
    auto next = [end](const char* from, char c) {
        const void* p = std::memchr(from, c, static_cast<size_t>(end - from));
        return p ? static_cast<const char*>(p) : end;
    };
    const char* start = begin;
    const char* cr = next(start, '\r');
    const char* lf = next(start, '\n');
    while (start < end) {
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
        const char* stop = cr < lf ? cr : lf;
        if (stop == end) {
            lines.emplace_back(start, static_cast<size_t>(end - start));
            break;
        }
        lines.emplace_back(start, static_cast<size_t>(stop - start));
        start = stop + 1;
        if (*stop == '\r' && start < end && *start == '\n')
            ++start;
    }
}

std::string systemErrorText(int err)
{
    switch (err) {
    case kErrorNamedPipe:
        return "Is a named pipe, not a file";
    case kErrorDevice:
        return "Is a device, not a file";
    case kErrorSocket:
        return "Is a socket, not a file";
    default:
        return std::strerror(err);
    }
}

std::string writeFileBytes(const std::string& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return path + ": " + systemErrorText(errno);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed)
        return path + ": " + systemErrorText(ok ? errno : err);
    return {};
}

}  // namespace runqlx
