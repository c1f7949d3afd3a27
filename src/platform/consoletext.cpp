/*
 * Turns program output into console lines. ConsoleDecoder makes UTF-8 from code-page bytes and
 * holds back a cut UTF-8 character. ConsoleScreen::write decodes the text to code points and runs
 * them through a state machine that persists across calls, so an escape sequence split between two
 * writes is still read whole. Characters overwrite line_ at column_, controls move or erase, and a
 * line feed or form feed moves line_ into finished_, which takeFinishedLines hands over.
 */
#include "platform/consoletext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace runqlx {

namespace {

// Tab stops every 8 columns: a tab at column 3 goes to 8, at 8 to 16.
constexpr size_t kTabWidth = 8;
// A program that moves the cursor absurdly far does not get a line that big.
constexpr size_t kMaxColumn = 4096;

std::string utf8Of(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

// The first number of a control's parameters, `fallback` when there is none.
size_t firstNumber(const std::string& params, size_t fallback)
{
    size_t i = 0;
    while (i < params.size() && (params[i] < '0' || params[i] > '9'))
        ++i;
    // No digit, or an empty first field as in ";40", gives the fallback, since digits after a ';'
    // belong to a later field.
    if (i == params.size() || (i > 0 && params[i - 1] == ';'))
        return fallback;
    size_t n = 0;
    // Parsing stops once n reaches kMaxColumn, so long digit runs cannot overflow; a zero, as in
    // "0C", also means the fallback.
    while (i < params.size() && params[i] >= '0' && params[i] <= '9' && n < kMaxColumn)
        n = n * 10 + static_cast<size_t>(params[i++] - '0');
    return n == 0 ? fallback : n;
}

// The number after the last ';' ("12;40" -> 40), `fallback` when there is none.
size_t lastNumber(const std::string& params, size_t fallback)
{
    // Without a ';' there is no column field, so "5H" (row only) gives the fallback, column 1.
    const size_t semi = params.rfind(';');
    return firstNumber(semi == std::string::npos ? std::string() : params.substr(semi + 1), fallback);
}

}  // namespace

std::string ConsoleDecoder::feed(std::string_view bytes)
{
    std::string text = pending_;
    text.append(bytes);
    size_t complete = text.size();
    if (codePage_ == CodePage::Utf8) {
        // A sequence cut at the end waits for the next piece.
        for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
            const auto c = static_cast<unsigned char>(text[text.size() - back]);
            if ((c & 0xC0) == 0x80)
                continue;
            const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
            // A trailing lead byte whose sequence is longer than what follows it starts the
            // held-back tail; up to three continuation bytes are stepped over to find it.
            if (need > back && c >= 0xC2 && c <= 0xF4)
                complete = text.size() - back;
            break;
        }
    }
    pending_.assign(text, complete);
    return toUtf8(std::string_view(text).substr(0, complete), codePage_);
}

std::string ConsoleDecoder::flush()
{
    std::string rest = toUtf8(pending_, codePage_);
    pending_.clear();
    return rest;
}

void ConsoleScreen::write(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        size_t n = utf8SequenceAt(utf8, i);
        char32_t code = c;
        if (n > 1) {
            // An n-byte lead keeps its low 7-n bits (mask 0xFF >> (n+1)): C3 A9 gives 0x03 << 6 |
            // 0x29 = U+00E9.
            code = static_cast<char32_t>(c & (0xFF >> (n + 1)));
            for (size_t k = 1; k < n; ++k)
                code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        } else if (n == 0) {
            // An unreadable byte shows as U+FFFD and only that byte is consumed.
            code = 0xFFFD;
            n = 1;
        }
        i += n;

        switch (state_) {
        case State::Text:
            if (code == 0x1B)
                state_ = State::Escape;
            else if (code < 0x20 || code == 0x7F)
                control(code);
            else
                put(code);
            break;
        case State::Escape:
            if (code == '[') {
                state_ = State::Csi;
                params_.clear();
            } else if (code == ']') {
                state_ = State::Osc;
            } else {
                state_ = State::Text;  // a two-character sequence: nothing to show
            }
            break;
        case State::Csi:
            if (code >= 0x40 && code <= 0x7E) {
                state_ = State::Text;
                escape(code, params_);
            } else if (params_.size() < 64) {
                params_ += static_cast<char>(code < 0x80 ? code : '?');
            }
            break;
        case State::Osc:
            // A title or similar, ended by BEL or ESC backslash.
            if (code == 0x07)
                state_ = State::Text;
            else if (code == 0x1B)
                state_ = State::OscEscape;
            break;
        case State::OscEscape:
            // An ESC not followed by a backslash does not end the title; the character after it is
            // dropped with the title.
            state_ = code == '\\' ? State::Text : State::Osc;
            break;
        }
    }
}

