#include "settings/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"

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

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

std::string_view trimmed(std::string_view s)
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

LineInfo classify(std::string_view bytes, const Line& l)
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
std::string readValue(std::string_view raw)
{
    std::string_view v = trimmed(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.size() > SettingsFile::kMaxValueLength)
        v = v.substr(0, SettingsFile::kMaxValueLength);
    return std::string(v);
}

// Eight bytes with their ASCII capitals made small letters, all at once: a
// byte below 0x80 whose 7 bits lie in "A".."Z" gets 0x20 added.
std::uint64_t foldedWord(std::uint64_t x)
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
std::uint32_t foldedHash(std::string_view s, std::uint64_t seed)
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
    bool operator()(std::string_view a, std::string_view b) const { return equalsFolded(a, b); }
};
using FoldedIndex = std::unordered_map<std::string, std::size_t, FoldedNameHash, FoldedNameEqual>;

// ---------------------------------------------------------------------------
// What a write may hold. Names are read back trimmed and cut at the first
// "]" or "="; a line break would start a line of its own; a NUL byte is not
// text. A value is read back trimmed and without one pair of quotes, so such a
// value is stored in double quotes instead, which gives it back exactly.

const char* sectionProblem(std::string_view s)
{
    if (s.find('\0') != std::string_view::npos)
        return "a section name cannot hold a NUL byte";
    if (s.find_first_of("\r\n") != std::string_view::npos)
        return "a section name cannot hold a line break";
    if (s.find(']') != std::string_view::npos)
        return "a section name cannot hold \"]\"";
    if (!s.empty() && (isBlank(s.front()) || isBlank(s.back())))
        return "a section name cannot begin or end with a blank";
    return nullptr;
}

const char* keyProblem(std::string_view k)
{
    if (k.empty())
        return "a key name cannot be empty";
    if (k.find('\0') != std::string_view::npos)
        return "a key name cannot hold a NUL byte";
    if (k.find_first_of("\r\n") != std::string_view::npos)
        return "a key name cannot hold a line break";
    if (k.find('=') != std::string_view::npos)
        return "a key name cannot hold \"=\"";
    if (isBlank(k.front()) || isBlank(k.back()))
        return "a key name cannot begin or end with a blank";
    if (k.front() == ';')
        return "a key name cannot begin with \";\"";
    if (k.front() == '#')
        return "a key name cannot begin with \"#\"";
    if (k.front() == '[')
        return "a key name cannot begin with \"[\"";
    return nullptr;
}

const char* valueProblem(std::string_view v)
{
    if (v.find('\0') != std::string_view::npos)
        return "a value cannot hold a NUL byte";
    if (v.find_first_of("\r\n") != std::string_view::npos)
        return "a value cannot hold a line break";
    return nullptr;
}

// A name as a message shows it: in quotes, control characters spelled out so
// that a line break or tab can be seen, and a very long name shortened.
std::string shown(std::string_view name)
{
    constexpr std::size_t kShownLength = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < name.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\0')
            out += "\\0";
        else if (c < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else
            out += static_cast<char>(c);
    }
    if (name.size() > kShownLength)
        out += "...";
    return out + "\"";
}

void checkWrite(const SettingsBatch::Write& w, const std::string& path)
{
    const std::string of = path.empty() ? std::string() : " of " + path;
    if (const char* why = sectionProblem(w.section))
        throw SettingsNameError("Cannot store section " + shown(w.section) + of + ": " + why + ".");
    if (const char* why = keyProblem(w.key))
        throw SettingsNameError("Cannot store key " + shown(w.key) + " in section " + shown(w.section) + of + ": " +
                                why + ".");
    if (const char* why = valueProblem(w.value))
        throw SettingsNameError("Cannot store the value of key " + shown(w.key) + " in section " + shown(w.section) +
                                of + ": " + why + ".");
}

