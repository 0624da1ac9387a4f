#pragma once
// Owning wrappers for the GDI handles the toolkit keeps.

#include <windows.h>

#include <utility>

namespace DuiLib {

template <typename H>
struct HandleCloser;
template <>
struct HandleCloser<HFONT> {
  static void Close(HFONT h) noexcept { ::DeleteObject(h); }
};
template <>
struct HandleCloser<HBITMAP> {
  static void Close(HBITMAP h) noexcept { ::DeleteObject(h); }
};
template <>
struct HandleCloser<HBRUSH> {
  static void Close(HBRUSH h) noexcept { ::DeleteObject(h); }
};
template <>
struct HandleCloser<HRGN> {
  static void Close(HRGN h) noexcept { ::DeleteObject(h); }
};
template <>
struct HandleCloser<HPEN> {
  static void Close(HPEN h) noexcept { ::DeleteObject(h); }
};
template <>
struct HandleCloser<HDC> {
  static void Close(HDC h) noexcept { ::DeleteDC(h); }
};

template <typename H>
class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(H h) noexcept : h_(h) {}
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  H get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != nullptr; }
  void reset(H h = nullptr) noexcept {
    if (h_) HandleCloser<H>::Close(h_);
    h_ = h;
  }
  H release() noexcept { return std::exchange(h_, nullptr); }

 private:
  H h_ = nullptr;
};

// Selects an object into a DC for one scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(obj ? ::SelectObject(dc, obj) : nullptr) {}
  ~ScopedSelect() {
    if (old_) ::SelectObject(dc_, old_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A top-down 32-bit DIB section of w x h (null on failure); *bits receives
// its pixels.
inline HBITMAP CreateDib32(HDC hdc, int w, int h, void** bits) noexcept {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  return ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A screen-compatible DC for measuring text when no window is at hand.
class ScreenDC {
 public:
  ScreenDC() noexcept : dc_(::GetDC(nullptr)) {}
  ~ScreenDC() {
    if (dc_) ::ReleaseDC(nullptr, dc_);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HDC dc_;
};

}  // namespace DuiLib
