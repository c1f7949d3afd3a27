/* A Windows console tool with no C runtime at all (kernel32 only), as a tool
   built with a runtime of its own is to wine: it writes box drawing in the
   console's code page 437 through WriteFile, notes that it ran in
   plain-tool.log in its working folder, and ends. Built with
   x86_64-w64-mingw32-gcc -nostdlib -e start ... -lkernel32. */
#include <windows.h>

void start(void)
{
    static const char text[] = "\xC9\xCD\xCD\xBB Plain tool\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text - 1, &written, NULL);
    HANDLE log = CreateFileA("plain-tool.log", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (log != INVALID_HANDLE_VALUE) {
        WriteFile(log, "ran\n", 4, &written, NULL);
        CloseHandle(log);
    }
    ExitProcess(0);
}
