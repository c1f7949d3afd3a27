// The demo's stand-in for a companion tool that is a console program
// ("Auto Schedule", fixgen.exe, built for Windows with a MinGW cross
// compiler). It notes in tools-calls.log, two folders above its own (the demo
// home), that it was started, from which folder and with what, then says so
// on its console in a box drawn in the console's code page.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The folder of this program ("" when it cannot be told).
std::string programFolder(const char* argv0)
{
    std::string path = argv0 ? argv0 : "";
#ifdef _WIN32
    char buf[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
        path.assign(buf, n);
#endif
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

}  // namespace

int main(int argc, char** argv)
{
    // Written whole: a Windows C runtime writes an unbuffered console a
    // character at a time.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 12);
    const std::string folder = programFolder(argv[0]);
    char cwd[4096] = "";
#ifdef _WIN32
    GetCurrentDirectoryA(sizeof cwd, cwd);
#endif
    {
        std::ofstream log(folder + "/../../tools-calls.log", std::ios::app);
        char when[32];
        const std::time_t t = std::time(nullptr);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        log << when << "  Auto Schedule (" << folder << ") started in " << cwd << " with " << (argc - 1)
            << " argument(s)\n";
    }
    std::printf("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\n");
    std::printf("\xBA Auto Schedule \xBA  (a stand-in: it makes no schedule)\n");
    std::printf("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n");
    std::fflush(stdout);
    return 0;
}