// The value as it goes into the file: as given, or in double quotes when the
// reader would otherwise trim it or take a pair of quotes off it.
std::string storedValue(const std::string& v)
{
    const bool needsQuotes =
        !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                       (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()));
    if (!needsQuotes)
        return v;
    std::string quoted(1, '"');
    quoted += v;
    quoted += '"';
    return quoted;
}

// ---------------------------------------------------------------------------
// Writes: one pass over the old bytes finds where every write of a batch goes;
// the new file is then the old bytes in pieces with the changed and added
// text between them. Pieces of the old bytes are never copied until the new
// file is put together (or written out).

class WritePlan {
public:
    WritePlan(std::string_view bytes, const std::vector<SettingsBatch::Write>& writes) : bytes_(bytes)
    {
        group(writes);
        scan();
        assemble();
    }

    // Visits the new file's bytes in order.
    template <class Sink> void forEachPiece(Sink sink) const
    {
        for (const Piece& p : pieces_)
            sink(std::string_view(p.added ? added_.data() + p.offset : bytes_.data() + p.offset, p.size));
    }

    std::size_t size() const
    {
        std::size_t n = 0;
        for (const Piece& p : pieces_)
            n += p.size;
        return n;
    }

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

    void group(const std::vector<SettingsBatch::Write>& writes)
    {
        FoldedIndex byName;
        for (const auto& w : writes) {
            auto [s, newSection] = byName.try_emplace(w.section, sections_.size());
            if (newSection)
                sections_.push_back(Section{w.section, {}, {}, false});
            Section& sec = sections_[s->second];
            auto [k, newKey] = sec.byName.try_emplace(w.key, sec.keys.size());
            if (newKey)
                sec.keys.push_back(Key{w.key, storedValue(w.value), false});
            else
                sec.keys[k->second].value = storedValue(w.value);
        }
        sectionByName_ = std::move(byName);
        unseen_ = sections_.size();
    }

    // New keys of a section go after its last line that is not blank.
    void closeSection(std::size_t current, const Line& lastContent)
    {
        if (current == kNone)
            return;
        edits_.push_back(Edit{lastContent.after, lastContent.after, current, {}});
    }

    void scan()
    {
        LineScanner lines(bytes_);
        Line l;
        Line lastContent;
        std::size_t current = kNone;
        while (lines.next(l)) {
            if (eol_.empty() && l.after > l.end)
                eol_ = bytes_.substr(l.end, l.after - l.end);
            const LineInfo info = classify(bytes_, l);
            if (info.kind == LineKind::Section) {
                closeSection(current, lastContent);
                current = kNone;
                if (unseen_ == 0)
                    break;  // every section of the batch is behind us
                const auto it = sectionByName_.find(info.name);
                if (it != sectionByName_.end() && !sections_[it->second].seen) {
                    current = it->second;
                    sections_[current].seen = true;
                    --unseen_;
                    lastContent = l;
                }
                continue;
            }
            if (current == kNone)
                continue;
            if (info.kind == LineKind::Key) {
                Section& sec = sections_[current];
                const auto it = sec.byName.find(info.name);
                if (it != sec.byName.end() && !sec.keys[it->second].found) {
                    Key& key = sec.keys[it->second];
                    key.found = true;
                    edits_.push_back(Edit{info.eq + 1, l.end, kNone, key.value});
                }
            }
            if (!trimmed(bytes_.substr(l.begin, l.end - l.begin)).empty())
                lastContent = l;
        }
        closeSection(current, lastContent);
        if (eol_.empty())
            eol_ = "\n";
    }

    void keep(std::size_t from, std::size_t to)
    {
        if (to > from)
            pieces_.push_back(Piece{false, from, to - from});
    }

    void add(std::string_view text)
    {
        if (text.empty())
            return;
        if (!pieces_.empty() && pieces_.back().added && pieces_.back().offset + pieces_.back().size == added_.size())
            pieces_.back().size += text.size();
        else
            pieces_.push_back(Piece{true, added_.size(), text.size()});
        added_ += text;
    }