void ConsoleScreen::put(char32_t c)
{
    // Characters past kMaxColumn are dropped; a cursor beyond the line's end pads it with blanks
    // first.
    if (column_ >= kMaxColumn)
        return;
    if (column_ < line_.size())
        line_[column_] = c;
    else {
        line_.resize(column_, U' ');
        line_ += c;
    }
    ++column_;
}

void ConsoleScreen::finishLine()
{
    finished_.push_back(utf8Of(line_));
    line_.clear();
    column_ = 0;
}

void ConsoleScreen::control(char32_t c)
{
    switch (c) {
    case U'\n':
        finishLine();
        break;
    case U'\r':
        column_ = 0;
        break;
    case U'\b':
        if (column_ > 0)
            --column_;
        break;
    case U'\t':
        column_ = std::min(kMaxColumn, (column_ / kTabWidth + 1) * kTabWidth);
        if (line_.size() < column_)
            line_.resize(column_, U' ');
        break;
    case U'\f':
        // A printer's form feed starts a new page: a new line here.
        finishLine();
        break;
    default:
        break;  // bell and other controls show nothing
    }
}

void ConsoleScreen::escape(char32_t final, const std::string& params)
{
    const bool privateMode = !params.empty() && params[0] == '?';
    switch (final) {
    case U'C':  // cursor forward
        column_ = std::min(kMaxColumn, column_ + firstNumber(params, 1));
        if (line_.size() < column_)
            line_.resize(column_, U' ');
        break;
    case U'D':  // cursor back
        // Moving back further than the column stops at column 0.
        column_ -= std::min(column_, firstNumber(params, 1));
        break;
    case U'G':  // cursor to column
        // Controls count columns from 1; firstNumber with fallback 1 never returns 0, so
        // subtracting 1 cannot wrap.
        column_ = std::min(kMaxColumn, firstNumber(params, 1) - 1);
        break;
    case U'H':  // cursor to row;column: the row is not kept, the column is
    case U'f':
        column_ = std::min(kMaxColumn, lastNumber(params, 1) - 1);
        break;
    case U'K': {  // erase in line
        // Mode 0 cuts at the cursor, 1 blanks from the start through the cursor's cell, anything
        // else clears the line; the column stays, so later text is padded out to it.
        const size_t mode = params.empty() ? 0 : static_cast<size_t>(std::atoi(params.c_str()));
        if (mode == 0) {
            if (column_ < line_.size())
                line_.resize(column_);
        } else if (mode == 1) {
            for (size_t k = 0; k <= column_ && k < line_.size(); ++k)
                line_[k] = U' ';
        } else {
            line_.clear();
        }
        break;
    }
    case U'h':
    case U'l':
        // Only the exact parameters "?25" change visibility: h shows the cursor, l hides it.
        if (privateMode && params == "?25")
            cursorVisible_ = final == U'h';
        break;
    default:
        break;  // colours, screen clears and the like change no text here
    }
}

std::vector<std::string> ConsoleScreen::takeFinishedLines()
{
    std::vector<std::string> out;
    // The swap leaves finished_ empty, so each line is returned once.
    out.swap(finished_);
    return out;
}

std::string ConsoleScreen::currentLine() const
{
    return utf8Of(line_);
}

}  // namespace runqlx
