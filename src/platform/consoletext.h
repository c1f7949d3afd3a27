// What a console shows of a program's output: the bytes read in the program's
// code page, and the few terminal controls a console program (or wine's
// console) uses applied to the lines: carriage return to the line's start
// (progress lines overwrite themselves), backspace, tabs, erase to the end of
// the line, cursor moves along the line. Other escape sequences (colours,
// cursor visibility, window titles) are read and dropped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.h"

namespace runqlx {

// Bytes in a code page, read piece by piece as they arrive: a UTF-8
// character cut between two pieces waits for its rest.
class ConsoleDecoder {
public:
    explicit ConsoleDecoder(CodePage codePage = CodePage::Utf8) : codePage_(codePage) {}
    // The UTF-8 text of what can be read so far.
    std::string feed(std::string_view bytes);
    // The rest held back, read as it is (at the end of the output).
    std::string flush();
    CodePage codePage() const { return codePage_; }

private:
    CodePage codePage_;
    std::string pending_;
};

// The lines of a console: finished lines and the line the cursor is on.
class ConsoleScreen {
public:
    // Applies UTF-8 text with its controls.
    void write(std::string_view utf8);
    // Lines finished (by a line feed) since the last call, in order.
    std::vector<std::string> takeFinishedLines();
    // The line the cursor is on, as it now reads (UTF-8).
    std::string currentLine() const;
    bool cursorVisible() const { return cursorVisible_; }

private:
    void put(char32_t c);
    void finishLine();
    void control(char32_t c);
    void escape(char32_t final, const std::string& params);

    enum class State { Text, Escape, Csi, Osc, OscEscape };
    State state_ = State::Text;
    std::string params_;
    std::u32string line_;
    size_t column_ = 0;
    bool cursorVisible_ = true;
    std::vector<std::string> finished_;
};

}  // namespace runqlx
