#pragma once
// Starts OrvaPlay.exe the way a user or another program does and watches
// what a user would see: its window, its exit.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// How the program is known from outside: fixed, so written out here.
inline constexpr wchar_t kMainWindowClass[] = L"OrvaHD Player E4D27A91-6C3B-4F85-9A0E-21B7C5D8F346";
inline constexpr wchar_t kMainWindowTitle[] = L"欧瓦影音";
inline constexpr wchar_t kSingleInstanceMutex[] = L"Global\\5A7E21C4-3B9D-4F60-8E12-7D4C9B0A6E35";

// The settings file of the program under the test's user, and the window's
// place kept there removed.
std::wstring SettingsPath();
void ForgetWindowPlacement();

class ShellProcess {
 public:
  // Starts OrvaPlay.exe (beside this test) with the given argument text;
  // a suspended one runs from Resume() on. The program keeps its window's
  // place across starts: unless asked to keep it, the place an earlier test
  // left is forgotten first, so that every test starts from the default
  // window.
  enum class Placement { kForget, kKeep };
  explicit ShellProcess(const std::wstring& arguments, bool suspended = false,
                        Placement placement = Placement::kForget);
  // Starts `program` (a copy elsewhere) with one more environment variable,
  // "NAME=value", which replaces a variable of that name.
  ShellProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& variable);
  ~ShellProcess();
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  bool started() const noexcept { return process_ != nullptr; }
  void Resume();
  // The exit code, or -1 when it has not exited within the time.
  long WaitForExit(DWORD timeout_ms);
  // The same while this thread's messages are dispatched (for a test that
  // owns a window the process talks to).
  long WaitForExitPumping(DWORD timeout_ms);
  DWORD id() const noexcept { return id_; }

 private:
  void Start(const std::wstring& program, const std::wstring& arguments, bool suspended, wchar_t* environment);

  HANDLE process_ = nullptr;
  HANDLE thread_ = nullptr;  // kept while suspended
  DWORD id_ = 0;
};

std::wstring ProgramPath();
// Visible or hidden top-level windows with the main window's class and title.
std::vector<HWND> MainWindows();
// Waits for a main window owned by the process; null after the time.
HWND WaitForMainWindow(DWORD process_id, DWORD timeout_ms);
bool WaitUntil(bool (*condition)(HWND), HWND window, DWORD timeout_ms);

}  // namespace e2e
