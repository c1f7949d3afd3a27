// A Linux path as wine's default Z: drive names it to a Windows program:
// "/a/b" becomes "Z:\a\b".
#pragma once
#include <string>

namespace runqlx::testing {

inline std::string windowsForm(const std::string& path)
{
    std::string out = "Z:" + path;
    for (auto& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

}  // namespace runqlx::testing
