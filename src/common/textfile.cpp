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

#include "common/scopeexit.h"

namespace runqlx {

std::string readFileHead(const std::string& path, std::size_t count)
{
    std::string head;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        head.resize(count);
        head.resize(std::fread(head.data(), 1, count, f));
        std::fclose(f);
    }
    return head;
}

std::optional<std::string> readFileBytes(const std::string& path, int* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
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
    return std::strerror(err);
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
