#include "process_run.h"

#include <shellapi.h>

#include "base/scoped_handle.h"

namespace installer_test {
namespace {

using base::win::ScopedHandle;

DWORD ActiveProcesses(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof(info), nullptr))
    return 0;
  return info.ActiveProcesses;
}

bool WaitFor(bool (*done)(HANDLE), HANDLE handle, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (!done(handle)) {
    if (GetTickCount() - start > timeout_ms) return false;
    Sleep(50);
  }
  return true;
}

}  // namespace

long RunToEnd(const std::wstring& command_line, DWORD timeout_ms) {
  ScopedHandle job(CreateJobObjectW(nullptr, nullptr));
  if (!job.valid()) return -1;
  std::wstring command = command_line;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // Suspended until it is in the job, so nothing it starts escapes the wait.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &info))
    return -1;
  ScopedHandle process(info.hProcess);
  ScopedHandle thread(info.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    TerminateProcess(process.get(), 1);
    return -1;
  }
  ResumeThread(thread.get());
  if (WaitForSingleObject(process.get(), timeout_ms) != WAIT_OBJECT_0 ||
      !WaitFor([](HANDLE j) { return ActiveProcesses(j) == 0; }, job.get(), timeout_ms)) {
    TerminateJobObject(job.get(), 1);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return static_cast<long>(code);
}

bool OpenAsUser(const std::wstring& path) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != FALSE;
}

HWND WaitForWindow(const wchar_t* window_class, DWORD timeout_ms, Shown shown) {
  const DWORD start = GetTickCount();
  do {
    HWND window = FindWindowW(window_class, nullptr);
    if (window && (shown == Shown::kOrHidden || IsWindowVisible(window))) return window;
    Sleep(50);
  } while (GetTickCount() - start < timeout_ms);
  return nullptr;
}

bool CloseAndWait(HWND window, DWORD timeout_ms) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  ScopedHandle process(OpenProcess(SYNCHRONIZE, FALSE, process_id));
  if (!process.valid()) return false;
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return WaitForSingleObject(process.get(), timeout_ms) == WAIT_OBJECT_0;
}

std::wstring WindowProgram(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!process.valid() || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
  return path;
}

}  // namespace installer_test
