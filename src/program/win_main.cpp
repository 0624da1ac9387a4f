#include <windows.h>

#include "program/app_run.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything loads a DLL by name: system DLLs come from the system
  // folder only, never from the program's folder or the current one, where
  // someone else may have put a copy. (The system DLLs the program needs
  // before this line are KnownDLLs; the others are linked delay-loaded.)
  ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  return app::AppRun(instance);
}
