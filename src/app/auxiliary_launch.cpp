#include "app/auxiliary_launch.h"

#include "player/player_loader.h"

namespace app {

void RunAuxiliaryMode(HINSTANCE instance, int mode) {
  player::PlayerLibrary library;
  if (!library.LoadBesideProgram()) return;
  IADMgr* auxiliary = library.GetADMgrObj();
  if (!auxiliary || !auxiliary->Start(instance, mode)) return;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  auxiliary->Stop();
}

}  // namespace app
