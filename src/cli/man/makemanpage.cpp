// makemanpage: writes the manual page of runqlx-cli (roff) into OUTPUT
// from its command table and the very texts that --help prints, so that the
// page and the program cannot tell two stories. Run by the build.
//
//   makemanpage VERSION OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace {

// A line of text for roff: backslashes kept, a leading dot or quote not read
// as a request, an option's dashes as dashes (not hyphens).
std::string roffLine(const std::string& line)
{
    std::string out;
    if (!line.empty() && (line[0] == '.' || line[0] == '\''))
        out = "\\&";
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '-' || line[i - 1] == '[' ||
                              line[i - 1] == '(' || line[i - 1] == '"'))
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A text of several lines; an empty line starts a new paragraph (`paragraph`
// is the request that does so where the text stands).
std::string roffText(const std::string& text, const char* paragraph)
{
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line))
        out += line.empty() ? std::string(paragraph) + "\n" : roffLine(line) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace runqlx::cli;
    if (argc != 3) {
        std::cerr << "Usage: makemanpage VERSION OUTPUT\n";
        return 2;
    }
    const std::string version = argv[1];
    std::ofstream page(argv[2], std::ios::binary);
    std::string summary = kCliSummary;
    if (!summary.empty() && summary.back() == '.')
        summary.pop_back();
    page << ".TH RUNQLX\\-CLI 1 \"\" \"Run QLX " << version << "\" \"User Commands\"\n"
         << ".SH NAME\nrunqlx\\-cli \\- " << roffLine(summary) << "\n"
         << ".SH SYNOPSIS\n"
         << ".B runqlx\\-cli\n.I COMMAND\n.RI [ ARGS ...]\n.br\n"
         << ".B runqlx\\-cli\n.I COMMAND\n.B \\-\\-help\n.br\n"
         << ".B runqlx\\-cli \\-\\-help\n.br\n"
         << ".B runqlx\\-cli \\-\\-version\n"
         << ".SH DESCRIPTION\n"
         << "Each command of\n.B runqlx\\-cli\nreads the files of a Run QLX home folder or DAT folder as the program\n"
         << "does and prints what the program would show, as plain text for scripts.\n"
         << ".SH COMMANDS\n";
    for (const Command& c : allCommands()) {
        page << ".TP\n.B " << roffLine(c.usage) << "\n" << roffText(c.help, ".IP");
    }
    page << ".SH OPTIONS\n"
         << ".TP\n.BR \\-h \", \" \\-\\-help\n"
         << "Before a command: list the commands. After one: describe that command.\n"
         << ".TP\n.B \\-\\-version\n"
         << "Print the version and exit.\n"
         << ".SH EXIT STATUS\n"
         << roffText(kExitStatusHelp, ".PP") << ".SH SEE ALSO\n.BR runqlx (1)\n";
    page.close();
    if (!page) {
        std::cerr << "makemanpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