    // Text added at the very end of a file whose last line has no line break
    // first gives that line one.
    void endLastLine(std::size_t at)
    {
        if (at == bytes_.size() && !endedLastLine_ && !bytes_.empty() && bytes_.back() != '\r' &&
            bytes_.back() != '\n') {
            add(eol_);
            endedLastLine_ = true;
        }
    }

    void assemble()
    {
        std::size_t cursor = 0;
        for (const Edit& e : edits_) {
            keep(cursor, e.from);
            cursor = e.to;
            if (e.section == kNone) {
                add(e.value);
                continue;
            }
            bool any = false;
            for (const Key& k : sections_[e.section].keys)
                any = any || !k.found;
            if (!any)
                continue;
            endLastLine(e.from);
            // An added line ended by a lone CR right before an LF would join
            // that LF into one line break and swallow the blank line it ends.
            const std::string_view eol =
                eol_ == "\r" && e.from < bytes_.size() && bytes_[e.from] == '\n' ? "\r\n" : eol_;
            for (const Key& k : sections_[e.section].keys)
                if (!k.found)
                    addKeyLine(k, eol);
        }
        keep(cursor, bytes_.size());
        for (const Section& s : sections_) {
            if (s.seen)
                continue;
            endLastLine(bytes_.size());
            add("[");
            add(s.name);
            add("]");
            add(eol_);
            for (const Key& k : s.keys)
                addKeyLine(k, eol_);
        }
    }

    void addKeyLine(const Key& k, std::string_view eol)
    {
        add(k.name);
        add("=");
        add(k.value);
        add(eol);
    }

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

std::string joined(const WritePlan& plan)
{
    std::string out;
    out.reserve(plan.size());
    plan.forEachPiece([&](std::string_view p) { out += p; });
    return out;
}

// ---------------------------------------------------------------------------
// Files.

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

bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value)
{
    LineScanner lines(bytes);
    Line l;
    bool inSection = false;
    while (lines.next(l)) {
        const LineInfo info = classify(bytes, l);
        if (info.kind == LineKind::Section) {
            if (inSection)
                return false;  // the first section of that name is the one read
            inSection = equalsFolded(info.name, section);
        } else if (inSection && info.kind == LineKind::Key && equalsFolded(info.name, key)) {
            value = readValue(std::string_view(bytes).substr(info.eq + 1, l.end - info.eq - 1));
            return true;
        }
    }
    return false;
}

std::string applyProfileWrites(const std::string& bytes, const std::vector<SettingsBatch::Write>& writes)
{
    for (const auto& w : writes)
        checkWrite(w, std::string());
    return joined(WritePlan(bytes, writes));
}

std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& value)
{
    return applyProfileWrites(bytes, {SettingsBatch::Write{section, key, value}});
}

std::int32_t parseProfileInteger(const std::string& text, std::int32_t def)
{
    const std::string t(trimmed(text));
    if (t.empty())
        return def;
    auto parseHex = [&](const std::string& digits) -> std::int32_t {
        if (digits.empty() || digits.size() > 8)
            return def;
        std::uint32_t v = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return def;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(v);
    };
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        return parseHex(t.substr(2));
    if (t[0] == '$')
        return parseHex(t.substr(1));
    size_t i = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i >= t.size())
        return def;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return def;
        v = v * 10 + (t[i] - '0');
        if (v > 2147483648LL)
            return def;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return def;
    return static_cast<std::int32_t>(v);
}

// ---------------------------------------------------------------------------
// Reading in pieces. A file is read a block at a time, and its lines are
// followed across the blocks by the rules of classify and readValue. A line
// within one block is read where it lies; one that runs on into the next
// block is gathered as it goes, but only as far as a read needs it (a
// section's name, a key's name and value), so a comment, a blank line or a
// line of anything else costs only the search for its end.

