// The profile text format's own pieces, shared by the text functions, the
// indexed reader and the file's writer: how lines are found and what they
// hold, how a value reads, the hash of a name that does not see letter case,
// and the plan that applies a batch of writes to a text. For the settings
// units only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/asciicase.h"
#include "settings/profiletext.h"

namespace runqlx::profile {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string_view trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// ---------------------------------------------------------------------------
// Lines and what they hold. The reader, the index and the writer all see a
// file through these two, so that a write always finds what a read would.

// One physical line: its text is [begin, end), its terminator (CR LF, CR, LF
// or none at the end of the file) is [end, after).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t after = 0;
};

// Walks the lines of a text without copying them. The next CR and the next LF
// are each found with memchr and kept until passed, so a file is gone over
// about once however its lines end.
class LineScanner {
public:
    explicit LineScanner(std::string_view bytes) : b_(bytes), cr_(find('\r', 0)), lf_(find('\n', 0)) {}

    bool next(Line& l)
    {
        if (pos_ >= b_.size())
            return false;
        if (cr_ < pos_)
            cr_ = find('\r', pos_);
        if (lf_ < pos_)
            lf_ = find('\n', pos_);
        l.begin = pos_;
        l.end = cr_ < lf_ ? cr_ : lf_;
        if (l.end >= b_.size())
            l.end = l.after = b_.size();
        else if (b_[l.end] == '\r' && l.end + 1 < b_.size() && b_[l.end + 1] == '\n')
            l.after = l.end + 2;
        else
            l.after = l.end + 1;
        pos_ = l.after;
        return true;
    }

    // Where the next line would begin.
    std::size_t position() const { return pos_; }

private:
    std::size_t find(char c, std::size_t from) const
    {
        const void* p = std::memchr(b_.data() + from, c, b_.size() - from);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - b_.data()) : b_.size();
    }

    std::string_view b_;
    std::size_t pos_ = 0;
    std::size_t cr_;
    std::size_t lf_;
};

enum class LineKind { Other, Section, Key };

// What a line is: a section header (its name, trimmed, is what lies between
// "[" and the first "]"), a key line (its name is the trimmed text before the
// first "=", not empty, and the line does not begin with ";", "#" or "["), or
// anything else (comments, blank lines, text without "="), which is kept and
// never read.
struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t eq = 0;  // a key line's first "=", as a position in the text
};

inline LineInfo classify(std::string_view bytes, const Line& l)
{
    LineInfo info;
    const std::string_view text = bytes.substr(l.begin, l.end - l.begin);
    const std::string_view t = trimmed(text);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return info;
    if (t[0] == '[') {
        const auto close = t.find(']');
        if (t.size() >= 2 && close != std::string_view::npos) {
            info.kind = LineKind::Section;
            info.name = trimmed(t.substr(1, close - 1));
        }
        return info;
    }
    const void* eq = std::memchr(text.data(), '=', text.size());
    if (eq == nullptr)
        return info;
    const auto eqOffset = static_cast<std::size_t>(static_cast<const char*>(eq) - text.data());
    info.name = trimmed(text.substr(0, eqOffset));
    if (!info.name.empty()) {
        info.kind = LineKind::Key;
        info.eq = l.begin + eqOffset;
    }
    return info;
}

// A value as read: the text after "=" without surrounding blanks, one pair of
// matching quotes taken off, cut to the longest value read.
inline std::string readValue(std::string_view raw)
{
    std::string_view v = trimmed(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.size() > kMaxProfileValueLength)
        v = v.substr(0, kMaxProfileValueLength);
    return std::string(v);
}

// Eight bytes with their ASCII capitals made small letters, all at once, each
// byte as lowerAscii makes it: a byte below 0x80 whose 7 bits lie in "A".."Z"
// gets 0x20 added.
inline std::uint64_t foldedWord(std::uint64_t x)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    const std::uint64_t low = x & kLow7;
    const std::uint64_t fromA = low + 0x3F3F3F3F3F3F3F3Full;  // high bit set from "A" (0x41) on
    const std::uint64_t pastZ = low + 0x2525252525252525ull;  // high bit set past "Z" (0x5A)
    const std::uint64_t capital = (fromA ^ pastZ) & ~x & kHigh;
    return x | (capital >> 2);
}

// A hash of a name that does not see letter case, taken eight bytes at a time
// (the last eight again for what is left over).
inline std::uint32_t foldedHash(std::string_view s, std::uint64_t seed)
{
    std::uint64_t h = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull) ^ s.size();
    auto mix = [&h](std::uint64_t word) {
        h = (h ^ foldedWord(word)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    const std::size_t n = s.size();
    if (n >= 8) {
        std::uint64_t word;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            mix(word);
        }
        if (i < n) {
            std::memcpy(&word, s.data() + n - 8, 8);
            mix(word);
        }
    } else {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < n; ++i)
            word |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
        mix(word);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

// Names as keys of a hash map, compared without regard to ASCII case; found
// by a view into the file, so that looking a line up copies nothing.
struct FoldedNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return foldedHash(s, 0); }
};
struct FoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringCase(a, b); }
};
using FoldedIndex = std::unordered_map<std::string, std::size_t, FoldedNameHash, FoldedNameEqual>;

// Throws SettingsNameError for a write whose section, key or value the format
// cannot hold; the message names the file when `path` is not empty.
void checkWrite(const ProfileKeyWrite& w, const std::string& path);

// ---------------------------------------------------------------------------
// Writes: one pass over the old bytes finds where every write of a batch goes;
// the new file is then the old bytes in pieces with the changed and added
// text between them. Pieces of the old bytes are never copied until the new
// file is put together (or written out).

class WritePlan {
public:
    WritePlan(std::string_view bytes, const std::vector<ProfileKeyWrite>& writes);

    // Visits the new file's bytes in order.
    template <class Sink> void forEachPiece(Sink sink) const
    {
        for (const Piece& p : pieces_)
            sink(std::string_view(p.added ? added_.data() + p.offset : bytes_.data() + p.offset, p.size));
    }

    std::size_t size() const;

private:
    struct Key {
        std::string name;   // as first written
        std::string value;  // as stored, from the last write
        bool found = false;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;  // in the order of their first write
        FoldedIndex byName;
        bool seen = false;  // its first section in the file was found
    };
    struct Edit {
        std::size_t from;
        std::size_t to;       // the old bytes [from, to) are left out
        std::size_t section;  // kNone: a replaced value, else the section whose new keys go here
        std::string value;
    };
    struct Piece {
        bool added;
        std::size_t offset;
        std::size_t size;
    };

    void group(const std::vector<ProfileKeyWrite>& writes);
    void closeSection(std::size_t current, const Line& lastContent);
    void scan();
    void keep(std::size_t from, std::size_t to);
    void add(std::string_view text);
    void endLastLine(std::size_t at);
    void assemble();
    void addKeyLine(const Key& k, std::string_view eol);

    std::string_view bytes_;
    std::vector<Section> sections_;
    FoldedIndex sectionByName_;
    std::size_t unseen_ = 0;
    std::vector<Edit> edits_;
    std::string_view eol_;
    std::string added_;
    std::vector<Piece> pieces_;
    bool endedLastLine_ = false;
};

}  // namespace runqlx::profile
