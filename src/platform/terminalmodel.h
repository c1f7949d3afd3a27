// The engine console's terminal: libvterm reads what the program writes on
// its pseudo-terminal (text and escape sequences, UTF-8) into a screen of
// rows and columns and the lines that scroll off its top; the keys the user
// types come out as the bytes a terminal sends for them. The window only
// draws the rows and lines and hands the keys on.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

// Keys that are not plain characters.
enum class TerminalKey {
    Enter,
    Tab,
    Backspace,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Modifier keys held with a key (may be combined).
enum TerminalModifier : unsigned { kNoModifier = 0, kShift = 1, kAlt = 2, kControl = 4 };

class TerminalModel {
public:
    // A screen of `rows` by `columns` cells, empty, the cursor at its top left.
    TerminalModel(int rows = 25, int columns = 80);
    ~TerminalModel();
    TerminalModel(const TerminalModel&) = delete;
    TerminalModel& operator=(const TerminalModel&) = delete;

    // Reads output of the program (UTF-8 with the terminal's controls). An
    // escape sequence or character cut between two pieces waits for its rest.
    void write(std::string_view utf8);

    // Bytes the terminal answers the program with (to a request for the
    // cursor's place, for instance), to be sent as its input; taken once.
    std::string takeAnswers();

    // Lines that scrolled off the screen's top since the last call, oldest
    // first, as text (UTF-8, without trailing blanks).
    std::vector<std::string> takeScrolledLines();

    int rows() const;
    int columns() const;
    // A row of the screen as text (UTF-8, without trailing blanks); an empty
    // cell reads as a blank.
    std::string row(int index) const;
    // The last row holding text or the cursor: the rows below it are empty.
    int lastUsedRow() const;

    int cursorRow() const;
    int cursorColumn() const;
    // The cursor's place in the text of its row, in characters (a wide
    // character fills two columns but is one character).
    int cursorIndexInRow() const;
    bool cursorVisible() const;

    // True when the screen, its cursor or the scrolled lines changed since the
    // last call.
    bool takeChanged();

    // The bytes a terminal sends for a key or a typed character, as the
    // program has set the terminal's modes (cursor keys, for instance).
    std::string keyBytes(TerminalKey key, unsigned modifiers = kNoModifier);
    std::string characterBytes(char32_t character, unsigned modifiers = kNoModifier);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace runqlx
