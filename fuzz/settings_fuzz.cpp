// Whatever bytes a profile file holds and whatever bytes a write names, the
// store keeps its word: a write is refused, or the written key reads back as
// written and every other key reads as before. The indexed reader answers as
// the one-key lookup does (in blocks as well), and a batch gives the bytes of
// its writes made one by one.
//
// Input: the file, then up to two writes, the parts separated by \x01:
//   FILE \x01 SECTION \x01 KEY \x01 VALUE [\x01 SECTION \x01 KEY \x01 VALUE]
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/textfile.h"
#include "settings/settingsfile.h"

namespace {

using runqlx::SettingsBatch;

std::vector<std::string> splitInput(const std::string& bytes)
{
    std::vector<std::string> parts(1);
    for (char c : bytes) {
        if (c == '\x01' && parts.size() < 7)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string trimmedName(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    return s.substr(b);
}

// Section and key names the file seems to hold, found without the store's own
// rules: every bracketed name and every name before a "=", paired each with each.
std::vector<std::pair<std::string, std::string>> namesIn(const std::string& bytes)
{
    std::vector<std::string> sections{"Options"}, keys{"QLX Version"};
    for (const std::string& line : runqlx::splitLines(bytes)) {
        const auto open = line.find('['), close = line.find(']');
        if (open != std::string::npos && close != std::string::npos && close > open && sections.size() < 12)
            sections.push_back(trimmedName(line.substr(open + 1, close - open - 1)));
        const auto eq = line.find('=');
        if (eq != std::string::npos && keys.size() < 16)
            keys.push_back(trimmedName(line.substr(0, eq)));
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& s : sections)
        for (const auto& k : keys)
            pairs.emplace_back(s, k);
    return pairs;
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

struct Found {
    bool present = false;
    std::string value;
    bool operator==(const Found&) const = default;
};

Found lookup(const std::string& bytes, const std::string& section, const std::string& key)
{
    Found f;
    f.present = runqlx::lookupProfileValue(bytes, section, key, f.value);
    if (!f.present)
        f.value.clear();
    return f;
}

// The indexed reader, whether it takes the text at once or in small blocks as
// from a file, and the one-key lookup agree on every name.
void checkReader(const std::string& bytes, const std::vector<std::pair<std::string, std::string>>& names)
{
    const auto reader = runqlx::SettingsReader::fromBytes(bytes);
    const auto inBlocks = runqlx::SettingsReader::fromBlocks(bytes, 1 + bytes.size() % 7);
    for (const auto& [s, k] : names) {
        const Found f = lookup(bytes, s, k);
        const std::string expected = f.present ? f.value : "\x02<absent>";
        if (reader.readString(s, k, "\x02<absent>") != expected ||
            inBlocks.readString(s, k, "\x02<absent>") != expected)
            std::abort();
    }
}

// One write: refused, or the key reads back as written and every other name
// reads as before. Returns the new bytes, or nothing when refused.
bool checkWrite(const std::string& before, const SettingsBatch::Write& w,
                const std::vector<std::pair<std::string, std::string>>& names, std::string& after)
{
    try {
        after = runqlx::applyProfileWrite(before, w.section, w.key, w.value);
    } catch (const std::invalid_argument&) {
        return false;
    }
    const Found back = lookup(after, w.section, w.key);
    if (!back.present || back.value != w.value.substr(0, runqlx::SettingsFile::kMaxValueLength))
        std::abort();
    for (const auto& [s, k] : names) {
        if (sameName(s, w.section) && sameName(k, w.key))
            continue;
        if (!(lookup(before, s, k) == lookup(after, s, k)))
            std::abort();
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16 * 1024)
        return 0;
    const std::vector<std::string> parts = splitInput(std::string(reinterpret_cast<const char*>(data), size));
    const std::string& file = parts[0];
    auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    std::vector<SettingsBatch::Write> writes;
    for (std::size_t i = 1; i < parts.size(); i += 3)
        writes.push_back({part(i), part(i + 1), part(i + 2)});

    std::string v;
    runqlx::lookupProfileValue(file, "Options", "QLX Version", v);
    runqlx::parseProfileInteger(v, 0);

    auto names = namesIn(file);
    for (const auto& w : writes)
        names.emplace_back(w.section, w.key);
    checkReader(file, names);

    // The writes one by one, each checked against the file as it stood.
    std::string bytes = file;
    bool refused = false;
    for (const auto& w : writes) {
        std::string after;
        if (!checkWrite(bytes, w, names, after)) {
            refused = true;
            break;
        }
        bytes = std::move(after);
    }
    if (!refused)
        checkReader(bytes, names);

    // The batch: refused when any of its writes is, else the same bytes.
    try {
        const std::string batched = runqlx::applyProfileWrites(file, writes);
        if (refused || batched != bytes)
            std::abort();
    } catch (const std::invalid_argument&) {
        if (!refused)
            std::abort();
    }
    return 0;
}
