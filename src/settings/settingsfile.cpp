/*
 * Reads single keys from a settings file and applies one write or a batch of writes as a single
 * replacement of the file. Each read goes through readProfileValueFromFile. Every write goes
 * through replaceFile, which checks all writes, reads the current bytes, builds a WritePlan over
 * them and hands its pieces to replaceFileAtomically. SettingsBatch only collects writes; nothing
 * reaches the file until writeMany.
 */
#include "settings/settingsfile.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "common/atomicfile.h"
#include "common/textfile.h"
#include "settings/profiletextinternal.h"

namespace runqlx {

// The message always starts with the path; a reason, when given, follows on its own line.
SettingsWriteError::SettingsWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to write to " + path + (reason.empty() ? std::string() : "\n" + reason))
{
}

using profile::checkWrite;
using profile::WritePlan;

namespace {

// Writes the plan's pieces, gathering small ones so that a batch does not
// cost a system call per changed line.
bool writePlan(int fd, const WritePlan& plan)
{
    constexpr std::size_t kGather = 64 * 1024;
    std::string buffer;
    bool ok = true;
    // Once a write fails, ok stays false and every later piece is ignored.
    plan.forEachPiece([&](std::string_view piece) {
        if (!ok)
            return;
        if (buffer.size() + piece.size() <= kGather) {
            buffer += piece;
            return;
        }
        // A piece that does not fit flushes the buffer first; a piece of 64 KiB or more is then
        // written on its own instead of being copied.
        ok = writeAll(fd, buffer);
        buffer.clear();
        if (ok && piece.size() >= kGather)
            ok = writeAll(fd, piece);
        else
            buffer += piece;
    });
    // Flushes what is still gathered once every piece has been seen.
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
    // One hook shared by all SettingsFile objects and handed to replaceFileAtomically on every
    // replacement.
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
    // Any integer other than zero reads as true; the default goes in as 1 or 0, so an absent key
    // gives def.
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
    // All writes are checked first, so one bad write refuses the whole batch before the file is
    // looked at.
    for (const auto& w : writes)
        checkWrite(w, path_);
    // An empty batch neither reads nor creates the file.
    if (writes.empty())
        return;

    std::string target;
    // Cleared so that a writeTarget failure that sets no code is reported as ENOENT rather than a
    // stale one.
    errno = 0;
    if (!writeTarget(path_, target))
        throw SettingsWriteError(path_, systemErrorText(errno ? errno : ENOENT));
    if (const int refusal = replaceRefusal(target))
        throw SettingsWriteError(path_, systemErrorText(refusal));
    // The rest of the file must be kept: a file that cannot be read is not
    // written; a missing one is made. A write in place that was cut short is
    // completed by the read, so that its rest is what it was meant to be.
    int error = 0;
    std::optional<std::string> read = readFileBytes(target, &error);
    if (!read && error != ENOENT)
        throw SettingsWriteError(path_, "It cannot be read: " + systemErrorText(error ? error : EIO));
    // A missing file is taken as empty text, so the plan starts from no bytes.
    const std::string old = read ? std::move(*read) : std::string();
    // The plan keeps views into old, which must outlive it; both live until replaceFileAtomically
    // returns.
    const WritePlan plan(old, writes);

    // The plan's bytes go to the descriptor replaceFileAtomically supplies; a failure it returns
    // becomes a SettingsWriteError carrying its text.
    if (const ReplaceError failed = replaceFileAtomically(
            target, [&plan](int fd) { return writePlan(fd, plan); }, beforeRenameHook()))
        throw SettingsWriteError(path_, failed.text());
}

}  // namespace runqlx
