// Reading the program's messages in tests: what failed stands on the first
// line, its cause on the next.
#pragma once
#include <string>

namespace runqlx {

inline std::string firstLine(const std::string& message)
{
    return message.substr(0, message.find('\n'));
}

}  // namespace runqlx
