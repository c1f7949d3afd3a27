// Profile-format store behind dizaze.ini and the season files. Each instance
// names one file; every call opens the file by path, does its one read or
// write, and releases it. Writes keep every byte they do not change (comments,
// blank lines, order, other sections, line-ending style) and replace the file
// atomically (temporary file in the same folder, then rename).
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace runqlx {

// A refused write: what() is "Unable to write to " + path.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& path);
};

// A profile file read once for a whole read operation (the start-up read, an
// options or season load): the file is opened, read and released at
// construction, and every key is then looked up in what was read. A missing
// file reads as empty, so every key gives its default.
class SettingsReader {
public:
    explicit SettingsReader(const std::string& path);

    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    std::int32_t readInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool readFlag(const std::string& section, const std::string& key, bool def) const;

private:
    std::string bytes_;
};

class SettingsFile {
public:
    static constexpr size_t kMaxValueLength = 2047;

    explicit SettingsFile(std::string path);

    const std::string& path() const { return path_; }

    // One key, read afresh from the file. Section and key names match without
    // regard to letter case; a value is the text after "=" with surrounding
    // blanks dropped, cut to 2047 characters.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal, or hexadecimal after "0x"/"0X" (texts longer than two characters)
    // or "$"; anything else, an absent key or an empty value gives the default.
    std::int32_t readInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool readFlag(const std::string& section, const std::string& key, bool def) const;

    // Replace in place, or add at the end of the section, or add the section at
    // the end of the file; the first write creates the file. Line breaks inside
    // the value are written as blanks, so a value can never add lines of its own.
    // Throws SettingsWriteError when the file or its folder cannot be written.
    void writeString(const std::string& section, const std::string& key, const std::string& value) const;
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value) const;
    void writeFlag(const std::string& section, const std::string& key, bool value) const;

    // Test hook: runs after the temporary file is complete and before the rename.
    static std::function<void()>& beforeRenameHook();

private:
    std::string path_;
};

// The integer rules on their own, for values read elsewhere.
std::int32_t parseProfileInteger(const std::string& text, std::int32_t def);

// Pure text transformation used by writeString: the file's new bytes.
std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& value);
// Pure lookup used by readString: true and the value when the key is present.
bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value);

}  // namespace runqlx
