#pragma once
// The program's only top-level window. Until its skinned content exists it
// is a plain window with the real class name and title, the hand-over
// receiver and the close path.

#include <windows.h>

#include <memory>
#include <string>

#include "app/window_identity.h"
#include "base/ref_counted.h"

namespace app::play { class PlayerNotify; }

enum FrameMode : int {
  FrameMinimized = 0,
  FrameNormal = 1,
  FrameRestored = 2,
  FrameMaximized = 3,
  FrameVideoSize = 4,
  FrameVideoSizeOneAndHalf = 5,
  FrameFullScreen = 6,
};

class CMainFrame : public base::RefCountedThreadSafe<CMainFrame> {
 public:
  static constexpr const wchar_t* kWindowClassName = app::kMainWindowClassName;
  static constexpr const wchar_t* kWindowTitle = app::kMainWindowTitle;

  CMainFrame();
  virtual ~CMainFrame();

  HWND Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, int x, int y, int cx,
              int cy, HMENU menu);
  HWND GetHWND() const noexcept { return window_; }

  void SetPendingPlayTarget(std::wstring link) { pending_play_target_ = std::move(link); }
  const std::wstring& pending_play_target() const noexcept { return pending_play_target_; }
  void SetInstance(HINSTANCE instance) noexcept { instance_ = instance; }
  HINSTANCE instance() const noexcept { return instance_; }

  // Runs once the window exists and the UI loop has started.
  void OnMiniMainSkinXmlLoaded();

  void SetVideoName(std::wstring name);
  void SetListHidden(bool hidden);
  void SetWindowMode(int mode);
  int GetWindowMode() const noexcept { return window_mode_; }
  void SetTopMost(bool on);
  bool IsTopMost() const noexcept { return top_most_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // A later launch's hand-over: a checked link is filed, a close request closes.
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  void OnPaint();
  void CloseSequence();
  void CenterDefaultWindow();
  void AttachPlayer();

  HWND window_ = nullptr;
  std::wstring pending_play_target_;
  int window_mode_ = 0;
  bool top_most_ = false;
  HINSTANCE instance_ = nullptr;
  bool list_hidden_ = false;
  bool first_erase_ = true;
  std::unique_ptr<app::play::PlayerNotify> player_notify_;
};

// The process-wide main frame, read by the UI module. Set once at start-up;
// it reads as null again once that frame is gone.
CMainFrame* GetMainFrame() noexcept;
void SetMainFrame(CMainFrame* frame) noexcept;
