#pragma once
// Starts OrvaPlay.exe the way a user or another program does and watches
// what a user would see: its window, its exit.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class ShellProcess {
 public:
  // Starts OrvaPlay.exe (beside this test) with the given argument text.
  explicit ShellProcess(const std::wstring& arguments);
  ~ShellProcess();
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  bool started() const noexcept { return process_ != nullptr; }
  // The exit code, or -1 when it has not exited within the time.
  long WaitForExit(DWORD timeout_ms);
  DWORD id() const noexcept { return id_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

std::wstring ProgramPath();
// Visible or hidden top-level windows with the main window's class and title.
std::vector<HWND> MainWindows();
// Waits for a main window owned by the process; null after the time.
HWND WaitForMainWindow(DWORD process_id, DWORD timeout_ms);
bool WaitUntil(bool (*condition)(HWND), HWND window, DWORD timeout_ms);

}  // namespace e2e
