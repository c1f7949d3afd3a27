// The first bytes of a Windows program, for tests that only need its header:
// the DOS stub pointing at a PE header for `machine` (0x014C: 32-bit x86,
// 0x8664: x86-64) with the optional header's `subsystem` (2: windowed,
// 3: console), the header placed at `offset`.
#pragma once
#include <string>

namespace runqlx {

inline std::string peImage(unsigned machine, unsigned subsystem, size_t offset = 0x80)
{
    std::string b(offset + 0x200, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = static_cast<char>(offset & 0xFF);
    b[0x3D] = static_cast<char>(offset >> 8);
    b.replace(offset, 4, std::string("PE\0\0", 4));
    b[offset + 4] = static_cast<char>(machine & 0xFF);
    b[offset + 5] = static_cast<char>(machine >> 8);
    b[offset + 20] = static_cast<char>(0xF0);  // the optional header's size
    b[offset + 24 + 68] = static_cast<char>(subsystem);
    return b;
}

}  // namespace runqlx
