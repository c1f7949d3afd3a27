#include "platform/wineconsole.h"

#include <algorithm>
#include <array>

#include "common/asciicase.h"

namespace runqlx {

namespace {

constexpr size_t kMaxNotices = 64 * 1024;

// What wine's own lines begin with; a thread number and a colon may come
// before a debugging channel ("0024:err:").
constexpr std::array<std::string_view, 3> kNames = {"wine: ", "wineserver: ", "preloader: "};
constexpr std::array<std::string_view, 4> kChannels = {"err:", "fixme:", "warn:", "trace:"};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// How `text` stands to `literal`: 2 when it begins with it, 1 when it is
// still a beginning of it, 0 when it is neither.
int against(std::string_view text, std::string_view literal)
{
    if (text.starts_with(literal))
        return 2;
    return literal.starts_with(text) ? 1 : 0;
}

// 2: the text is the start of a notice line; 1: it may still become one; 0: it is none.
int noticeState(std::string_view text)
{
    int best = 0;
    for (std::string_view name : kNames)
        best = std::max(best, against(text, name));
    size_t digits = 0;
    while (digits < text.size() && digits < 4 && isHexDigit(text[digits]))
        ++digits;
    std::string_view rest = text;
    if (digits == text.size() && digits > 0)
        return std::max(best, 1);
    if (digits == 4 && rest[4] == ':')
        rest.remove_prefix(5);
    for (std::string_view channel : kChannels)
        best = std::max(best, against(rest, channel));
    return best;
}

// The line without the escape sequences and carriage returns before its
// text (wine's console may leave some there, such as its cursor showing).
std::string_view textOf(std::string_view line)
{
    for (;;) {
        if (!line.empty() && line.front() == '\r') {
            line.remove_prefix(1);
        } else if (line.size() >= 2 && line[0] == '\x1b' && line[1] == '[') {
            size_t end = 2;
            while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E))
                ++end;
            line.remove_prefix(std::min(end + 1, line.size()));
        } else {
            break;
        }
    }
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

bool isWineNotice(std::string_view line)
{
    return noticeState(textOf(line)) == 2;
}

bool WineConsoleWatch::mayStillBeNotice() const
{
    const std::string_view text = textOf(line_);
    // Nothing but carriage returns so far: nothing said yet.
    if (text.empty())
        return line_.find('\x1b') == std::string::npos;
    return noticeState(text) != 0;
}

void WineConsoleWatch::endLine()
{
    const std::string_view text = textOf(line_);
    if (isWineNotice(text)) {
        if (notices_.size() < kMaxNotices) {
            notices_.append(text.substr(0, kMaxNotices - notices_.size()));
            notices_ += '\n';
        }
    } else if (!text.empty()) {
        spoke_ = true;
    }
    line_.clear();
}

void WineConsoleWatch::feed(std::string_view bytes)
{
    for (char c : bytes) {
        if (c == '\n') {
            endLine();
            continue;
        }
        // Only the start of a line decides what it is; the rest of a long
        // line of the program is not kept.
        if (line_.size() < 256)
            line_ += c;
        if (!spoke_ && !mayStillBeNotice())
            spoke_ = true;
    }
}

std::string wineConsoleKeyBytes(TerminalKey key, unsigned modifiers, const std::string& terminalBytes)
{
    if (key == TerminalKey::Escape && modifiers == kNoModifier)
        return "\x1b\x1b";
    return terminalBytes;
}

bool usesWineCRuntime(const std::vector<std::string>& importedLibraries)
{
    for (const std::string& library : importedLibraries) {
        const std::string name = toLowerAscii(library);
        if (name.starts_with("msvcr") || name.starts_with("crtdll") || name.starts_with("ucrtbase") ||
            name.starts_with("api-ms-win-crt-"))
            return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> wineConsoleEnvironment(const std::string& workingFolder)
{
    return {{"LC_ALL", "C.UTF-8"}, {"PWD", workingFolder}};
}

}  // namespace runqlx
