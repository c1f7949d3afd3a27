// Runs a command line through /bin/sh for CLI tests and captures its output.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace runqlx {

struct CommandResult {
    int exitCode = -1;
    std::string out;  // standard output (standard error too when merged)
};

inline CommandResult runCommand(const std::string& command)
{
    CommandResult r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// What runqlx-cli COMMAND writes to standard error for `text`: every line
// begins with the command (a blank line without a trailing blank).
inline std::string errorLines(const std::string& command, const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        out += "runqlx-cli " + command + ":" + (line.empty() ? "" : " " + line) + "\n";
        start = end + 1;
    }
    return out;
}

// Single-quotes a text for /bin/sh.
inline std::string shellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The command as run by an ordinary user, for the cases root cannot stage
// (files it may not read or write): as "nobody" when the tests run as root
// and setpriv is there, as it is when they do not run as root; "" when
// neither can be had.
inline std::string asOrdinaryUser(const std::string& command)
{
    if (::geteuid() != 0)
        return command;
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        return {};
    return "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
}

}  // namespace runqlx
