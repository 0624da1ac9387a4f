#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/launch_request.h"

class CMainFrame;

namespace app {

// The whole life of the process; returns 0, kExitNoMainWindow when the main
// window cannot be made, or a one-job launch's own code.
int AppRun(HINSTANCE instance);

// Makes the main window of a first instance; null when it cannot.
using MainWindowFactory = std::function<HWND(CMainFrame& frame)>;
// The program's own: the frame's window with the program's title and style;
// null (and no window left) when the skin could not be built from.
HWND CreateMainWindow(CMainFrame& frame);

// How long a later launch that finds the mutex held but no window waits for
// the holder's window or for the mutex to come free.
inline constexpr DWORD kFirstInstanceWaitMs = 10000;

// Tells the user why a start ends without a window (after the shutdown, so
// the instance mutex is already free while the user reads it).
using StartFailureReport = std::function<void(const std::wstring& text)>;

// Everything after the command line: the single-instance test and hand-over,
// or the first instance's start, run and shutdown. Tests give their own
// window factory and report; the program gives CreateMainWindow and the
// system message box.
int RunLaunch(HINSTANCE instance, const LaunchRequest& request, const MainWindowFactory& create_window,
              const StartFailureReport& report_failure);

}  // namespace app
