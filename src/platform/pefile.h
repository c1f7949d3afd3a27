// What a Windows program's executable header says about it: for which
// processor it was built (a 32-bit program needs a 32-bit wine), whether it
// is a console program (which needs a terminal to be seen) or a windowed one,
// and which libraries it imports (its C runtime decides how its text reaches
// the console).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace runqlx {

enum class PeMachine { Unknown, I386, Amd64, Other };
enum class PeSubsystem { Unknown, Console, Windows, Other };

struct PeHeader {
    bool valid = false;  // an "MZ" file with a "PE" header behind it
    PeMachine machine = PeMachine::Unknown;
    PeSubsystem subsystem = PeSubsystem::Unknown;
};

// Reads the header from the file's first bytes (the DOS stub, then the PE
// header where the stub points); anything short or malformed is not valid.
PeHeader parsePeHeader(std::string_view bytes);

// The header of the file at `path` (not valid when it cannot be read).
PeHeader readPeHeader(const std::string& path);

// The names of the libraries the program imports, as its import table
// spells them ("msvcrt.dll", "KERNEL32.dll"); none when the file is not a
// Windows program or its table cannot be read.
std::vector<std::string> parsePeImports(std::string_view bytes);
std::vector<std::string> readPeImports(const std::string& path);

}  // namespace runqlx
