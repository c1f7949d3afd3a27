/*
 * Wraps a libvterm terminal and its screen. Impl holds the library handles and gathers what the
 * callbacks report: damage, cursor moves and cursor visibility set a changed flag, lines pushed
 * off the top are kept as text, and bytes the terminal emits pile up in one output buffer. Program
 * output goes in through write. The take methods then hand over answers, scrolled lines or the
 * flag and reset each one. Rows are read cell by cell on demand. Key translation shares the output
 * buffer, so it sets pending answers aside while capturing a key's bytes.
 */
#include "platform/terminalmodel.h"

#include <vterm.h>

#include <utility>

#include "common/codepage.h"

namespace runqlx {

struct TerminalModel::Impl {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    // Holds both the program's answers and a key's bytes, which keyBytes and characterBytes keep
    // apart.
    std::string output;  // what the terminal sends: answers and keys
    // Lines scrolled off the top since the last takeScrolledLines, oldest first.
    std::vector<std::string> scrolled;
    bool cursorVisible = true;
    // Set by each callback and by pushLine, cleared only by takeChanged.
    bool changed = false;

    static int damage(VTermRect, void* user)
    {
        static_cast<Impl*>(user)->changed = true;
        return 1;
    }
    static int moveCursor(VTermPos, VTermPos, int, void* user)
    {
        static_cast<Impl*>(user)->changed = true;
        return 1;
    }
    static int setTermProp(VTermProp prop, VTermValue* value, void* user)
    {
        auto* d = static_cast<Impl*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) {
            d->cursorVisible = value->boolean != 0;
            d->changed = true;
        }
        return 1;
    }
    static int pushLine(int columns, const VTermScreenCell* cells, void* user)
    {
        auto* d = static_cast<Impl*>(user);
        d->scrolled.push_back(cellsText(cells, columns));
        d->changed = true;
        return 1;
    }
    static void sendOutput(const char* bytes, size_t length, void* user)
    {
        static_cast<Impl*>(user)->output.append(bytes, length);
    }

    // The text of a row of cells, trailing blanks dropped.
    static std::string cellsText(const VTermScreenCell* cells, int columns)
    {
        std::string text;
        for (int col = 0; col < columns;) {
            const VTermScreenCell& cell = cells[col];
            // A zero first character or the value (uint32_t)-1 reads as one blank column.
            if (cell.chars[0] == 0 || cell.chars[0] == static_cast<uint32_t>(-1)) {
                text += ' ';
            } else {
                for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k)
                    appendUtf8(text, static_cast<char32_t>(cell.chars[k]));
            }
            // A wide cell advances col by its width, so the cell it covers is skipped. A width-2
            // character at column 4 moves the loop to column 6.
            col += cell.width > 1 ? cell.width : 1;
        }
        // Cells "a", "b", blank, blank give "ab". A row of only blanks gives "".
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    std::vector<VTermScreenCell> cellsOf(int rowIndex) const
    {
        int rows = 0, columns = 0;
        vterm_get_size(vt, &rows, &columns);
        std::vector<VTermScreenCell> cells(static_cast<size_t>(columns));
        for (int col = 0; col < columns; ++col)
            vterm_screen_get_cell(screen, VTermPos{rowIndex, col}, &cells[static_cast<size_t>(col)]);
        return cells;
    }

    VTermPos cursor() const
    {
        VTermPos pos{0, 0};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos;
    }
};

namespace {

VTermKey vtermKey(TerminalKey key)
{
    switch (key) {
    case TerminalKey::Enter:
        return VTERM_KEY_ENTER;
    case TerminalKey::Tab:
        return VTERM_KEY_TAB;
    case TerminalKey::Backspace:
        return VTERM_KEY_BACKSPACE;
    case TerminalKey::Escape:
        return VTERM_KEY_ESCAPE;
    case TerminalKey::Up:
        return VTERM_KEY_UP;
    case TerminalKey::Down:
        return VTERM_KEY_DOWN;
    case TerminalKey::Left:
        return VTERM_KEY_LEFT;
    case TerminalKey::Right:
        return VTERM_KEY_RIGHT;
    case TerminalKey::Insert:
        return VTERM_KEY_INS;
    case TerminalKey::Delete:
        return VTERM_KEY_DEL;
    case TerminalKey::Home:
        return VTERM_KEY_HOME;
    case TerminalKey::End:
        return VTERM_KEY_END;
    case TerminalKey::PageUp:
        return VTERM_KEY_PAGEUP;
    case TerminalKey::PageDown:
        return VTERM_KEY_PAGEDOWN;
    default:
        break;
    }
    // F1 maps to function 1 and F12 to 12, because the enum lists F1 to F12 in order after
    // PageDown.
    const int function = static_cast<int>(key) - static_cast<int>(TerminalKey::F1) + 1;
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(function));
}

