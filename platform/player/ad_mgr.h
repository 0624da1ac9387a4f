#pragma once
// The auxiliary object behind GetADMgrObj. Each mode shows a small window of
// its own and posts WM_QUIT by itself when it is done:
//   mode 1 (heartbeat): a hidden window that beats kHeartBeats times, once
//     every kHeartBeatIntervalMs, each beat counted in its title and logged;
//     after the last beat the window closes.
//   mode 2 (mini window): a small top-most tool window in the bottom-right
//     corner of the work area that shows the program's name; it closes when
//     clicked or after kMiniWindowMs.

#include <windows.h>

#include "player/player_api.h"

namespace player {

class AdMgr final : public IADMgr {
 public:
  static constexpr int kModeHeartBeat = 1;
  static constexpr int kModeMiniWindow = 2;
  static constexpr int kHeartBeats = 3;
  static constexpr UINT kHeartBeatIntervalMs = 300;
  static constexpr UINT kMiniWindowMs = 3000;

  static AdMgr& Get() noexcept;

  void Reserved1() noexcept override {}
  // False for an unknown mode, while a mode runs, or when its window fails.
  bool Start(HINSTANCE instance, int mode) noexcept override;
  // Closes a window still open; harmless when nothing runs.
  void Stop() noexcept override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnTimer(HWND window);

  HWND window_ = nullptr;
  int mode_ = 0;
  int beats_ = 0;
};

void UnregisterAdMgrWindowClass() noexcept;

}  // namespace player
