// How the bytes a console program writes on its pseudo-terminal are read
// into the UTF-8 the terminal model takes: a program of this system writes
// UTF-8 (a byte that is not is read as Windows 1252, so that it shows rather
// than vanishes); Wine's console writes UTF-8 too, but a program whose C
// runtime is Wine's own has its bytes passed on unconverted, as the
// characters U+0080 to U+00FF, which are read in the console's code page.
#pragma once
#include <string>
#include <string_view>

#include "common/codepage.h"

namespace runqlx {

struct ConsoleReading {
    CodePage codePage = CodePage::Utf8;  // the bytes' code page (UTF-8: as above)
    // The text is UTF-8 in which U+0080..U+00FF stand for bytes of
    // `passedThrough` (the program's own code page).
    bool bytesPassedThrough = false;
    CodePage passedThrough = CodePage::Cp437;
};

// Bytes read piece by piece as they arrive: a UTF-8 character cut between
// two pieces waits for its rest.
class ConsoleDecoder {
public:
    explicit ConsoleDecoder(ConsoleReading reading = {}) : reading_(reading) {}
    // The UTF-8 text of what can be read so far.
    std::string feed(std::string_view bytes);
    // The rest held back, read as it is (at the end of the output).
    std::string flush();

private:
    std::string decode(std::string_view bytes) const;

    ConsoleReading reading_;
    std::string pending_;
};

}  // namespace runqlx
