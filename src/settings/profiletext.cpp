/*
 * Checks and applies key writes to an INI-style text held in memory, and reads single values and
 * integers from it. applyProfileWrites checks every write with checkWrite, then builds a
 * WritePlan: group merges the writes by section and key, scan walks the existing lines once and
 * records edits in file order, and assemble turns those edits into pieces. Each piece is either a
 * kept byte range of the original text or a range of newly added text, and joined concatenates
 * them. Lines the writes do not touch keep their bytes, comments and line endings.
 * lookupProfileValue reads a value using the same line classification, from the first section of a
 * name only.
 */
#include "settings/profiletext.h"

#include <cstring>
#include <utility>

#include "settings/profiletextinternal.h"

namespace runqlx {

// Deriving from std::invalid_argument lets a caller that catches that type also catch a name or
// value that cannot be stored.
SettingsNameError::SettingsNameError(const std::string& message) : std::invalid_argument(message) {}

using namespace profile;

namespace {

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
    // An empty section name passes. Outer blanks are refused because the reader trims names, so
    // the name would read back differently.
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
    // A key line starting with ";", "#" or "[" would read back as a comment or a section line
    // rather than as a key.
    if (k.front() == ';')
        return "a key name cannot begin with \";\"";
    if (k.front() == '#')
        return "a key name cannot begin with \"#\"";
    if (k.front() == '[')
        return "a key name cannot begin with \"[\"";
    return nullptr;
}

// Only NUL and line breaks are refused. Outer blanks and quote pairs are handled by storedValue
// instead.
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
            // Other control characters and DEL are shown as \x with two capital hex digits, so
            // byte 0x1B shows as \x1B.
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else
            out += static_cast<char>(c);
    }
    // A name of 100 characters shows its first 80, then "...", all inside the quotes.
    if (name.size() > kShownLength)
        out += "...";
    return out + "\"";
}

// The value as it goes into the file: as given, or in double quotes when the
// reader would otherwise trim it or take a pair of quotes off it.
std::string storedValue(const std::string& v)
{
    // For example, " a" is quoted because of its leading blank, and 'x' is stored as "'x'" so the
    // reader strips only the outer pair. A lone quote character has size 1 and is stored as it is.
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

}  // namespace