namespace {

// The longest section or key name kept. A longer one is no setting's name:
// such a section is kept as one that no name finds, such a key not at all.
constexpr std::size_t kLongestName = 65535;
// What of a value readValue looks at: its first kValueHead characters after
// its leading blanks, and its last character that is not a blank.
constexpr std::size_t kValueHead = SettingsFile::kMaxValueLength + 2;
// How much of a file is read at a time.
constexpr std::size_t kReadBlock = 256 * 1024;

// Follows the lines of a profile text given in blocks of any size, and tells
// `Sink` of each section line (sectionLine: its trimmed name, and whether it
// is kept) and each key line (keyLine: its trimmed name, and its value as
// readValue reads it: a
// value longer than readValue can tell apart is shortened to its first
// kValueHead characters and its last one).
template <class Sink> class ProfileLines {
public:
    explicit ProfileLines(Sink& sink) : sink_(sink) {}

    // False once the sink wants no more.
    bool wantsMore() const { return sink_.wantsMore(); }
    // The text's size, when known before it comes.
    void expect(std::size_t bytes) { sink_.expect(bytes); }
    // The whole text at once: the sink may keep it and take the lines where they lie.
    void feedWhole(std::string text) { takeLines(sink_.adopt(std::move(text))); }

    void feed(std::string_view block)
    {
        sink_.newBlock(block);
        takeLines(block);
    }

    // The end of the text: a last line without a line break is a line too.
    void finish() { endLine(); }

private:
    enum class Phase { Start, Skip, Section, Key, Value };

    void takeLines(std::string_view block)
    {
        std::size_t p = 0;
        const std::size_t n = block.size();
        if (n == 0)
            return;
        // A CR that ended the last block and an LF that begins this one are one line break.
        if (afterCr_) {
            afterCr_ = false;
            if (block[0] == '\n')
                p = 1;
        }
        // The next CR and the next LF are each found with memchr and kept
        // until passed, so a block is gone over about once however its lines end.
        auto find = [&](char c, std::size_t from) {
            const void* at = std::memchr(block.data() + from, c, n - from);
            return at ? static_cast<std::size_t>(static_cast<const char*>(at) - block.data()) : n;
        };
        std::size_t cr = find('\r', p);
        std::size_t lf = find('\n', p);
        while (p < n && sink_.wantsMore()) {
            if (cr < p)
                cr = find('\r', p);
            if (lf < p)
                lf = find('\n', p);
            const std::size_t end = cr < lf ? cr : lf;
            if (end == n) {
                take(block.substr(p));
                return;  // the line goes on in the next block
            }
            if (phase_ == Phase::Start) {
                // The whole line (but blanks) lies in this block: read where it lies.
                wholeLine(block, Line{p, end, end});
            } else {
                take(block.substr(p, end - p));
                endLine();
            }
            if (block[end] == '\n')
                p = end + 1;
            else if (end + 1 == n)
                afterCr_ = true, p = n;
            else
                p = block[end + 1] == '\n' ? end + 2 : end + 1;
        }
    }

    static bool blank(char c) { return c == ' ' || c == '\t'; }

    // A line seen whole, by classify's own reading.
    void wholeLine(std::string_view block, const Line& l)
    {
        if (!sink_.wantsKeys()) {
            // Only a section line can matter: one whose first character
            // (after blanks) is "[".
            std::size_t i = l.begin;
            while (i < l.end && blank(block[i]))
                ++i;
            if (i == l.end || block[i] != '[')
                return;
        }
        const LineInfo info = classify(block, l);
        if (info.kind == LineKind::Section) {
            sink_.sectionLine(info.name, info.name.size() <= kLongestName);
        } else if (info.kind == LineKind::Key && info.name.size() <= kLongestName) {
            // readValue trims the value; only a long one needs more first.
            const std::string_view raw(block.data() + info.eq + 1, l.end - info.eq - 1);
            const std::string_view value = raw.size() <= kValueHead + 1 ? raw : trimmed(raw);
            if (value.size() <= kValueHead + 1) {
                sink_.keyLine(info.name, value);
            } else {
                value_.assign(value.substr(0, kValueHead));
                value_ += value.back();
                sink_.keyLine(info.name, value_);
                value_.clear();
            }
        }
    }

    void take(std::string_view piece)
    {
        switch (phase_) {
        case Phase::Start: {
            std::size_t i = 0;
            while (i < piece.size() && blank(piece[i]))
                ++i;
            if (i == piece.size())
                return;
            const char c = piece[i];
            if (c == ';' || c == '#') {
                phase_ = Phase::Skip;
            } else if (c == '[') {
                phase_ = Phase::Section;
                takeSection(piece.substr(i + 1));
            } else {
                phase_ = Phase::Key;
                takeKey(piece.substr(i));
            }
            return;
        }
        case Phase::Section:
            takeSection(piece);
            return;
        case Phase::Key:
            takeKey(piece);
            return;
        case Phase::Value:
            takeValue(piece);
            return;
        case Phase::Skip:
            return;
        }
    }

    // The name up to the first "]", trimmed.
    void takeSection(std::string_view piece)
    {
        const std::size_t close = piece.find(']');
        gatherName(piece.substr(0, close));
        if (close == std::string_view::npos)
            return;
        sink_.sectionLine(name_, !long_);
        phase_ = Phase::Skip;
    }

    // The name up to the first "=", trimmed; then the value.
    void takeKey(std::string_view piece)
    {
        const std::size_t eq = piece.find('=');
        gatherName(piece.substr(0, eq));
        if (long_) {
            phase_ = Phase::Skip;
            return;
        }
        if (eq == std::string_view::npos)
            return;
        if (name_.empty()) {
            phase_ = Phase::Skip;
            return;
        }
        phase_ = Phase::Value;
        takeValue(piece.substr(eq + 1));
    }

    // Gathers a name without its leading and trailing blanks: a run of blanks
    // waits in blanks_ until something follows it.
    void gatherName(std::string_view piece)
    {
        if (long_)
            return;
        std::size_t last = piece.size();
        while (last > 0 && blank(piece[last - 1]))
            --last;
        if (last > 0) {
            std::size_t first = 0;
            if (name_.empty()) {
                // Blanks before a name are no part of it, however many.
                blanks_.clear();
                manyBlanks_ = false;
                while (blank(piece[first]))
                    ++first;
            }
            if (manyBlanks_ || name_.size() + blanks_.size() + (last - first) > kLongestName) {
                long_ = true;
                return;
            }
            name_ += blanks_;
            name_.append(piece.substr(first, last - first));
            blanks_.clear();
        }
        const std::size_t trailing = piece.size() - last;
        if (manyBlanks_ || blanks_.size() + trailing > kLongestName)
            manyBlanks_ = true;
        else
            blanks_.append(piece.substr(last));
    }

    void takeValue(std::string_view piece)
    {
        if (valueSeen_ == 0) {
            std::size_t i = 0;
            while (i < piece.size() && blank(piece[i]))
                ++i;
            piece.remove_prefix(i);
        }
        if (value_.size() <= kValueHead)
            value_.append(piece.substr(0, kValueHead + 1 - value_.size()));
        std::size_t last = piece.size();
        while (last > 0 && blank(piece[last - 1]))
            --last;
        if (last > 0) {
            valueLast_ = piece[last - 1];
            valueEnd_ = valueSeen_ + last;
        }
        valueSeen_ += piece.size();
    }

    void endLine()
    {
        if (phase_ == Phase::Value) {
            if (valueEnd_ <= kValueHead + 1) {
                value_.resize(valueEnd_);
            } else {
                value_.resize(kValueHead);
                value_ += valueLast_;
            }
            sink_.keyLine(name_, value_);
        }
        phase_ = Phase::Start;
        name_.clear();
        blanks_.clear();
        manyBlanks_ = long_ = false;
        value_.clear();
        valueSeen_ = valueEnd_ = 0;
    }

    Sink& sink_;
    Phase phase_ = Phase::Start;
    bool afterCr_ = false;
    std::string name_;
    std::string blanks_;
    bool manyBlanks_ = false;  // the run of blanks is longer than a name may be
    bool long_ = false;        // the name is longer than kLongestName
    std::string value_;
    std::size_t valueSeen_ = 0;  // characters of the value after its leading blanks
    std::size_t valueEnd_ = 0;   // just past its last character that is not a blank
    char valueLast_ = 0;         // that character
};

// Feeds the file at `path` to `lines` a block at a time, and ends it. False
// when it exists but cannot be read, with the system's reason in `error`
// (when given); a missing file is an empty text.
template <class Lines> bool feedFile(const std::string& path, Lines& lines, int* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        if (error)
            *error = why;
        lines.finish();
        return why == ENOENT;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    auto readInto = [&](char* to, std::size_t room) -> ssize_t {
        for (;;) {
            const ssize_t n = ::read(fd, to, room);
            if (n >= 0 || errno != EINTR) {
                if (n < 0 && error)
                    *error = errno;
                return n;
            }
        }
    };
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) < kReadBlock) {
        // A small file is read whole, into room for its size and one byte
        // more, so that the short read that proves its end needs no second
        // buffer; the lines are taken where they lie (and there is room to
        // keep what goes with them, see Index::adopt).
        std::string whole;
        whole.reserve(2 * (static_cast<std::size_t>(st.st_size) + 1));
        whole.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == whole.size())
                whole.resize(whole.size() * 2);
            const ssize_t n = readInto(whole.data() + have, whole.size() - have);
            if (n < 0)
                return lines.finish(), false;
            if (n == 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        whole.resize(have);
        lines.feedWhole(std::move(whole));
        lines.finish();
        return true;
    }
    if (S_ISREG(st.st_mode))
        lines.expect(static_cast<std::size_t>(st.st_size));
    std::vector<char> block(kReadBlock);
    bool ok = true;
    while (lines.wantsMore()) {
        const ssize_t n = readInto(block.data(), block.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        lines.feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
    lines.finish();
    return ok;
}

// The slot that holds the section `matches` accepts, or the free slot where
// it would go. The table is never full.
template <class Matches> std::uint32_t* probe(std::vector<std::uint32_t>& cells, std::uint32_t hash, Matches matches)
{
    const std::size_t mask = cells.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (cells[i] == 0 || matches(cells[i] - 1))
            return &cells[i];
}

// One key looked for, as lookupProfileValue does, stopping once it is found
// or its section has ended.
struct OneKey {
    std::string_view section;
    std::string_view key;
    bool inSection = false;
    bool done = false;
    bool found = false;
    std::string value = {};

    bool wantsMore() const { return !done; }
    bool wantsKeys() const { return inSection; }
    void expect(std::size_t) {}
    std::string text = {};
    std::string_view adopt(std::string whole)
    {
        text = std::move(whole);
        return text;
    }
    void newBlock(std::string_view) {}
    void sectionLine(std::string_view name, bool kept)
    {
        if (inSection)
            done = true;  // the first section of that name is the one read
        inSection = kept && equalsFolded(name, section);
    }
    void keyLine(std::string_view name, std::string_view raw)
    {
        if (inSection && equalsFolded(name, key)) {
            value = readValue(raw);
            found = done = true;
        }
    }
};

}  // namespace

