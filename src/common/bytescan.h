// Finding the next byte of a kind in a long text eight bytes at a time: the
// plain ASCII and the printable runs that make up most of a recap are passed
// over without looking at each of their bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace runqlx {

// The position of the first byte at or after `from` that is not plain ASCII
// (0x80 or more), or text.size().
inline std::size_t firstHighByte(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & kHigh)
            break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return i;
    return text.size();
}

// The position of the first byte at or after `from` below 0x20 (a control
// character), or text.size().
inline std::size_t firstControlByte(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // A byte below 0x20 with its high bit clear borrows through (b - 0x20);
        // one with its high bit set is not below 0x20.
        if ((word - 0x20 * kOnes) & ~word & kHigh)
            break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20)
            return i;
    return text.size();
}

}  // namespace runqlx
