// The profile (.ini) text format on its own, without files: a key looked up
// in a text, the bytes a batch of writes leaves in a text, and the integer
// rules of a value. Section and key names match without regard to ASCII
// letter case; a write keeps every byte it does not change.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace runqlx {

// The longest value read: a longer one is cut to this many characters.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// A write whose section, key or value this format cannot hold so that it reads
// back the same (a line break, a "]" in a section, a "=" in a key, ...). It is
// refused before the file is touched; what() names the section or key, the
// file and the reason, e.g.
//   Cannot store key "a=b" in section "Team" of /x/dizaze.ini: a key name cannot hold "=".
class SettingsNameError : public std::invalid_argument {
public:
    explicit SettingsNameError(const std::string& message);
};

// One key's new value, as a batch of writes holds it.
struct ProfileKeyWrite {
    std::string section;
    std::string key;
    std::string value;
};

// The integer rules on their own, for values read elsewhere.
std::int32_t parseProfileInteger(const std::string& text, std::int32_t def);

// Pure text transformation used by writeString: the file's new bytes. Throws
// SettingsNameError (without a file name) for what writeString refuses.
std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& value);
// The same for a batch: the bytes that its writes made one by one would give.
std::string applyProfileWrites(const std::string& bytes, const std::vector<ProfileKeyWrite>& writes);
// Pure lookup used by readString: true and the value when the key is present.
bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value);

}  // namespace runqlx
