// Profile-format store behind dizaze.ini and the season files. Each instance
// names one file; every call opens the file by path, does its one read or
// write, and releases it. Writes keep every byte they do not change (comments,
// blank lines, order, other sections, line-ending style) and replace the file
// atomically (temporary file in the same folder, then rename; see atomicfile.h
// for a file with hard links).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/profiletext.h"
#include "settings/settingsreader.h"

namespace runqlx {

// A refused write: what() is "Unable to write to " + path, and on the next
// line the cause when it is known (the system's reason).
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& path, const std::string& reason = {});
};

// Writes collected for one file, stored together by SettingsFile::writeMany
// with one read, one temporary file and one rename. The file's bytes afterwards
// are those that the same writes made one by one would leave.
class SettingsBatch {
public:
    using Write = ProfileKeyWrite;

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value);
    void writeFlag(const std::string& section, const std::string& key, bool value);

    const std::vector<Write>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }
    std::size_t size() const { return writes_.size(); }
    void clear() { writes_.clear(); }

private:
    std::vector<Write> writes_;
};

class SettingsFile {
public:
    static constexpr size_t kMaxValueLength = kMaxProfileValueLength;

    explicit SettingsFile(std::string path);

    const std::string& path() const { return path_; }

    // One key, read afresh from the file. Section and key names match without
    // regard to letter case; a value is the text after "=" with surrounding
    // blanks dropped and one pair of matching quotes (" or ') taken off, cut
    // to 2047 characters.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal, or hexadecimal after "0x"/"0X" (texts longer than two characters)
    // or "$"; anything else, an absent key or an empty value gives the default.
    std::int32_t readInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool readFlag(const std::string& section, const std::string& key, bool def) const;

    // Replace in place, or add at the end of the section, or add the section at
    // the end of the file; the first write creates the file. A value that
    // begins or ends with a blank, or is wrapped in a pair of quotes, is stored
    // in double quotes so that it reads back as written.
    // Throws SettingsNameError, before the file is touched, for what the format
    // cannot hold: a NUL byte or line break anywhere; an empty key; a key that
    // holds "=" or begins with ";", "#" or "["; a section that holds "]"; a
    // section or key that begins or ends with a blank.
    // Throws SettingsWriteError when the file or its folder cannot be written
    // (also for a symbolic link that loops or leads into a missing folder);
    // the file is then left as it was.
    void writeString(const std::string& section, const std::string& key, const std::string& value) const;
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value) const;
    void writeFlag(const std::string& section, const std::string& key, bool value) const;

    // All writes of the batch in one replacement of the file, with the same
    // refusals as writeString: one refused name or value refuses the whole
    // batch before anything is written. An empty batch leaves the file alone.
    void writeMany(const SettingsBatch& batch) const;

    // Test hook: runs after the temporary file is complete and before the rename.
    static std::function<void()>& beforeRenameHook();

private:
    void replaceFile(const std::vector<SettingsBatch::Write>& writes) const;

    std::string path_;
};

}  // namespace runqlx
