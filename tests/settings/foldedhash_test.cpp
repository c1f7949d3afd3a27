// The name hash of the profile index folds eight bytes at a time; it must fold
// exactly as the byte-wise ASCII fold does, or a name in another letter case
// would hash elsewhere and not be found.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/asciicase.h"
#include "settings/profiletextinternal.h"

namespace runqlx {
namespace {

TEST(FoldedHash, WordFoldAgreesWithTheAsciiFoldInEveryByte)
{
    // Every byte value in every place of the word, beside neighbours that
    // fold ("A", "Z") and that do not ("@", "[", 0x80, 0xC1, 0xDA).
    const unsigned char neighbours[] = {'A', '@', 'Z', '[', 0x80, 0xC1, 0xDA, 'z'};
    for (int place = 0; place < 8; ++place) {
        for (int b = 0; b < 256; ++b) {
            unsigned char bytes[8];
            std::memcpy(bytes, neighbours, 8);
            bytes[place] = static_cast<unsigned char>(b);
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            const std::uint64_t folded = profile::foldedWord(word);
            unsigned char out[8];
            std::memcpy(out, &folded, 8);
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(out[i], static_cast<unsigned char>(lowerAscii(static_cast<char>(bytes[i]))))
                    << "byte " << b << " in place " << place << ", looking at place " << i;
        }
    }
}

TEST(FoldedHash, SameHashForNamesThatDifferOnlyInCase)
{
    // Lengths below, at and past one word, and with a part word left over.
    for (const std::string name : {"", "x", "Sort By", "SortByXY", "Sort By Column", "Normalization Factor 16"}) {
        const std::string lower = toLowerAscii(name);
        const std::string upper = toUpperAscii(name);
        for (std::uint64_t seed : {0u, 1u, 7u}) {
            EXPECT_EQ(profile::foldedHash(name, seed), profile::foldedHash(lower, seed)) << name;
            EXPECT_EQ(profile::foldedHash(name, seed), profile::foldedHash(upper, seed)) << name;
        }
    }
}

}  // namespace
}  // namespace runqlx
