// The byte scans find what a byte-by-byte look finds, wherever the byte lies
// in a word of eight and whatever lies around it.
#include <gtest/gtest.h>

#include <string>

#include "common/bytescan.h"

namespace runqlx {
namespace {

TEST(ByteScan, FindsWhatALookAtEachByteFinds)
{
    // Bytes around the edges of each kind: controls, blank, printable, DEL, high.
    const unsigned char kinds[] = {0x00, 0x09, 0x0A, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x80, 0x9F, 0xC3, 0xFF};
    for (const unsigned char odd : kinds)
        for (const unsigned char filler : {0x20, 0x41, 0x7F, 0xE9})
            for (std::size_t at = 0; at < 20; ++at)
                for (std::size_t from : {std::size_t{0}, std::size_t{3}, at}) {
                    std::string text(21, static_cast<char>(filler));
                    text[at] = static_cast<char>(odd);
                    std::size_t high = text.size(), control = text.size();
                    for (std::size_t i = text.size(); i-- > from;) {
                        if (static_cast<unsigned char>(text[i]) >= 0x80)
                            high = i;
                        if (static_cast<unsigned char>(text[i]) < 0x20)
                            control = i;
                    }
                    SCOPED_TRACE(std::to_string(odd) + " in " + std::to_string(filler) + " at " + std::to_string(at) +
                                 " from " + std::to_string(from));
                    EXPECT_EQ(firstHighByte(text, from), high);
                    EXPECT_EQ(firstControlByte(text, from), control);
                }
}

}  // namespace
}  // namespace runqlx