// The index: the first section of each name in a small hash table, every key
// line of those sections in one array (their names and values kept one after
// the other in one string), and that array's positions grouped by hash (a
// counting sort), so a lookup costs a hash and a comparison or two.
struct SettingsReader::Index {
    SettingsReader& r;
    std::size_t current = kNone;

    std::string_view block = {};  // the block whose lines are being taken
    std::size_t blockAt = kNone;  // where it lies in kept_, once something of it is kept

    bool wantsMore() const { return true; }
    bool wantsKeys() const { return current != kNone; }
    void expect(std::size_t bytes) { r.kept_.reserve(bytes + bytes / 8); }
    // A text read whole is kept as it is, and its names and values are taken
    // where they lie. A value shortened for keeping goes after it: there is
    // room for as many as the text can hold (each stands for a longer one),
    // so the text never moves while its lines are taken.
    std::string_view adopt(std::string whole)
    {
        const std::size_t size = whole.size();
        r.kept_ = std::move(whole);
        if (r.kept_.capacity() < 2 * size + 1)
            r.kept_.reserve(2 * size + 1);
        block = std::string_view(r.kept_).substr(0, size);
        blockAt = 0;
        return block;
    }
    void newBlock(std::string_view b)
    {
        block = b;
        blockAt = kNone;
    }
    // Where a name or value lies in kept_. A block of a file read a block at
    // a time is kept whole once a name or value of it is: one copy of a few
    // hundred kilobytes instead of one of each line, and a block of comments
    // alone is never kept. What lies elsewhere (a line gathered across
    // blocks, a shortened value) is put at the end.
    std::size_t place(std::string_view text)
    {
        if (text.data() >= block.data() && text.data() + text.size() <= block.data() + block.size()) {
            if (blockAt == kNone) {
                blockAt = r.kept_.size();
                r.kept_ += block;
            }
            return blockAt + static_cast<std::size_t>(text.data() - block.data());
        }
        r.kept_ += text;
        return r.kept_.size() - text.size();
    }
    void sectionLine(std::string_view name, bool kept)
    {
        current = kNone;
        if (!kept)
            return;
        if ((r.sections_.size() + 1) * 2 > r.sectionTable_.size()) {
            std::vector<std::uint32_t> bigger(r.sectionTable_.size() * 2, 0);
            for (std::uint32_t entry : r.sectionTable_)
                if (entry != 0)
                    *probe(bigger, r.sections_[entry - 1].hash, [](std::uint32_t) { return false; }) = entry;
            r.sectionTable_ = std::move(bigger);
        }
        const std::uint32_t hash = foldedHash(name, 0);
        std::uint32_t* slot = probe(r.sectionTable_, hash, [&](std::uint32_t i) {
            return r.sections_[i].hash == hash && equalsFolded(r.sectionName(r.sections_[i]), name);
        });
        if (*slot != 0)
            return;  // a later section of a name already seen is never read
        current = r.sections_.size();
        r.sections_.push_back(Section{place(name), static_cast<std::uint32_t>(name.size()), hash});
        *slot = static_cast<std::uint32_t>(r.sections_.size());
    }
    void keyLine(std::string_view name, std::string_view value)
    {
        if (current == kNone)
            return;
        const auto section = static_cast<std::uint32_t>(current);
        // The value lies after the name: further on in a text kept whole, or
        // put right after it.
        const std::size_t namePos = place(name);
        const std::size_t valuePos = place(value);
        r.keys_.push_back(Key{namePos, static_cast<std::uint32_t>(valuePos - namePos), foldedHash(name, section + 1),
                              section, static_cast<std::uint16_t>(name.size()),
                              static_cast<std::uint16_t>(value.size())});
    }
};

