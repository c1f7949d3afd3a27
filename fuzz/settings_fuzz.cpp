// Whatever bytes a profile file holds, reading never crashes, and a write
// followed by a read gives back the value written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input is split into a file, a section, a key and a value.
    const size_t a = bytes.size() / 2, b = a + (bytes.size() - a) / 3, c = b + (bytes.size() - b) / 2;
    const std::string file = bytes.substr(0, a);
    std::string section = bytes.substr(a, b - a);
    std::string key = bytes.substr(b, c - b);
    std::string value = bytes.substr(c);

    std::string v;
    runqlx::lookupProfileValue(file, "Options", "QLX Version", v);
    runqlx::parseProfileInteger(v, 0);
    runqlx::parseProfileInteger(value, 0);

    // Names the program writes are printable, without brackets, "=" or line breaks,
    // and do not start or end with blanks; values are kept as written (line
    // breaks become blanks, surrounding blanks and quotes are the reader's).
    auto clean = [](std::string s) {
        std::string out;
        for (char ch : s)
            if (ch > ' ' && ch < 127 && ch != '[' && ch != ']' && ch != '=' && ch != ';' && ch != '#')
                out += ch;
        return out.empty() ? std::string("k") : out;
    };
    section = clean(section);
    key = clean(key);
    std::string plainValue;
    for (char ch : value)
        if (ch > ' ' && ch != '"' && ch != '\'' && ch != '\r' && ch != '\n')
            plainValue += ch;
    if (plainValue.size() > runqlx::SettingsFile::kMaxValueLength)
        plainValue.resize(runqlx::SettingsFile::kMaxValueLength);

    const std::string written = runqlx::applyProfileWrite(file, section, key, plainValue);
    std::string back;
    if (!runqlx::lookupProfileValue(written, section, key, back) || back != plainValue)
        std::abort();
    return 0;
}
