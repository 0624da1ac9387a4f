#pragma once
// Starts programs the way Explorer and Programs and Features do and waits
// for everything they start: an NSIS uninstaller hands over to a copy of
// itself and exits at once, so its own exit says nothing.

#include <windows.h>

#include <string>

namespace installer_test {

// Runs a command line and waits until it and every process it started have
// ended. The first process's exit code, or -1 after the time (everything is
// then ended).
long RunToEnd(const std::wstring& command_line, DWORD timeout_ms);

// Opens a file (a shortcut, a program) as a double click in Explorer does.
bool OpenAsUser(const std::wstring& path);

enum class Shown { kOnly, kOrHidden };
// A top-level window of the class; null after the time.
HWND WaitForWindow(const wchar_t* window_class, DWORD timeout_ms, Shown shown = Shown::kOnly);
// Asks a window to close as its caption button does and waits for its
// process to end; false when it is still running after the time.
bool CloseAndWait(HWND window, DWORD timeout_ms);
// The executable of the process that owns a window.
std::wstring WindowProgram(HWND window);

}  // namespace installer_test
