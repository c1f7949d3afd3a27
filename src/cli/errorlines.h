// runqlx-cli: every line a command writes to standard error begins with the
// command ("runqlx-cli schedule: ..."), so that a script's log tells whose
// error it is, whichever part of the logic wrote it.
#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace runqlx::cli {

// A stream buffer that passes whole lines on to `to`, each beginning with
// "runqlx-cli COMMAND: ". A line that begins so already is kept; one that
// begins "runqlx-cli: " or "COMMAND: " gets the whole beginning instead. An
// unfinished last line is passed on when the buffer goes (as a line).
class CommandErrorLines : public std::streambuf {
public:
    CommandErrorLines(std::ostream& to, const std::string& command);
    ~CommandErrorLines() override;

    CommandErrorLines(const CommandErrorLines&) = delete;
    CommandErrorLines& operator=(const CommandErrorLines&) = delete;

    // The line with its beginning, as it is passed on (without its line feed).
    std::string prefixed(const std::string& line) const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void passOn();

    std::ostream& to_;
    std::string command_;
    std::string line_;
};

}  // namespace runqlx::cli
