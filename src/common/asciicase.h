// Letter case of ASCII text, as file names and settings names are compared:
// "A".."Z" and "a".."z" are the same letter, every other byte (a Latin-1
// letter, a UTF-8 byte) stays as it is.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace runqlx {

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string toLowerAscii(std::string text)
{
    for (char& c : text)
        c = lowerAscii(c);
    return text;
}

inline std::string toUpperAscii(std::string text)
{
    for (char& c : text)
        c = upperAscii(c);
    return text;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

inline bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace runqlx
