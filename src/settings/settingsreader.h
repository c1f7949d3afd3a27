// Reading a profile file a block at a time: the indexed reader of a whole
// read operation, and the read of one key that follows the same lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

// A profile file read once for a whole read operation (the start-up read, an
// options or season load): the file is opened, read and released at
// construction, and indexed in the same pass, so that every key is then
// answered without going over the file again. A large file is read a block
// at a time, and a block is kept only when a section or key line lies in it,
// so comment lines and other text cost only their scan, however long. A
// missing file reads as empty, so every key gives its default.
// A settings file that exists but cannot be read: what() is "Unable to read "
// + path, and the system's reason on the next line. Nothing is written to
// such a file: what it holds is not known.
class SettingsReadError : public std::runtime_error {
public:
    SettingsReadError(const std::string& path, const std::string& reason);
};

class SettingsReader {
public:
    // Throws SettingsReadError when the file exists but cannot be read: it is
    // never taken as empty settings.
    explicit SettingsReader(const std::string& path);
    // The same, or nothing when the file exists but cannot be read (`error`,
    // when given, then holds the system's reason; ENOENT for a missing file,
    // which reads as empty).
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
};

// One key read afresh from the file at `path` by the same rules, stopping once
// it is found or its section has ended: true and the value when the key is
// present; false when it is absent or the file is missing or cannot be read.
bool readProfileValueFromFile(const std::string& path, const std::string& section, const std::string& key,
                              std::string& value);

}  // namespace runqlx