SettingsReader::SettingsReader()
{
    sectionTable_.assign(16, 0);
}

SettingsReader::SettingsReader(const std::string& path) : SettingsReader()
{
    int error = 0;
    bool read = false;
    {
        Index index{*this};
        ProfileLines<Index> lines(index);
        read = feedFile(path, lines, &error);
    }
    if (!read) {
        // A file that exists but cannot be read reads as empty, with the reason.
        *this = SettingsReader();
        readProblem_ = systemErrorText(error ? error : EIO);
    }
    groupKeys();
}

std::optional<SettingsReader> SettingsReader::tryRead(const std::string& path, int* error)
{
    SettingsReader reader;
    Index index{reader};
    ProfileLines<Index> lines(index);
    if (!feedFile(path, lines, error))
        return std::nullopt;
    reader.groupKeys();
    return reader;
}

SettingsReader SettingsReader::fromBytes(std::string bytes)
{
    SettingsReader reader;
    Index index{reader};
    ProfileLines<Index> lines(index);
    lines.feedWhole(std::move(bytes));
    lines.finish();
    reader.groupKeys();
    return reader;
}

SettingsReader SettingsReader::fromBlocks(std::string_view bytes, std::size_t blockSize)
{
    SettingsReader reader;
    Index index{reader};
    ProfileLines<Index> lines(index);
    lines.expect(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += std::max<std::size_t>(blockSize, 1))
        lines.feed(bytes.substr(at, std::max<std::size_t>(blockSize, 1)));
    lines.finish();
    reader.groupKeys();
    return reader;
}

