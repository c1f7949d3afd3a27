#include "settings/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The end of the line that holds `pos`.
std::size_t lineEnd(std::string_view bytes, std::size_t pos)
{
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n')
        ++pos;
    return pos;
}

std::uint32_t foldedHash(std::string_view s, std::uint64_t seed)
{
    std::uint64_t h = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
    for (char c : s) {
        h ^= static_cast<unsigned char>(foldAscii(c));
        h *= 1099511628211ull;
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
// SettingsReader: one pass over the file lists the first section of each name
// in a small hash table and every key line of those sections in one array;
// the array is then grouped by hash (a counting sort, two sequential passes
// over the array), so a lookup costs a hash and a comparison or two.

namespace {

// The slot that holds the section `matches` accepts, or the free slot where
// it would go. The table is never full.
template <class Matches> std::uint32_t* probe(std::vector<std::uint32_t>& cells, std::uint32_t hash, Matches matches)
{
    const std::size_t mask = cells.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (cells[i] == 0 || matches(cells[i] - 1))
            return &cells[i];
}

std::string_view keyNameAt(std::string_view bytes, std::size_t keyPos)
{
    const void* eq = std::memchr(bytes.data() + keyPos, '=', bytes.size() - keyPos);
    const auto end = static_cast<std::size_t>(static_cast<const char*>(eq) - bytes.data());
    return trimmed(bytes.substr(keyPos, end - keyPos));
}

}  // namespace

namespace {

// A file's bytes for a reader, with the system's reason when it exists but
// cannot be read (a missing file is no problem: it reads as empty).
std::pair<std::string, std::string> readForReader(const std::string& path)
{
    errno = 0;
    if (auto bytes = readWholeFile(path))
        return {std::move(*bytes), {}};
    const int error = errno ? errno : EIO;
    return {{}, error == ENOENT ? std::string() : systemErrorText(error)};
}

}  // namespace

SettingsReader::SettingsReader(const std::string& path) : SettingsReader(readForReader(path)) {}

SettingsReader::SettingsReader(std::pair<std::string, std::string> read) : SettingsReader(Bytes{std::move(read.first)})
{
    readProblem_ = std::move(read.second);
}

SettingsReader::SettingsReader(Bytes bytes) : bytes_(std::move(bytes.bytes))
{
    buildIndex();
    groupKeys();
}

SettingsReader SettingsReader::fromBytes(std::string bytes)
{
    return SettingsReader(Bytes{std::move(bytes)});
}

void SettingsReader::buildIndex()
{
    const std::string_view bytes(bytes_);
    auto sectionName = [&](std::size_t i) { return bytes.substr(sections_[i].namePos, sections_[i].nameLength); };
    sectionTable_.assign(16, 0);
    LineScanner lines(bytes);
    Line l;
    std::size_t current = kNone;
    while (lines.next(l)) {
        const LineInfo info = classify(bytes, l);
        if (info.kind == LineKind::Section) {
            current = kNone;
            if ((sections_.size() + 1) * 2 > sectionTable_.size()) {
                std::vector<std::uint32_t> bigger(sectionTable_.size() * 2, 0);
                for (std::uint32_t entry : sectionTable_)
                    if (entry != 0)
                        *probe(bigger, sections_[entry - 1].hash, [](std::uint32_t) { return false; }) = entry;
                sectionTable_ = std::move(bigger);
            }
            const std::uint32_t hash = foldedHash(info.name, 0);
            std::uint32_t* slot = probe(sectionTable_, hash, [&](std::uint32_t i) {
                return sections_[i].hash == hash && equalsFolded(sectionName(i), info.name);
            });
            if (*slot != 0)
                continue;  // a later section of a name already seen is never read
            current = sections_.size();
            sections_.push_back(
                Section{static_cast<std::size_t>(info.name.data() - bytes.data()), info.name.size(), hash});
            *slot = static_cast<std::uint32_t>(sections_.size());
        } else if (info.kind == LineKind::Key && current != kNone) {
            const auto section = static_cast<std::uint32_t>(current);
            keys_.push_back(Key{static_cast<std::size_t>(info.name.data() - bytes.data()),
                                foldedHash(info.name, section + 1), section});
        }
    }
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
    // Each key goes to the next free place of its bucket, in file order; the
    // places used up then mark where each bucket ends.
    std::vector<Key> grouped(keys_.size());
    for (const Key& k : keys_)
        grouped[keyBuckets_[k.hash >> keyBucketShift_]++] = k;
    for (std::size_t b = keyBuckets_.size() - 1; b > 0; --b)
        keyBuckets_[b] = keyBuckets_[b - 1];
    keyBuckets_[0] = 0;
    keys_ = std::move(grouped);
}

std::optional<std::uint32_t> SettingsReader::findSection(std::string_view section) const
{
    const std::string_view bytes(bytes_);
    const std::uint32_t sectionHash = foldedHash(section, 0);
    const std::size_t mask = sectionTable_.size() - 1;
    for (std::size_t i = sectionHash & mask;; i = (i + 1) & mask) {
        if (sectionTable_[i] == 0)
            return std::nullopt;
        const Section& s = sections_[sectionTable_[i] - 1];
        if (s.hash == sectionHash && equalsFolded(bytes.substr(s.namePos, s.nameLength), section))
            return sectionTable_[i] - 1;
    }
}

bool SettingsReader::hasSection(const std::string& section) const
{
    return findSection(section).has_value();
}

const SettingsReader::Key* SettingsReader::findKey(std::string_view section, std::string_view key) const
{
    const std::string_view bytes(bytes_);
    const auto found = findSection(section);
    if (!found)
        return nullptr;
    const std::uint32_t sectionIndex = *found;
    const std::uint32_t keyHash = foldedHash(key, sectionIndex + 1);
    const std::uint32_t bucket = keyHash >> keyBucketShift_;
    for (std::uint32_t i = keyBuckets_[bucket]; i < keyBuckets_[bucket + 1]; ++i) {
        const Key& k = keys_[i];
        if (k.hash == keyHash && k.section == sectionIndex && equalsFolded(keyNameAt(bytes, k.keyPos), key))
            return &k;
    }
    return nullptr;
}

std::string SettingsReader::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    const Key* k = findKey(section, key);
    if (k == nullptr)
        return def;
    const std::string_view bytes(bytes_);
    const std::size_t valueBegin = bytes.find('=', k->keyPos) + 1;
    return readValue(bytes.substr(valueBegin, lineEnd(bytes, valueBegin) - valueBegin));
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
    std::string value;
    const auto bytes = readWholeFile(path_);
    return bytes && lookupProfileValue(*bytes, section, key, value) ? value : def;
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
