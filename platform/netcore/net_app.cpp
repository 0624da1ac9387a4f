#include "netcore/net_app.h"

#include <windows.h>

void QuitNetApp() {
  if (HWND companion = ::FindWindowW(netcore::kCompanionWindowClass, nullptr)) {
    ::PostMessageW(companion, WM_CLOSE, 0, 0);
  }
}
