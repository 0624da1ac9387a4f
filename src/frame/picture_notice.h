#pragma once
// A short notice over the picture: the volume while the wheel turns it, or
// "从 12:34 继续播放" with a link to start over. The picture is the engine's
// own child window, which the main window's controls cannot paint over, so
// the notice is a small owned pop-up window of its own that never takes the
// focus and goes by itself after a while.

#include <windows.h>

#include <functional>
#include <string>

class CPictureNotice {
 public:
  CPictureNotice() = default;
  ~CPictureNotice();
  CPictureNotice(const CPictureNotice&) = delete;
  CPictureNotice& operator=(const CPictureNotice&) = delete;

  // Shows |text| (and |link| after it, clickable when |on_link| is set) at
  // the bottom left of |picture| (screen coordinates) for |duration_ms|.
  void Show(HWND owner, const RECT& picture, std::wstring text, std::wstring link, UINT duration_ms,
            int dpi, std::function<void()> on_link = {});
  void Hide() noexcept;
  bool IsShown() const noexcept { return window_ && ::IsWindowVisible(window_); }
  const std::wstring& text() const noexcept { return text_; }
  const std::wstring& link() const noexcept { return link_; }
  HWND hwnd() const noexcept { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool EnsureWindow(HWND owner);
  void Paint();
  void OnClick(POINT pt);
  HFONT MakeFont() const;

  HWND window_ = nullptr;
  std::wstring text_;
  std::wstring link_;
  std::function<void()> on_link_;
  RECT link_rect_{};
  int dpi_ = 96;
};
