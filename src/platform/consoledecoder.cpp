/*
 * Turns a console program's bytes into UTF-8 for the terminal model. feed stores a UTF-8 character
 * cut at a piece's end in pending_ and puts it in front of the next piece. flush reads what
 * remains, and decode converts from the code page, then rereads passed-through bytes.
 */
#include "platform/consoledecoder.h"

namespace runqlx {

std::string ConsoleDecoder::decode(std::string_view bytes) const
{
    std::string text = toUtf8(bytes, reading_.codePage);
    if (reading_.bytesPassedThrough)
        text = rereadLatin1Range(text, reading_.passedThrough);
    return text;
}

std::string ConsoleDecoder::feed(std::string_view bytes)
{
    std::string text = pending_;
    text.append(bytes);
    size_t complete = text.size();
    if (reading_.codePage == CodePage::Utf8) {
        // A sequence cut at the end waits for the next piece.
        for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
            const auto c = static_cast<unsigned char>(text[text.size() - back]);
            if ((c & 0xC0) == 0x80)
                continue;
            const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
            // Only a lead byte 0xC2..0xF4 needing more bytes than follow it is held: text ending
            // E2 82 holds both, E2 82 AC passes whole.
            if (need > back && c >= 0xC2 && c <= 0xF4)
                complete = text.size() - back;
            break;
        }
    }
    pending_.assign(text, complete);
    return decode(std::string_view(text).substr(0, complete));
}

std::string ConsoleDecoder::flush()
{
    std::string rest = decode(pending_);
    pending_.clear();
    return rest;
}

}  // namespace runqlx
