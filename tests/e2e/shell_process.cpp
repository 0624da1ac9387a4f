#include "shell_process.h"

namespace e2e {
namespace {
constexpr wchar_t kClass[] = L"OrvaHD Player E4D27A91-6C3B-4F85-9A0E-21B7C5D8F346";
constexpr wchar_t kTitle[] = L"欧瓦影音";

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  wchar_t name[128] = {};
  wchar_t title[64] = {};
  GetClassNameW(window, name, 128);
  GetWindowTextW(window, title, 64);
  if (std::wstring(name) == kClass && std::wstring(title) == kTitle)
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}
}  // namespace

std::wstring ProgramPath() {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own);
  return path.substr(0, path.rfind(L'\\') + 1) + L"OrvaPlay.exe";
}

ShellProcess::ShellProcess(const std::wstring& arguments) {
  std::wstring command = L"\"" + ProgramPath() + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

ShellProcess::~ShellProcess() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    // A test that failed midway must not leave an instance behind for the next.
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

long ShellProcess::WaitForExit(DWORD timeout_ms) {
  if (!process_ || WaitForSingleObject(process_, timeout_ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<long>(code);
}

std::vector<HWND> MainWindows() {
  std::vector<HWND> windows;
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND WaitForMainWindow(DWORD process_id, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  do {
    for (HWND window : MainWindows()) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == process_id && IsWindowVisible(window)) return window;
    }
    Sleep(50);
  } while (GetTickCount() - start < timeout_ms);
  return nullptr;
}

bool WaitUntil(bool (*condition)(HWND), HWND window, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  do {
    if (condition(window)) return true;
    Sleep(50);
  } while (GetTickCount() - start < timeout_ms);
  return condition(window);
}

}  // namespace e2e
