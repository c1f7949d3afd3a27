#include "settings/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"

namespace runqlx {

SettingsWriteError::SettingsWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// One physical line of the file: its text and its terminator, kept apart so
// that a rewrite keeps the line's own ending.
struct RawLine {
    std::string text;
    std::string eol;
};

std::vector<RawLine> splitRaw(const std::string& bytes)
{
    std::vector<RawLine> out;
    size_t i = 0, start = 0;
    const size_t n = bytes.size();
    while (i < n) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            RawLine l{bytes.substr(start, i - start), {}};
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
                l.eol = "\r\n";
                i += 2;
            } else {
                l.eol = std::string(1, bytes[i]);
                ++i;
            }
            out.push_back(std::move(l));
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        out.push_back({bytes.substr(start), {}});
    return out;
}

// A section header's name, or false when the line is not one.
bool sectionName(const std::string& text, std::string& name)
{
    const std::string t = trim(text);
    if (t.size() < 2 || t[0] != '[')
        return false;
    const auto close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

// A key line's key, or false for comments and lines without "=".
bool keyName(const std::string& text, std::string& key, size_t& eqPos)
{
    const std::string t = trim(text);
    if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[')
        return false;
    eqPos = text.find('=');
    if (eqPos == std::string::npos)
        return false;
    key = trim(text.substr(0, eqPos));
    return !key.empty();
}

// The file a symbolic link at `path` leads to; `path` itself when it is no
// link or the link leads nowhere.
std::string resolvedLinkTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

std::string sanitizeValue(const std::string& v)
{
    std::string out = v;
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

}  // namespace

bool lookupProfileValue(const std::string& bytes, const std::string& section, const std::string& key,
                        std::string& value)
{
    bool inSection = false;
    for (const RawLine& l : splitRaw(bytes)) {
        std::string name;
        if (sectionName(l.text, name)) {
            if (inSection)
                return false;  // the first section of that name is the one read
            inSection = equalsIgnoringCase(name, section);
            continue;
        }
        if (!inSection)
            continue;
        std::string k;
        size_t eq = 0;
        if (keyName(l.text, k, eq) && equalsIgnoringCase(k, key)) {
            value = trim(l.text.substr(eq + 1));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (value.size() > SettingsFile::kMaxValueLength)
                value.resize(SettingsFile::kMaxValueLength);
            return true;
        }
    }
    return false;
}

std::string applyProfileWrite(const std::string& bytes, const std::string& section, const std::string& key,
                              const std::string& rawValue)
{
    const std::string value = sanitizeValue(rawValue);
    std::vector<RawLine> lines = splitRaw(bytes);
    // The file's own line-ending style for lines we add.
    std::string eol = "\n";
    for (const RawLine& l : lines)
        if (!l.eol.empty()) {
            eol = l.eol;
            break;
        }

    long sectionLine = -1;
    long lastContent = -1;  // last non-blank line of the section
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (sectionName(lines[i].text, name)) {
            if (sectionLine >= 0)
                break;
            if (equalsIgnoringCase(name, section)) {
                sectionLine = static_cast<long>(i);
                lastContent = sectionLine;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        std::string k;
        size_t eq = 0;
        if (keyName(lines[i].text, k, eq) && equalsIgnoringCase(k, key)) {
            lines[i].text = lines[i].text.substr(0, eq + 1) + value;
            std::string out;
            for (const RawLine& l : lines)
                out += l.text + l.eol;
            return out;
        }
        if (!trim(lines[i].text).empty())
            lastContent = static_cast<long>(i);
    }

    const std::string newLine = key + "=" + value;
    if (sectionLine >= 0) {
        auto pos = static_cast<size_t>(lastContent);
        if (lines[pos].eol.empty())
            lines[pos].eol = eol;
        lines.insert(lines.begin() + static_cast<long>(pos) + 1, RawLine{newLine, eol});
    } else {
        if (!lines.empty() && lines.back().eol.empty())
            lines.back().eol = eol;
        lines.push_back({"[" + section + "]", eol});
        lines.push_back({newLine, eol});
    }
    std::string out;
    for (const RawLine& l : lines)
        out += l.text + l.eol;
    return out;
}

std::int32_t parseProfileInteger(const std::string& text, std::int32_t def)
{
    const std::string t = trim(text);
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

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

std::function<void()>& SettingsFile::beforeRenameHook()
{
    static std::function<void()> hook;
    return hook;
}

SettingsReader::SettingsReader(const std::string& path) : bytes_(readFileBytes(path).value_or(std::string())) {}

std::string SettingsReader::readString(const std::string& section, const std::string& key,
                                       const std::string& def) const
{
    std::string value;
    return lookupProfileValue(bytes_, section, key, value) ? value : def;
}

std::int32_t SettingsReader::readInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    return parseProfileInteger(readString(section, key, std::string()), def);
}

bool SettingsReader::readFlag(const std::string& section, const std::string& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

std::string SettingsFile::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    return SettingsReader(path_).readString(section, key, def);
}

std::int32_t SettingsFile::readInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    return SettingsReader(path_).readInteger(section, key, def);
}

bool SettingsFile::readFlag(const std::string& section, const std::string& key, bool def) const
{
    return SettingsReader(path_).readFlag(section, key, def);
}

void SettingsFile::writeString(const std::string& section, const std::string& key, const std::string& value) const
{
    // A settings file that is a symbolic link is written where the link points,
    // so that the rename replaces the linked file and the link stays.
    const std::string target = resolvedLinkTarget(path_);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(target.c_str(), W_OK) != 0))
        throw SettingsWriteError(path_);

    std::string old;
    if (exists) {
        auto bytes = readFileBytes(target);
        if (!bytes)
            throw SettingsWriteError(path_);
        old = std::move(*bytes);
    }
    const std::string updated = applyProfileWrite(old, section, key, value);

    const std::string parent = folderPart(target);
    const bool atRoot = parent.empty() && !target.empty() && target[0] == kPathSeparator;
    const std::string folder = !parent.empty() ? parent : std::string(1, atRoot ? kPathSeparator : '.');
    // A hidden temporary file beside the target, so that the rename stays on one file system.
    std::string tempName(1, '.');
    tempName += fileNamePart(target);
    tempName += ".XXXXXX";
    std::string tmpl = joinPath(folder, tempName);
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw SettingsWriteError(path_);
    const std::string tmp(name.data());
    bool ok = true;
    size_t done = 0;
    while (ok && done < updated.size()) {
        const ssize_t n = ::write(fd, updated.data() + done, updated.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    if (ok)  // keep the file's permissions; a new file gets the usual ones
        (void)::fchmod(fd, exists ? (st.st_mode & 07777) : 0644);
    if (ok)
        ok = ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok && beforeRenameHook())
        beforeRenameHook()();
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        throw SettingsWriteError(path_);
    }
}

void SettingsFile::writeInteger(const std::string& section, const std::string& key, std::int32_t value) const
{
    writeString(section, key, std::to_string(value));
}

void SettingsFile::writeFlag(const std::string& section, const std::string& key, bool value) const
{
    writeString(section, key, value ? "1" : "0");
}

}  // namespace runqlx
