#include "platform/pefile.h"

#include <sys/stat.h>

#include <cstdint>

#include "common/textfile.h"

namespace runqlx {

namespace {

constexpr size_t kPeOffsetField = 0x3C;
// Signature (4), machine (2), then the rest of the file header (18).
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kSubsystemOffset = 68;  // within the optional header, same for PE32 and PE32+
// Where a header is looked for at most: real executables put it in the first
// few hundred bytes.
constexpr size_t kMaxHeaderOffset = 1 << 16;

std::uint32_t little(std::string_view b, size_t at, size_t width)
{
    std::uint32_t v = 0;
    for (size_t k = 0; k < width; ++k)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}

}  // namespace

PeHeader parsePeHeader(std::string_view b)
{
    PeHeader h;
    if (b.size() < kPeOffsetField + 4 || b[0] != 'M' || b[1] != 'Z')
        return h;
    const std::uint32_t pe = little(b, kPeOffsetField, 4);
    if (pe > kMaxHeaderOffset || pe + kFileHeaderSize > b.size())
        return h;
    if (b.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return h;
    h.valid = true;
    switch (little(b, pe + 4, 2)) {
    case 0x014C:
        h.machine = PeMachine::I386;
        break;
    case 0x8664:
        h.machine = PeMachine::Amd64;
        break;
    default:
        h.machine = PeMachine::Other;
        break;
    }
    const size_t optional = pe + kFileHeaderSize;
    const std::uint32_t optionalSize = little(b, pe + 20, 2);
    if (optionalSize < kSubsystemOffset + 2 || optional + kSubsystemOffset + 2 > b.size())
        return h;
    switch (little(b, optional + kSubsystemOffset, 2)) {
    case 2:
        h.subsystem = PeSubsystem::Windows;
        break;
    case 3:
        h.subsystem = PeSubsystem::Console;
        break;
    default:
        h.subsystem = PeSubsystem::Other;
        break;
    }
    return h;
}

std::vector<std::string> parsePeImports(std::string_view b)
{
    std::vector<std::string> names;
    if (!parsePeHeader(b).valid)
        return names;
    const std::uint32_t pe = little(b, kPeOffsetField, 4);
    const size_t optional = pe + kFileHeaderSize;
    const std::uint32_t sections = little(b, pe + 6, 2);
    const std::uint32_t optionalSize = little(b, pe + 20, 2);
    if (optional + 2 > b.size())
        return names;
    // The data directories follow the fixed part, which is longer for PE32+.
    const std::uint32_t magic = little(b, optional, 2);
    const size_t directories = optional + (magic == 0x20B ? 112 : 96);
    if (magic != 0x10B && magic != 0x20B)
        return names;
    if (directories + 16 > b.size() || directories + 16 > optional + optionalSize)
        return names;
    const std::uint32_t importRva = little(b, directories + 8, 4);
    const size_t table = optional + optionalSize;
    // The file offset of a relative virtual address, through the section holding it.
    auto offsetOf = [&](std::uint32_t rva) -> size_t {
        for (std::uint32_t s = 0; s < sections && table + 40 * (s + 1) <= b.size(); ++s) {
            const size_t at = table + 40 * s;
            const std::uint32_t virtualSize = little(b, at + 8, 4);
            const std::uint32_t address = little(b, at + 12, 4);
            const std::uint32_t rawSize = little(b, at + 16, 4);
            const std::uint32_t raw = little(b, at + 20, 4);
            const std::uint32_t span = virtualSize > rawSize ? virtualSize : rawSize;
            if (rva >= address && rva - address < span && rva - address < rawSize)
                return static_cast<size_t>(raw) + (rva - address);
        }
        return b.size();
    };
    if (importRva == 0)
        return names;
    // Descriptors of 20 bytes each, ended by one of zeros; the name's address at 12.
    for (size_t at = offsetOf(importRva); at + 20 <= b.size() && names.size() < 256; at += 20) {
        const std::uint32_t nameRva = little(b, at + 12, 4);
        if (nameRva == 0)
            break;
        const size_t name = offsetOf(nameRva);
        if (name >= b.size())
            break;
        const size_t end = b.find('\0', name);
        if (end == std::string_view::npos || end - name > 260)
            break;
        names.emplace_back(b.substr(name, end - name));
    }
    return names;
}

std::vector<std::string> readPeImports(const std::string& path)
{
    // Engines and tools are small; a file far larger than one is not read.
    constexpr off_t kMaxImage = 64 << 20;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size > kMaxImage)
        return {};
    const auto bytes = readFileBytes(path);
    return bytes ? parsePeImports(*bytes) : std::vector<std::string>{};
}

PeHeader readPeHeader(const std::string& path)
{
    std::string bytes = readFileHead(path, 4096);
    // A header further in than the first block: read up to it.
    if (bytes.size() >= kPeOffsetField + 4) {
        const std::uint32_t pe = little(bytes, kPeOffsetField, 4);
        if (pe + 256 > bytes.size() && pe <= kMaxHeaderOffset)
            bytes = readFileHead(path, pe + 256);
    }
    return parsePeHeader(bytes);
}

}  // namespace runqlx
