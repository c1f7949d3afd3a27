// Which terminal emulator shows a console program started from the menu, and
// with which words: the user's $TERMINAL first, then the system's
// x-terminal-emulator, then a well-known terminal found on PATH. Each takes
// the program and its arguments as separate words (no shell in between).
#pragma once
#include <string>
#include <vector>

namespace runqlx {

// The command that runs `command` (program and arguments) in a terminal
// window, keeping the window open until the user presses Enter once the
// program has ended; empty when no terminal can be found. `terminal` is
// $TERMINAL (a command text, split as a shell would, without expansion);
// `pathList` is $PATH.
std::vector<std::string> terminalCommand(const std::vector<std::string>& command, const std::string& terminal,
                                         const std::string& pathList);

}  // namespace runqlx
