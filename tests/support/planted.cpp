// What someone might put beside a program or in its current folder under a
// system name (explorer.exe, version.dll, ...). Started or loaded, it leaves
// "<its own path>.ran" beside itself, so a test can tell it ran; it does
// nothing else.
#include <windows.h>

namespace {

void LeaveTrace(HMODULE self) {
  wchar_t path[MAX_PATH + 8] = {};
  const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  ::lstrcatW(path, L".ran");
  const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

}  // namespace

#ifdef PLANTED_LIBRARY
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) LeaveTrace(self);
  return TRUE;
}
#else
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  LeaveTrace(nullptr);
  return 0;
}
#endif
