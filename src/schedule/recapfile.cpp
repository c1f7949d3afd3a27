/*
 * Turns the engine's recap file into something a view can show. It finds the path from the
 * statistic file, tells a web page from printer text, and turns printer control characters into
 * line breaks or drops them. The code page is either the user's choice or, for Automatic, judged
 * from the engine kind and the byte tally. The choice round-trips through a name kept in the
 * configuration. Pieces are cut only after a line feed, so screen text and decoding done piece by
 * piece match the whole.
 */
#include "schedule/recapfile.h"

#include "common/asciicase.h"
#include "common/bytescan.h"

namespace runqlx {

std::string recapFilePath(const std::string& statisticFile)
{
    return statisticFile + ".prn";
}

bool looksLikeHtml(const std::string& text)
{
    std::size_t pos = 0;
    // The byte order mark is skipped only at the very start, before any blanks.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    // Fourteen characters hold the longest start, "<!doctype html", and rfind at position 0 works
    // as a prefix test.
    const std::string head = toLowerAscii(text.substr(pos, 14));
    for (const char* start : {"<!doctype html", "<html", "<head", "<body"})
        if (head.rfind(start, 0) == 0)
            return true;
    return false;
}

std::string recapScreenText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of printable characters goes over as it is.
        if (const std::size_t end = firstControlByte(text, i); end > i) {
            out.append(text.substr(i, end - i));
            i = end;
            if (i == text.size())
                break;
        }
        const char c = text[i];
        if (c == '\r') {
            out += '\n';
            // A CR directly followed by LF gives one line break, because the LF is consumed here.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\f' || c == '\n') {
            out += '\n';
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out;
}

std::size_t recapPieceEnd(std::string_view text, std::size_t from, std::size_t size)
{
    // For example, with 100 bytes, from 0, size 40 and the first LF at or after 40 at position 55,
    // the piece ends at 56. Ending after an LF keeps a CR LF pair in one piece.
    if (size >= text.size() - from)
        return text.size();
    const std::size_t lf = text.find('\n', from + size);
    return lf == std::string_view::npos ? text.size() : lf + 1;
}

CodePage recapCodePage(const std::string& bytes, RecapEncoding chosen, bool windowsEngine)
{
    CodePageTally tally;
    tally.advance(bytes, true);
    return recapCodePage(tally.validUtf8(), tally.likelyWindowsCodePage(), chosen, windowsEngine);
}

CodePage recapCodePage(bool validUtf8, CodePage windowsGuess, RecapEncoding chosen, bool windowsEngine)
{
    switch (chosen) {
    case RecapEncoding::Utf8:
        return CodePage::Utf8;
    case RecapEncoding::Cp437:
        return CodePage::Cp437;
    case RecapEncoding::Cp1252:
        return CodePage::Cp1252;
    case RecapEncoding::Automatic:
        break;
    }
    // A Windows engine's recap is never chosen as UTF-8 here; only windowsGuess decides it.
    if (!windowsEngine && validUtf8)
        return CodePage::Utf8;
    return windowsGuess;
}

const char* recapEncodingName(RecapEncoding encoding)
{
    switch (encoding) {
    case RecapEncoding::Utf8:
        return "utf-8";
    case RecapEncoding::Cp437:
        return "cp437";
    case RecapEncoding::Cp1252:
        return "cp1252";
    case RecapEncoding::Automatic:
        break;
    }
    return "automatic";
}

RecapEncoding recapEncodingFromName(const std::string& name)
{
    // "automatic" needs no entry: it, any unknown name and any differently cased name all fall
    // through to Automatic.
    for (RecapEncoding e : {RecapEncoding::Utf8, RecapEncoding::Cp437, RecapEncoding::Cp1252})
        if (name == recapEncodingName(e))
            return e;
    return RecapEncoding::Automatic;
}

}  // namespace runqlx