std::string_view SettingsReader::sectionName(const Section& s) const
{
    return std::string_view(kept_).substr(s.namePos, s.nameLength);
}

void SettingsReader::groupKeys()
{
    // About four keys to a bucket: a small table of bucket starts to fill,
    // and few comparisons to a lookup.
    unsigned bits = 4;
    while ((std::size_t{4} << bits) < keys_.size() && bits < 30)
        ++bits;
    keyBucketShift_ = 32 - bits;
    keyBuckets_.assign((std::size_t{1} << bits) + 1, 0);
    for (const Key& k : keys_)
        ++keyBuckets_[(k.hash >> keyBucketShift_) + 1];
    for (std::size_t b = 1; b < keyBuckets_.size(); ++b)
        keyBuckets_[b] += keyBuckets_[b - 1];
    // Each key's position goes to the next free place of its bucket, in file
    // order; the places used up then mark where each bucket ends.
    keyOrder_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i)
        keyOrder_[keyBuckets_[keys_[i].hash >> keyBucketShift_]++] = static_cast<std::uint32_t>(i);
    for (std::size_t b = keyBuckets_.size() - 1; b > 0; --b)
        keyBuckets_[b] = keyBuckets_[b - 1];
    keyBuckets_[0] = 0;
}

std::optional<std::uint32_t> SettingsReader::findSection(std::string_view section) const
{
    const std::uint32_t sectionHash = foldedHash(section, 0);
    const std::size_t mask = sectionTable_.size() - 1;
    for (std::size_t i = sectionHash & mask;; i = (i + 1) & mask) {
        if (sectionTable_[i] == 0)
            return std::nullopt;
        const Section& s = sections_[sectionTable_[i] - 1];
        if (s.hash == sectionHash && equalsFolded(sectionName(s), section))
            return sectionTable_[i] - 1;
    }
}

