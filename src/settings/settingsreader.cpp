#include "settings/settingsreader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/atomicfile.h"
#include "common/scopeexit.h"
#include "common/textfile.h"
#include "settings/profiletext.h"
#include "settings/profiletextinternal.h"

namespace runqlx {

using namespace profile;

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
constexpr std::size_t kValueHead = kMaxProfileValueLength + 2;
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
// (when given); a missing file is an empty text. A write of the file that was
// cut short in place is completed first (see completeInterruptedWrite).
template <class Lines> bool feedFile(const std::string& path, Lines& lines, int* error)
{
    completeInterruptedWrite(path);
    int why = 0;
    const int fd = openForReading(path, &why);
    if (fd < 0) {
        if (error)
            *error = why;
        lines.finish();
        return why == ENOENT;
    }
    const ScopeExit closer([fd] { ::close(fd); });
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
        inSection = kept && equalsIgnoringCase(name, section);
    }
    void keyLine(std::string_view name, std::string_view raw)
    {
        if (inSection && equalsIgnoringCase(name, key)) {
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
            return r.sections_[i].hash == hash && equalsIgnoringCase(r.sectionName(r.sections_[i]), name);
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

SettingsReadError::SettingsReadError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to read " + path + "\n" + reason)
{
}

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
    if (!read)
        throw SettingsReadError(path, systemErrorText(error ? error : EIO));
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
        if (s.hash == sectionHash && equalsIgnoringCase(sectionName(s), section))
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
            equalsIgnoringCase(std::string_view(kept_).substr(k.namePos, k.nameLength), key))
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

bool readProfileValueFromFile(const std::string& path, const std::string& section, const std::string& key,
                              std::string& value)
{
    OneKey wanted{section, key};
    ProfileLines<OneKey> lines(wanted);
    feedFile(path, lines, nullptr);
    if (!wanted.found)
        return false;
    value = std::move(wanted.value);
    return true;
}

}  // namespace runqlx
