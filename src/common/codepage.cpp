/*
 * Converts text between UTF-8 and the single-byte pages of CodePage, and guesses which Windows
 * page a text uses. toUtf8 and rereadLatin1Range map each high byte through singleByte and encode
 * it with appendUtf8. fromUtf8 goes the other way: it decodes each sequence with codePointAt and
 * searches singleByte's mapping backwards in byteFor. utf8SequenceAt is the one well-formedness
 * check, shared by the conversions, isValidUtf8 and CodePageTally.
 */
#include "common/codepage.h"

#include <cstdint>

#include "common/bytescan.h"

namespace runqlx {

namespace {

// Bytes 128..255 of the DOS console's code page.
constexpr std::uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes 128..159 of Windows 1252 (160..255 are Latin-1); its five unused
// bytes keep their own values, as Windows itself reads them.
constexpr std::uint16_t kCp1252Low[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// The length follows the code point's size: U+00E9 is below 0x800, so it takes two bytes,
// 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

namespace {

// Bytes below 0x80 are ASCII in every page. Utf8 breaks out together with Cp1252, so a stray byte
// in UTF-8 text is read as 1252. From 0xA0 up, 1252 equals Latin-1, so only 0x80..0x9F need
// kCp1252Low; for example, 0x85 takes entry 5.
std::uint32_t singleByte(unsigned char c, CodePage codePage)
{
    if (c < 0x80)
        return c;
    switch (codePage) {
    case CodePage::Cp437:
        return kCp437High[c - 0x80];
    case CodePage::Latin1:
        return c;
    case CodePage::Utf8:
    case CodePage::Cp1252:
        break;
    }
    return c < 0xA0 ? kCp1252Low[c - 0x80] : c;
}

bool isBoxDrawing(unsigned char c)
{
    return c >= 0xB0 && c <= 0xDF;
}

}  // namespace

// Requires i < s.size(). Lead bytes 0xC0, 0xC1 and those above 0xF4 give 0. lo and hi narrow the
// second byte: after 0xE0 and 0xF0 they keep out overlong forms, after 0xED surrogates, and after
// 0xF4 code points above U+10FFFF. So E0 80 80 fails, because 0x80 < 0xA0.
size_t utf8SequenceAt(std::string_view s, size_t i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid; CodePageTally::advance waits on
    // this case when more text may follow.
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

bool isValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string toUtf8(std::string_view bytes, CodePage codePage)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            const size_t end = firstHighByte(bytes, i);
            out.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        // Only Utf8 keeps multi-byte sequences. A lone 0xE9 at the end of the text gives 0 here,
        // falls through to singleByte, and becomes C3 A9.
        if (codePage == CodePage::Utf8) {
            if (const size_t n = utf8SequenceAt(bytes, i); n > 0) {
                out.append(bytes.substr(i, n));
                i += n;
                continue;
            }
        }
        appendUtf8(out, static_cast<char32_t>(singleByte(c, codePage)));
        ++i;
    }
    return out;
}

namespace {

// Latin Extended-A (U+0100..U+017F) without marks, as Windows' best fit
// gives them in a Western code page; "?" where there is no plain letter.
constexpr std::string_view kLatinExtendedABase = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
                                                 "lLlNnNnNnn??OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinExtendedABase.size() == 0x80);

// The code point of the UTF-8 sequence of length n at `at`.
char32_t codePointAt(std::string_view s, size_t at, size_t n)
{
    // Strips the length bits of the lead byte and the 10 tag of each continuation byte: C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9. n must come from utf8SequenceAt.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
    if (n == 1)
        return b(0);
    if (n == 2)
        return static_cast<char32_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
    if (n == 3)
        return static_cast<char32_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
    return static_cast<char32_t>(((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F));
}

// The byte of `c` in a single-byte code page; 0 when the page has none.
unsigned char byteFor(char32_t c, CodePage codePage)
{
    // Scans the 128 high bytes in order for each character, so the lowest byte that maps to it
    // wins. Under Latin1, U+0080..U+00FF map back to themselves, and the unused bytes of Cp1252
    // map back to their own values.
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        if (singleByte(static_cast<unsigned char>(b), codePage) == static_cast<std::uint32_t>(c))
            return static_cast<unsigned char>(b);
    return 0;
}

}  // namespace

std::string fromUtf8(std::string_view text, CodePage codePage)
{
    if (codePage == CodePage::Utf8)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t n = utf8SequenceAt(text, i);
        // A byte that starts no well-formed sequence is copied unchanged, so text that is not
        // UTF-8 passes through as it is.
        if (n == 0) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const char32_t cp = codePointAt(text, i, n);
        i += n;
        // A character with no byte in the page falls back to its entry in kLatinExtendedABase
        // (U+0141 takes entry 0x41), and then to '?'.
        if (const unsigned char b = byteFor(cp, codePage); b != 0)
            out += static_cast<char>(b);
        else if (cp >= 0x100 && cp < 0x180)
            out += kLatinExtendedABase[cp - 0x100];
        else
            out += '?';
    }
    return out;
}

std::string rereadLatin1Range(std::string_view utf8, CodePage codePage)
{
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 4);
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = utf8SequenceAt(utf8, i);
        // Only two-byte sequences hold U+0080..U+00FF, so cp <= 0xFF picks exactly that range. The
        // low byte is read again through singleByte: C3 A9 becomes the UTF-8 of whatever the page
        // maps 0xE9 to.
        if (n == 2) {
            const char32_t cp = codePointAt(utf8, i, n);
            if (cp <= 0xFF) {
                appendUtf8(out, static_cast<char32_t>(singleByte(static_cast<unsigned char>(cp), codePage)));
                i += n;
                continue;
            }
        }
        // Any other sequence is copied whole. A byte that starts no sequence is copied alone, so
        // the scan always moves forward.
        const size_t take = n == 0 ? 1 : n;
        out.append(utf8.substr(i, take));
        i += take;
    }
    return out;
}

CodePage likelyWindowsCodePage(std::string_view bytes)
{
    CodePageTally tally;
    tally.advance(bytes, true);
    return tally.likelyWindowsCodePage();
}

// counted_ and checked_ advance independently. `text` must begin with what earlier calls saw,
// because neither cursor looks back.
void CodePageTally::advance(std::string_view text, bool complete)
{
    while ((counted_ = firstHighByte(text, counted_)) < text.size()) {
        ++high_;
        if (isBoxDrawing(static_cast<unsigned char>(text[counted_])))
            ++box_;
        ++counted_;
    }
    // Once a bad sequence is found this stops for good, and checked_ stays where the sequence
    // failed.
    while (validUtf8_ && checked_ < text.size()) {
        if (static_cast<unsigned char>(text[checked_]) < 0x80) {
            checked_ = firstHighByte(text, checked_);
            continue;
        }
        const size_t n = utf8SequenceAt(text, checked_);
        if (n > 0) {
            checked_ += n;
            continue;
        }
        // A character the next block may complete is waited for.
        if (!complete && text.size() - checked_ < 4)
            break;
        validUtf8_ = false;
    }
}

CodePage CodePageTally::likelyWindowsCodePage() const
{
    if (high_ == 0)
        return CodePage::Cp437;
    // With 10 high bytes, 5 box-drawing ones give 10 >= 10 and so 437; 4 give 8 < 10 and so 1252.
    return 2 * box_ >= high_ ? CodePage::Cp437 : CodePage::Cp1252;
}

}  // namespace runqlx
