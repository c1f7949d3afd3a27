// Single-byte code pages of the engine's world, read into UTF-8: the DOS
// console's 437 (box drawing, accented letters), Windows 1252, Latin-1, and
// UTF-8 itself. What a native or a Windows engine prints or writes is decoded
// with one of these before it is shown.
#pragma once
#include <string>
#include <string_view>

namespace runqlx {

enum class CodePage { Utf8, Cp437, Cp1252, Latin1 };

// Appends the character in UTF-8 (one to four bytes).
void appendUtf8(std::string& out, char32_t c);

// True when the text is well-formed UTF-8 (shortest forms, no surrogates).
bool isValidUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the byte
// there does not start one (also when the sequence is cut off at the end).
size_t utf8SequenceAt(std::string_view text, size_t i);

// The text in UTF-8. For `CodePage::Utf8` every well-formed sequence is kept
// and any other byte is read as code page 1252, so that a stray single-byte
// character is shown rather than lost.
std::string toUtf8(std::string_view bytes, CodePage codePage);

// The text (UTF-8; any byte that is not well-formed UTF-8 is kept as it is)
// as bytes of a single-byte code page, the way Windows converts it: each
// character the page holds as its byte, a letter of Latin Extended-A
// without its mark ("\xC5\x81\xC3\xB3d\xC5\xBA" -> "L\xF3dz" in 1252), and
// any other character as "?". For `CodePage::Utf8` the text is returned as
// it is.
std::string fromUtf8(std::string_view text, CodePage codePage);

// UTF-8 text in which the characters U+0080 to U+00FF stand for single
// bytes (as Wine's C runtime hands a console program's bytes on to its
// console), with those characters read in `codePage` instead.
std::string rereadLatin1Range(std::string_view utf8, CodePage codePage);

// The code page a recap or console text most likely uses when it comes from
// a Windows program: 437 when box-drawing bytes make up at least half of its
// bytes above 127, otherwise 1252. A text with no such byte gives 437.
CodePage likelyWindowsCodePage(std::string_view bytes);

// What isValidUtf8 and likelyWindowsCodePage say of a text, gathered as the
// text grows (a large file read a block at a time), each byte looked at once.
class CodePageTally {
public:
    // Looks at what `text` (the whole text so far, which only grows) has
    // beyond what was looked at before; `complete` when it is all of it, so
    // that a character cut off at its end is not waited for.
    void advance(std::string_view text, bool complete);
    bool validUtf8() const { return validUtf8_; }
    CodePage likelyWindowsCodePage() const;

private:
    std::size_t counted_ = 0;  // bytes tallied for the Windows guess
    std::size_t checked_ = 0;  // bytes known to be well-formed UTF-8
    std::size_t high_ = 0;
    std::size_t box_ = 0;
    bool validUtf8_ = true;
};

}  // namespace runqlx
