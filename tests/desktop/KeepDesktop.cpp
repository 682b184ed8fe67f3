// Keeps the desktop of the virtual screen open while the tests run.
//
// Wine closes a desktop a second after the last program on it has ended, and the next program that needs it starts a
// new desktop process. That process inherits the program's output, so the test runner waits for it as long as the
// desktop lives; and a program that starts while the old desktop is still closing may lose its windows with it.
// This program joins the desktop before any test starts, so that it is made once, from here, with no test's output,
// and stays: it makes the file named by its argument once the desktop is there, and then waits until Wine is shut down.
//
// usage: keep-desktop READY_FILE

#include "foundation/Win32.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 2) return 2;
    // Wine starts the desktop process on the first request for the desktop window, and answers once it stands.
    if (!GetDesktopWindow()) return 1;
    const HANDLE ready =
        CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    Sleep(INFINITE);
    return 0;
}
