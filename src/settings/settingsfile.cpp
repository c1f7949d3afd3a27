#include "settings/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "settings/profiletextinternal.h"

namespace runqlx {

SettingsWriteError::SettingsWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to write to " + path + (reason.empty() ? std::string() : "\n" + reason))
{
}

SettingsReadError::SettingsReadError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to read " + path + "\n" + reason)
{
}

SettingsNameError::SettingsNameError(const std::string& message) : std::invalid_argument(message) {}

using profile::checkWrite;
using profile::WritePlan;

namespace {

// The whole file, read into a string sized by fstat, so that a large file is
// neither copied nor grown on the way; nothing when it cannot be opened or
// read.
std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    bool ok = true;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {  // the file shrank meanwhile
            out.resize(done);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Whatever follows: a file that grew meanwhile, or one whose size fstat
    // does not tell.
    char more[65536];
    while (ok) {
        const ssize_t n = ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(more, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return out;
}

// Writes the plan's pieces, gathering small ones so that a batch does not
// cost a system call per changed line.
bool writePlan(int fd, const WritePlan& plan)
{
    constexpr std::size_t kGather = 64 * 1024;
    std::string buffer;
    bool ok = true;
    plan.forEachPiece([&](std::string_view piece) {
        if (!ok)
            return;
        if (buffer.size() + piece.size() <= kGather) {
            buffer += piece;
            return;
        }
        ok = writeAll(fd, buffer);
        buffer.clear();
        if (ok && piece.size() >= kGather)
            ok = writeAll(fd, piece);
        else
            buffer += piece;
    });
    return ok && writeAll(fd, buffer);
}

}  // namespace

// ---------------------------------------------------------------------------

void SettingsBatch::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writes_.push_back(Write{section, key, value});
}

void SettingsBatch::writeInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void SettingsBatch::writeFlag(const std::string& section, const std::string& key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

std::function<void()>& SettingsFile::beforeRenameHook()
{
    static std::function<void()> hook;
    return hook;
}

std::string SettingsFile::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::string value;
    return readProfileValueFromFile(path_, section, key, value) ? value : def;
}

std::int32_t SettingsFile::readInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    return parseProfileInteger(readString(section, key, std::string()), def);
}

bool SettingsFile::readFlag(const std::string& section, const std::string& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void SettingsFile::writeString(const std::string& section, const std::string& key, const std::string& value) const
{
    replaceFile({SettingsBatch::Write{section, key, value}});
}

void SettingsFile::writeInteger(const std::string& section, const std::string& key, std::int32_t value) const
{
    writeString(section, key, std::to_string(value));
}

void SettingsFile::writeFlag(const std::string& section, const std::string& key, bool value) const
{
    writeString(section, key, value ? "1" : "0");
}

void SettingsFile::writeMany(const SettingsBatch& batch) const
{
    replaceFile(batch.writes());
}

void SettingsFile::replaceFile(const std::vector<SettingsBatch::Write>& writes) const
{
    for (const auto& w : writes)
        checkWrite(w, path_);
    if (writes.empty())
        return;

    std::string target;
    errno = 0;
    if (!writeTarget(path_, target))
        throw SettingsWriteError(path_, systemErrorText(errno ? errno : ENOENT));
    if (const int refusal = replaceRefusal(target))
        throw SettingsWriteError(path_, systemErrorText(refusal));
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;

    std::string old;
    if (exists) {
        errno = 0;
        auto bytes = readWholeFile(target);
        // The rest of the file must be kept: a file that cannot be read is not written.
        if (!bytes)
            throw SettingsWriteError(path_, "It cannot be read: " + systemErrorText(errno ? errno : EIO));
        old = std::move(*bytes);
    }
    const WritePlan plan(old, writes);

    if (const int error = replaceFileAtomically(
            target, [&plan](int fd) { return writePlan(fd, plan); }, beforeRenameHook()))
        throw SettingsWriteError(path_, systemErrorText(error));
}

}  // namespace runqlx
