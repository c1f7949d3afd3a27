// Text without the blanks that pad it in fixed columns.
#pragma once
#include <string_view>

namespace runqlx {

// `s` without its leading and trailing blanks (tabs and other spaces stay).
inline std::string_view withoutBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace runqlx