namespace profile {

void checkWrite(const ProfileKeyWrite& w, const std::string& path)
{
    // The path is named only when one is given. applyProfileWrites passes "", so its messages name
    // no file.
    const std::string of = path.empty() ? std::string() : " of " + path;
    // The section is checked before the key, and the key before the value, so the message reports
    // the first problem in that order.
    if (const char* why = sectionProblem(w.section))
        throw SettingsNameError("Cannot store section " + shown(w.section) + of + ": " + why + ".");
    if (const char* why = keyProblem(w.key))
        throw SettingsNameError("Cannot store key " + shown(w.key) + " in section " + shown(w.section) + of + ": " +
                                why + ".");
    if (const char* why = valueProblem(w.value))
        throw SettingsNameError("Cannot store the value of key " + shown(w.key) + " in section " + shown(w.section) +
                                of + ": " + why + ".");
}

// ---------------------------------------------------------------------------

WritePlan::WritePlan(std::string_view bytes, const std::vector<ProfileKeyWrite>& writes) : bytes_(bytes)
{
    // The order matters: scan looks names up in what group built, and assemble walks the edits in
    // the file order that scan recorded them.
    group(writes);
    scan();
    assemble();
}

std::size_t WritePlan::size() const
{
    // The total equals the length of the joined output, so joined can reserve the full size once.
    std::size_t n = 0;
    for (const Piece& p : pieces_)
        n += p.size;
    return n;
}

void WritePlan::group(const std::vector<ProfileKeyWrite>& writes)
{
    FoldedIndex byName;
    for (const auto& w : writes) {
        // A repeated section and key keeps its first position but takes the latest value. Writes
        // A=1, B=2, A=3 give A=3 followed by B=2.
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
    // unseen_ counts the batch's sections not yet met in the file, which lets scan stop early.
    unseen_ = sections_.size();
}

// New keys of a section go after its last line that is not blank.
void WritePlan::closeSection(std::size_t current, const Line& lastContent)
{
    if (current == kNone)
        return;
    // An empty edit at the end of the last non-blank line, or at the header when there is none,
    // places missing keys before trailing blank lines. The section index marks the edit as an
    // insertion.
    edits_.push_back(Edit{lastContent.after, lastContent.after, current, {}});
}

void WritePlan::scan()
{
    LineScanner lines(bytes_);
    Line l;
    Line lastContent;
    std::size_t current = kNone;
    while (lines.next(l)) {
        // The first line that has an ending sets the ending used for all added lines. A file with
        // no line ending gets "\n" below.
        if (eol_.empty() && l.after > l.end)
            eol_ = bytes_.substr(l.end, l.after - l.end);
        const LineInfo info = classify(bytes_, l);
        if (info.kind == LineKind::Section) {
            closeSection(current, lastContent);
            current = kNone;
            // Once every section of the batch has been met, later duplicate headers are left
            // alone.
            if (unseen_ == 0)
                break;  // every section of the batch is behind us
            const auto it = sectionByName_.find(info.name);
            // Only the first section of a name takes the writes, matching lookupProfileValue,
            // which reads only the first.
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
            // Only the first occurrence of a key is replaced. The edit spans from just after "="
            // to the line end, so the name part stays as written.
            if (it != sec.byName.end() && !sec.keys[it->second].found) {
                Key& key = sec.keys[it->second];
                key.found = true;
                edits_.push_back(Edit{info.eq + 1, l.end, kNone, key.value});
            }
        }
        // Blank lines do not move lastContent, but comment lines and other non-key lines do.
        if (!trimmed(bytes_.substr(l.begin, l.end - l.begin)).empty())
            lastContent = l;
    }
    closeSection(current, lastContent);
    if (eol_.empty())
        eol_ = "\n";
}

void WritePlan::keep(std::size_t from, std::size_t to)
{
    if (to > from)
        pieces_.push_back(Piece{false, from, to - from});
}

void WritePlan::add(std::string_view text)
{
    if (text.empty())
        return;
    // Consecutive additions extend the last piece when it ends exactly at the end of added_, which
    // keeps the piece count small.
    if (!pieces_.empty() && pieces_.back().added && pieces_.back().offset + pieces_.back().size == added_.size())
        pieces_.back().size += text.size();
    else
        pieces_.push_back(Piece{true, added_.size(), text.size()});
    added_ += text;
}

// Text added at the very end of a file whose last line has no line break
// first gives that line one.
void WritePlan::endLastLine(std::size_t at)
{
    // endedLastLine_ makes this happen once. For example, "[A]\nx=1" with a new key y becomes
    // "[A]\nx=1\ny=…".
    if (at == bytes_.size() && !endedLastLine_ && !bytes_.empty() && bytes_.back() != '\r' && bytes_.back() != '\n') {
        add(eol_);
        endedLastLine_ = true;
    }
}

void WritePlan::assemble()
{
    std::size_t cursor = 0;
    // Edits are in file order, so the cursor only moves forward. A replacement edit drops the
    // bytes from its from to its to and adds the stored value in their place.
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
        // An insertion where every key was already found adds nothing, not even a line ending.
        if (!any)
            continue;
        endLastLine(e.from);
        // An added line ended by a lone CR right before an LF would join
        // that LF into one line break and swallow the blank line it ends.
        const std::string_view eol = eol_ == "\r" && e.from < bytes_.size() && bytes_[e.from] == '\n' ? "\r\n" : eol_;
        for (const Key& k : sections_[e.section].keys)
            if (!k.found)
                addKeyLine(k, eol);
    }
    keep(cursor, bytes_.size());
    // Sections never met in the file are appended at its end in the order of their first write,
    // each header followed by all of its keys.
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

void WritePlan::addKeyLine(const Key& k, std::string_view eol)
{
    add(k.name);
    add("=");
    add(k.value);
    add(eol);
}

}  // namespace profile

namespace {

std::string joined(const WritePlan& plan)
{
    std::string out;
    out.reserve(plan.size());
    plan.forEachPiece([&](std::string_view p) { out += p; });
    return out;
}

}  // namespace

// The match ignores case for both section and key. On false, value is left as it was.
bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value)
{
    LineScanner lines(bytes);
    Line l;
    bool inSection = false;
    while (lines.next(l)) {
        const LineInfo info = classify(bytes, l);
        if (info.kind == LineKind::Section) {
            // Leaving the first matching section ends the search, even if a later section has the
            // same name.
            if (inSection)
                return false;  // the first section of that name is the one read
            inSection = equalsIgnoringCase(info.name, section);
        } else if (inSection && info.kind == LineKind::Key && equalsIgnoringCase(info.name, key)) {
            // The text after "=" up to the line end goes to readValue, which per the comments
            // above trims it and removes one pair of quotes.
            value = readValue(std::string_view(bytes).substr(info.eq + 1, l.end - info.eq - 1));
            return true;
        }
    }
    return false;
}

std::string applyProfileWrites(const std::string& bytes, const std::vector<ProfileKeyWrite>& writes)
{
    // Every write is checked before any planning, so an invalid write throws SettingsNameError and
    // no text is produced.
    for (const auto& w : writes)
        checkWrite(w, std::string());
    return joined(WritePlan(bytes, writes));
}

std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& value)
{
    return applyProfileWrites(bytes, {ProfileKeyWrite{section, key, value}});
}

// Accepts, after trimming, decimal with an optional sign, hex after "0x" or "0X", and hex after
// "$". Anything else yields def.
std::int32_t parseProfileInteger(const std::string& text, std::int32_t def)
{
    const std::string t(trimmed(text));
    if (t.empty())
        return def;
    auto parseHex = [&](const std::string& digits) -> std::int32_t {
        // Up to 8 hex digits are taken as a 32-bit pattern, so "0xFFFFFFFF" yields -1 and 9 digits
        // yield def.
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
    // "0x" alone is too short for this branch; the decimal path then meets "x" and yields def.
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
    // A lone sign yields def.
    if (i >= t.size())
        return def;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return def;
        v = v * 10 + (t[i] - '0');
        // The bound 2147483648 lets "-2147483648" through and stops growth before long long could
        // overflow. A positive 2147483648 is rejected below.
        if (v > 2147483648LL)
            return def;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return def;
    return static_cast<std::int32_t>(v);
}

}  // namespace runqlx
