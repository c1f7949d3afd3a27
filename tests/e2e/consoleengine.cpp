// A Windows console engine as old console programs are written, for trying
// the engine's console through real wine: it writes through the console API
// (WriteConsoleA), conio (_cputs, _cprintf) and C stdio (printf), box
// drawing in the console's code page 437, and waits for keys with _getch.
// Cross-built with MinGW (x86_64-w64-mingw32-g++ -static); its C runtime is
// wine's msvcrt.
//
// It records in console-engine.log, in its working folder: its working
// folder, its program path and its command line as Windows gives them (in its
// code page), whether each folder (/p: /pw:) and the schedule (/sch:, or a
// /sch: of its command file /cmd:) can be opened, whether a file can be
// written in its working folder named by its full path, and every key it
// reads:
// - "getch N" for each _getch result (Esc is 27; an arrow or Home/End,
//   PgUp/PgDn, Insert/Delete is 224 and then its code);
// - "fkey A B" for a function key, read from the console's input as a C
//   runtime of the program's own reads it (wine's msvcrt _getch passes
//   function keys over; a statically linked runtime gives F1 as 0 59).
//
// Switches of its own: /keys:N reads N keys with _getch after "Press any
// key"; /fkeys:N then reads N function keys after "Press a function key".
// Without either it reads four keys (an arrow makes two) and one function key.
#include <conio.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

FILE* logFile = nullptr;

void note(const std::string& line)
{
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

std::string valueOf(const std::vector<std::string>& words, const char* key)
{
    const size_t n = std::strlen(key);
    std::string value;
    for (const auto& w : words)
        if (_strnicmp(w.c_str(), key, n) == 0)
            value = w.substr(n);
    return value;
}

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

bool isFolder(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// What a C runtime of the program's own gives for the key of a console input
// record, as Windows' _getch does: the character, or a lead byte (0 for a
// function key, 224 for an extended key) and the key's scan code.
bool ownGetchOf(const KEY_EVENT_RECORD& k, int& lead, int& code)
{
    if (!k.bKeyDown)
        return false;
    const WORD scan = k.wVirtualScanCode;
    if (k.uChar.AsciiChar != 0) {
        lead = static_cast<unsigned char>(k.uChar.AsciiChar);
        code = -1;
        return true;
    }
    if (scan >= 0x3B && scan <= 0x44) {  // F1..F10
        lead = 0;
        code = scan;
        return true;
    }
    if (scan == 0x57 || scan == 0x58) {  // F11, F12
        lead = 224;
        code = scan == 0x57 ? 133 : 134;
        return true;
    }
    if (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4C && scan != 0x4E) {
        lead = 224;
        code = scan;
        return true;
    }
    return false;
}

}  // namespace

int main()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    logFile = std::fopen("console-engine.log", "a");
    if (!logFile)
        return 9;
    note("--- console engine");
    note(std::string("cwd=") + cwd);
    note(std::string("module=") + module);
    note(std::string("cmdline=") + GetCommandLineA());

    const char* frame = "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n";
    WriteConsoleA(out, frame, static_cast<DWORD>(std::strlen(frame)), &written, nullptr);
    _cputs("\xBA Console \xBA written with _cputs\r\n");
    _cprintf("Working folder: %s\r\n", cwd);
    std::printf("printf box: \xC9\xCD\xBB\n");
    std::fflush(stdout);

    std::vector<std::string> words = wordsOf(GetCommandLineA());
    if (!words.empty())
        words.erase(words.begin());
    const std::string command = valueOf(words, "/cmd:");
    if (!command.empty()) {
        FILE* f = std::fopen((command + ".qlxb").c_str(), "rb");
        std::string text;
        if (f) {
            char buf[4096];
            const size_t n = std::fread(buf, 1, sizeof buf, f);
            text.assign(buf, n);
            std::fclose(f);
        }
        note(std::string("command file ") + (f ? "read" : "missing") + ": " + text.substr(0, text.find('\r')));
        for (const auto& w : wordsOf(text))
            words.push_back(w);
    }
    const std::string folder = valueOf(words, "/p:");
    for (const char* key : {"/p:", "/pw:"}) {
        const std::string value = valueOf(words, key);
        if (!value.empty())
            note(std::string("folder ") + key + " " + (isFolder(value) ? "exists" : "is missing"));
    }
    const std::string schedule = valueOf(words, "/sch:");
    if (!schedule.empty()) {
        FILE* f = std::fopen((folder + schedule).c_str(), "rb");
        note("schedule " + schedule + (f ? " opens" : " does not open"));
        if (f)
            std::fclose(f);
    }
    // A file in the working folder, named by the full path Windows gives it.
    FILE* mark = std::fopen((std::string(cwd) + "\\written-by-engine.txt").c_str(), "w");
    note(std::string("write in working folder: ") + (mark ? "ok" : "failed"));
    if (mark)
        std::fclose(mark);

    const bool asked = !valueOf(words, "/keys:").empty() || !valueOf(words, "/fkeys:").empty();
    const int keys = asked ? std::atoi(valueOf(words, "/keys:").c_str()) : 4;
    if (keys > 0)
        _cputs("Press any key...\r\n");
    for (int i = 0; i < keys; ++i) {
        const int k = _getch();
        note("getch " + std::to_string(k));
        _cprintf("(key %d)\r\n", k);
    }
    const int fkeys = asked ? std::atoi(valueOf(words, "/fkeys:").c_str()) : 1;
    if (fkeys > 0)
        _cputs("Press a function key...\r\n");
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    for (int i = 0; i < fkeys;) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!ReadConsoleInputA(in, &record, 1, &got))
            break;
        int lead = 0, code = 0;
        if (record.EventType != KEY_EVENT || !ownGetchOf(record.Event.KeyEvent, lead, code))
            continue;
        note("fkey " + std::to_string(lead) + (code >= 0 ? " " + std::to_string(code) : std::string()));
        _cprintf("(function key %d %d)\r\n", lead, code);
        ++i;
    }
    _cputs("Done.\r\n");
    note("end");
    std::fclose(logFile);
    return 0;
}