VTermModifier vtermModifiers(unsigned modifiers)
{
    unsigned m = VTERM_MOD_NONE;
    if (modifiers & kShift)
        m |= VTERM_MOD_SHIFT;
    if (modifiers & kAlt)
        m |= VTERM_MOD_ALT;
    if (modifiers & kControl)
        m |= VTERM_MOD_CTRL;
    return static_cast<VTermModifier>(m);
}

}  // namespace

TerminalModel::TerminalModel(int rows, int columns) : d_(std::make_unique<Impl>())
{
    d_->vt = vterm_new(rows, columns);
    vterm_set_utf8(d_->vt, 1);
    vterm_output_set_callback(d_->vt, &Impl::sendOutput, d_.get());
    d_->screen = vterm_obtain_screen(d_->vt);
    // Lines scrolled off the top are kept by the window; none is asked back.
    static const VTermScreenCallbacks callbacks = {
        &Impl::damage, nullptr, &Impl::moveCursor, &Impl::setTermProp, nullptr, nullptr, &Impl::pushLine, nullptr,
    };
    vterm_screen_set_callbacks(d_->screen, &callbacks, d_.get());
    // The reset may emit bytes through sendOutput. The next line discards them, so takeAnswers
    // starts empty.
    vterm_screen_reset(d_->screen, 1);
    d_->output.clear();
}

TerminalModel::~TerminalModel()
{
    // Only the terminal handle is freed here. Impl and its strings go with d_ afterwards.
    vterm_free(d_->vt);
}

void TerminalModel::write(std::string_view utf8)
{
    if (!utf8.empty())
        vterm_input_write(d_->vt, utf8.data(), utf8.size());
}

std::string TerminalModel::takeAnswers()
{
    return std::exchange(d_->output, {});
}

std::vector<std::string> TerminalModel::takeScrolledLines()
{
    return std::exchange(d_->scrolled, {});
}

int TerminalModel::rows() const
{
    int rows = 0, columns = 0;
    vterm_get_size(d_->vt, &rows, &columns);
    return rows;
}

int TerminalModel::columns() const
{
    int rows = 0, columns = 0;
    vterm_get_size(d_->vt, &rows, &columns);
    return columns;
}

std::string TerminalModel::row(int index) const
{
    // An index out of range gives "", the same text as an empty row.
    if (index < 0 || index >= rows())
        return {};
    const auto cells = d_->cellsOf(index);
    return Impl::cellsText(cells.data(), static_cast<int>(cells.size()));
}

int TerminalModel::lastUsedRow() const
{
    // Scans upward from the bottom, stopping below the cursor's row. With 25 rows, the cursor on
    // row 3 and text on row 10, it returns 10. With nothing below the cursor, it returns 3.
    for (int r = rows() - 1; r > cursorRow(); --r)
        if (!row(r).empty())
            return r;
    return cursorRow();
}

int TerminalModel::cursorRow() const
{
    return d_->cursor().row;
}

int TerminalModel::cursorColumn() const
{
    return d_->cursor().col;
}

int TerminalModel::cursorIndexInRow() const
{
    const VTermPos pos = d_->cursor();
    const auto cells = d_->cellsOf(pos.row);
    int index = 0;
    // Counts cells, not columns. With a width-2 character at column 0, "x" at column 2 and the
    // cursor at column 3, the count is 2.
    for (int col = 0; col < pos.col && col < static_cast<int>(cells.size());) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        ++index;
        col += cell.width > 1 ? cell.width : 1;
    }
    return index;
}

bool TerminalModel::cursorVisible() const
{
    return d_->cursorVisible;
}

bool TerminalModel::takeChanged()
{
    return std::exchange(d_->changed, false);
}

std::string TerminalModel::keyBytes(TerminalKey key, unsigned modifiers)
{
    // Answers the program has not yet taken are saved and put back, so the returned bytes hold
    // only this key's output.
    const std::string pending = takeAnswers();
    vterm_keyboard_key(d_->vt, vtermKey(key), vtermModifiers(modifiers));
    std::string bytes = takeAnswers();
    d_->output = pending;
    return bytes;
}

std::string TerminalModel::characterBytes(char32_t character, unsigned modifiers)
{
    const std::string pending = takeAnswers();
    vterm_keyboard_unichar(d_->vt, static_cast<uint32_t>(character), vtermModifiers(modifiers));
    std::string bytes = takeAnswers();
    d_->output = pending;
    return bytes;
}

}  // namespace runqlx