bool SettingsReader::hasSection(const std::string& section) const
{
    return findSection(section).has_value();
}

const SettingsReader::Key* SettingsReader::findKey(std::string_view section, std::string_view key) const
{
    const auto found = findSection(section);
    if (!found)
        return nullptr;
    const std::uint32_t sectionIndex = *found;
    const std::uint32_t keyHash = foldedHash(key, sectionIndex + 1);
    const std::uint32_t bucket = keyHash >> keyBucketShift_;
    for (std::uint32_t i = keyBuckets_[bucket]; i < keyBuckets_[bucket + 1]; ++i) {
        const Key& k = keys_[keyOrder_[i]];
        if (k.hash == keyHash && k.section == sectionIndex &&
            equalsFolded(std::string_view(kept_).substr(k.namePos, k.nameLength), key))
            return &k;
    }
    return nullptr;
}

std::string SettingsReader::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    const Key* k = findKey(section, key);
    if (k == nullptr)
        return def;
    return readValue(std::string_view(kept_).substr(k->namePos + k->valueOffset, k->valueLength));
}

std::int32_t SettingsReader::readInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    return parseProfileInteger(readString(section, key, std::string()), def);
}

bool SettingsReader::readFlag(const std::string& section, const std::string& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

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
    OneKey wanted{section, key};
    ProfileLines<OneKey> lines(wanted);
    feedFile(path_, lines, nullptr);
    return wanted.found ? wanted.value : def;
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
