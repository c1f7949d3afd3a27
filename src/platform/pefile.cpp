#include "platform/pefile.h"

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
