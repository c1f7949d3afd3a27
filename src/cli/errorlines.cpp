/*
 * Stream buffer that collects characters in line_ until a line feed, then has passOn write the
 * whole line, given its command prefix by prefixed, to the target stream. Whatever path the
 * characters come by (single puts or bulk writes), they pass through overflow one at a time. The
 * destructor passes on an unfinished last line, then flushes.
 */
#include "cli/errorlines.h"

namespace runqlx::cli {

CommandErrorLines::CommandErrorLines(std::ostream& to, const std::string& command) : to_(to), command_(command) {}

CommandErrorLines::~CommandErrorLines()
{
    if (!line_.empty())
        passOn();
    to_.flush();
}

std::string CommandErrorLines::prefixed(const std::string& line) const
{
    const std::string full = "runqlx-cli " + command_ + ": ";
    // For command "schedule", full is "runqlx-cli schedule: ", so a blank line becomes "runqlx-cli
    // schedule:" with no trailing space.
    if (line.empty())  // a blank line of a message, without a trailing blank
        return full.substr(0, full.size() - 1);
    if (line.compare(0, full.size(), full) == 0)
        return line;
    // "runqlx-cli: oops" and "schedule: oops" both become "runqlx-cli schedule: oops"; the short
    // beginning is replaced, not doubled.
    for (const std::string& part : {std::string("runqlx-cli: "), command_ + ": "})
        if (line.compare(0, part.size(), part) == 0)
            return full + line.substr(part.size());
    return full + line;
}

void CommandErrorLines::passOn()
{
    to_ << prefixed(line_) << '\n';
    line_.clear();
}

CommandErrorLines::int_type CommandErrorLines::overflow(int_type c)
{
    // An end-of-file write adds nothing and reports success.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    if (ch == '\n')
        passOn();
    else
        line_ += ch;
    return c;
}

std::streamsize CommandErrorLines::xsputn(const char* s, std::streamsize n)
{
    for (std::streamsize i = 0; i < n; ++i)
        overflow(traits_type::to_int_type(s[i]));
    return n;
}

int CommandErrorLines::sync()
{
    // Only the target is flushed; a partial line stays in line_ until its line feed or the
    // destructor.
    to_.flush();
    return 0;
}

}  // namespace runqlx::cli
