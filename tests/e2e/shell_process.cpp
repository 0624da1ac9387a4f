#include "shell_process.h"

#include "play_list_file.h"

namespace e2e {
namespace {

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  wchar_t name[128] = {};
  wchar_t title[64] = {};
  GetClassNameW(window, name, 128);
  GetWindowTextW(window, title, 64);
  if (std::wstring(name) == kMainWindowClass && std::wstring(title) == kMainWindowTitle)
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

std::wstring SettingsPath() {
  const std::wstring play_list = PlayListPath();
  return play_list.substr(0, play_list.rfind(L'\\') + 1) + L"OrvaNet.ini";
}

void ForgetWindowPlacement() {
  WritePrivateProfileStringW(L"window", nullptr, nullptr, SettingsPath().c_str());
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, SettingsPath().c_str());
}

ShellProcess::ShellProcess(const std::wstring& arguments, bool suspended, Placement placement) {
  if (placement == Placement::kForget) ForgetWindowPlacement();
  Start(ProgramPath(), arguments, suspended, nullptr);
}

ShellProcess::ShellProcess(const std::wstring& program, const std::wstring& arguments,
                           const std::wstring& variable) {
  const std::wstring name = variable.substr(0, variable.find(L'=') + 1);
  std::wstring block;
  if (wchar_t* own = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) {
      if (_wcsnicmp(entry, name.c_str(), name.size()) != 0) block.append(entry).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
  }
  block.append(variable).push_back(L'\0');
  block.push_back(L'\0');
  Start(program, arguments, false, block.data());
}

void ShellProcess::Start(const std::wstring& program, const std::wstring& arguments, bool suspended,
                         wchar_t* environment) {
  std::wstring command = L"\"" + program + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  const DWORD flags = (suspended ? CREATE_SUSPENDED : 0) | CREATE_UNICODE_ENVIRONMENT;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, environment, nullptr, &startup,
                     &info)) {
    if (suspended) {
      thread_ = info.hThread;
    } else {
      CloseHandle(info.hThread);
    }
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

ShellProcess::~ShellProcess() {
  Resume();
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    // A test that failed midway must not leave an instance behind for the next.
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

void ShellProcess::Resume() {
  if (!thread_) return;
  ResumeThread(thread_);
  CloseHandle(thread_);
  thread_ = nullptr;
}

long ShellProcess::WaitForExitPumping(DWORD timeout_ms) {
  if (!process_) return -1;
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return -1;
    const DWORD woke = MsgWaitForMultipleObjects(1, &process_, FALSE, static_cast<DWORD>(deadline - now),
                                                 QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return WaitForExit(0);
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
