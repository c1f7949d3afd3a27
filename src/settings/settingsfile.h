// Profile-format store behind dizaze.ini and the season files. Each instance
// names one file; every call opens the file by path, does its one read or
// write, and releases it. Writes keep every byte they do not change (comments,
// blank lines, order, other sections, line-ending style) and replace the file
// atomically (temporary file in the same folder, then rename).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runqlx {

// A refused write: what() is "Unable to write to " + path, and on the next
// line the cause when it is known (the system's reason).
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& path, const std::string& reason = {});
};

// A settings file that exists but cannot be read: what() is "Unable to read "
// + path, and the system's reason on the next line. Nothing is written to
// such a file: what it holds is not known.
class SettingsReadError : public std::runtime_error {
public:
    SettingsReadError(const std::string& path, const std::string& reason);
};

// A write whose section, key or value this format cannot hold so that it reads
// back the same (a line break, a "]" in a section, a "=" in a key, ...). It is
// refused before the file is touched; what() names the section or key, the
// file and the reason, e.g.
//   Cannot store key "a=b" in section "Team" of /x/dizaze.ini: a key name cannot hold "=".
class SettingsNameError : public std::invalid_argument {
public:
    explicit SettingsNameError(const std::string& message);
};

// A profile file read once for a whole read operation (the start-up read, an
// options or season load): the file is opened, read and released at
// construction, and indexed in the same pass, so that every key is then
// answered without going over the file again. A large file is read a block
// at a time, and a block is kept only when a section or key line lies in it,
// so comment lines and other text cost only their scan, however long. A
// missing file reads as empty, so every key gives its default.
class SettingsReader {
public:
    explicit SettingsReader(const std::string& path);
    // The same, or nothing when the file exists but cannot be read (`error`,
    // when given, then holds the system's reason).
    static std::optional<SettingsReader> tryRead(const std::string& path, int* error = nullptr);
    // The same over a file's bytes read elsewhere (kept as they are).
    static SettingsReader fromBytes(std::string bytes);
    // The same over bytes taken `blockSize` at a time, as a file is read.
    static SettingsReader fromBlocks(std::string_view bytes, std::size_t blockSize);

    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    std::int32_t readInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool readFlag(const std::string& section, const std::string& key, bool def) const;
    // True when the file has a section of that name (in any letter case).
    bool hasSection(const std::string& section) const;
    // The system's reason when the file exists but could not be read ("" when
    // it was read, or is missing); it then reads as empty.
    const std::string& readProblem() const { return readProblem_; }

private:
    // The first section of each name, in an open-addressing table of their
    // positions in sections_ (plus one; 0 is free), and the key lines of those
    // sections in file order, their positions grouped into buckets by the hash
    // of section and key (file order within a bucket, so that the first key
    // of a name is found first). Names and values lie in kept_: a small file
    // whole, of a larger one its blocks that hold them and the lines gathered
    // across blocks. Names are compared without regard to ASCII case.
    struct Section {
        std::size_t namePos;
        std::uint32_t nameLength;
        std::uint32_t hash;
    };
    struct Key {
        std::size_t namePos;
        std::uint32_t valueOffset;  // from the name to the value as readValue reads it
        std::uint32_t hash;
        std::uint32_t section;
        std::uint16_t nameLength;
        std::uint16_t valueLength;
    };
    struct Index;

    SettingsReader();
    std::optional<std::uint32_t> findSection(std::string_view section) const;
    void groupKeys();
    std::string_view sectionName(const Section& s) const;
    const Key* findKey(std::string_view section, std::string_view key) const;

    std::string kept_;
    std::vector<Section> sections_;
    std::vector<std::uint32_t> sectionTable_;
    std::vector<Key> keys_;
    std::vector<std::uint32_t> keyOrder_;    // positions in keys_, by bucket
    std::vector<std::uint32_t> keyBuckets_;  // bucket b is keyOrder_[keyBuckets_[b], keyBuckets_[b + 1])
    unsigned keyBucketShift_ = 32;
    std::string readProblem_;
};

// Writes collected for one file, stored together by SettingsFile::writeMany
// with one read, one temporary file and one rename. The file's bytes afterwards
// are those that the same writes made one by one would leave.
class SettingsBatch {
public:
    struct Write {
        std::string section;
        std::string key;
        std::string value;
    };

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
    static constexpr size_t kMaxValueLength = 2047;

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

// The integer rules on their own, for values read elsewhere.
std::int32_t parseProfileInteger(const std::string& text, std::int32_t def);

// Pure text transformation used by writeString: the file's new bytes. Throws
// SettingsNameError (without a file name) for what writeString refuses.
std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& value);
// The same for a batch: the bytes that its writes made one by one would give.
std::string applyProfileWrites(const std::string& bytes, const std::vector<SettingsBatch::Write>& writes);
// Pure lookup used by readString: true and the value when the key is present.
bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value);

}  // namespace runqlx
