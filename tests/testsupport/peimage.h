// The first bytes of a Windows program, for tests that only need its header:
// the DOS stub pointing at a PE header for `machine` (0x014C: 32-bit x86,
// 0x8664: x86-64) with the optional header's `subsystem` (2: windowed,
// 3: console), the header placed at `offset`.
#pragma once
#include <string>
#include <vector>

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

// A 64-bit Windows program whose import table names `libraries` (one section
// at file offset 0x200 and address 0x1000 holds the table and the names).
inline std::string peImageImporting(unsigned subsystem, const std::vector<std::string>& libraries)
{
    auto put = [](std::string& b, size_t at, unsigned value, size_t width) {
        for (size_t k = 0; k < width; ++k)
            b[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    constexpr size_t pe = 0x80, optional = pe + 24, sections = optional + 0xF0;
    constexpr size_t raw = 0x200;
    constexpr unsigned rva = 0x1000;
    std::string b = peImage(0x8664, subsystem, pe);
    b.resize(raw + 0x400, '\0');
    put(b, pe + 6, 1, 2);                // one section
    put(b, optional, 0x20B, 2);          // PE32+
    put(b, optional + 112 + 8, rva, 4);  // the import table's address
    b.replace(sections, 6, ".idata");
    put(b, sections + 8, 0x400, 4);   // its size in memory
    put(b, sections + 12, rva, 4);    // its address
    put(b, sections + 16, 0x400, 4);  // its size in the file
    put(b, sections + 20, raw, 4);    // where it is in the file
    size_t name = (libraries.size() + 1) * 20;
    for (size_t i = 0; i < libraries.size(); ++i) {
        put(b, raw + i * 20 + 12, rva + static_cast<unsigned>(name), 4);
        b.replace(raw + name, libraries[i].size(), libraries[i]);
        name += libraries[i].size() + 1;
    }
    return b;
}

}  // namespace runqlx
