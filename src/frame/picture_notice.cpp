#include "frame/picture_notice.h"

#include <utility>

#include "duilib/gdi_handles.h"

namespace {

constexpr wchar_t kNoticeClass[] = L"OrvaPictureNotice";
constexpr UINT_PTR kHideTimer = 1;
// The look at 96 DPI: 8 px corners, 12 px side padding, 32 px high, 16 px
// from the picture's bottom left.
constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kGap = 8;
constexpr int kMargin = 16;
constexpr int kCorner = 8;
constexpr COLORREF kSurface = RGB(0x34, 0x31, 0x2F);
constexpr COLORREF kText = RGB(0xE6, 0xE3, 0xE0);
constexpr COLORREF kLink = RGB(0x32, 0x87, 0xFB);

int ScaleBy(int value, int dpi) { return ::MulDiv(value, dpi, 96); }

SIZE TextSize(HDC dc, const std::wstring& text) {
  SIZE size{};
  if (!text.empty()) ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace

CPictureNotice::~CPictureNotice() {
  if (window_ && ::IsWindow(window_)) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

bool CPictureNotice::EnsureWindow(HWND owner) {
  if (window_ && ::IsWindow(window_)) return true;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &CPictureNotice::Proc;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kNoticeClass;
  if (!::RegisterClassExW(&window_class) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kNoticeClass, L"", WS_POPUP, 0, 0, 0, 0, owner,
                              nullptr, window_class.hInstance, nullptr);
  if (!window_) return false;
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

HFONT CPictureNotice::MakeFont() const {
  return ::CreateFontW(-ScaleBy(13, dpi_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       L"Microsoft YaHei");
}

void CPictureNotice::Show(HWND owner, const RECT& picture, std::wstring text, std::wstring link, UINT duration_ms,
                          int dpi, std::function<void()> on_link) {
  if (!EnsureWindow(owner)) return;
  text_ = std::move(text);
  link_ = std::move(link);
  on_link_ = std::move(on_link);
  dpi_ = dpi > 0 ? dpi : 96;

  DuiLib::UniqueHandle<HFONT> font(MakeFont());
  HDC dc = ::GetDC(window_);
  SIZE text_size{}, link_size{};
  {
    DuiLib::ScopedSelect select(dc, font.get());
    text_size = TextSize(dc, text_);
    link_size = TextSize(dc, link_);
  }
  ::ReleaseDC(window_, dc);
  const int padding = ScaleBy(kPadding, dpi_);
  const int height = ScaleBy(kHeight, dpi_);
  int width = padding * 2 + text_size.cx;
  if (!link_.empty()) {
    link_rect_ = RECT{width - padding + ScaleBy(kGap, dpi_), 0, 0, height};
    link_rect_.right = link_rect_.left + link_size.cx;
    width = link_rect_.right + padding;
  } else {
    link_rect_ = RECT{};
  }
  const int margin = ScaleBy(kMargin, dpi_);
  const int x = picture.left + margin;
  const int y = picture.bottom - margin - height;
  DuiLib::UniqueHandle<HRGN> region(::CreateRoundRectRgn(0, 0, width + 1, height + 1, ScaleBy(kCorner, dpi_) * 2,
                                                         ScaleBy(kCorner, dpi_) * 2));
  if (region && ::SetWindowRgn(window_, region.get(), FALSE)) region.release();  // the window owns it now
  ::SetWindowPos(window_, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(window_, nullptr, TRUE);
  ::SetTimer(window_, kHideTimer, duration_ms, nullptr);
}

void CPictureNotice::Hide() noexcept {
  if (!window_) return;
  ::KillTimer(window_, kHideTimer);
  ::ShowWindow(window_, SW_HIDE);
}

void CPictureNotice::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window_, &paint);
  RECT client{};
  ::GetClientRect(window_, &client);
  DuiLib::UniqueHandle<HBRUSH> surface(::CreateSolidBrush(kSurface));
  ::FillRect(dc, &client, surface.get());
  DuiLib::UniqueHandle<HFONT> font(MakeFont());
  DuiLib::ScopedSelect select(dc, font.get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kText);
  RECT text_rect = client;
  text_rect.left += ScaleBy(kPadding, dpi_);
  ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text_rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!link_.empty()) {
    ::SetTextColor(dc, kLink);
    RECT link_rect = link_rect_;
    ::DrawTextW(dc, link_.c_str(), static_cast<int>(link_.size()), &link_rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  ::EndPaint(window_, &paint);
}

void CPictureNotice::OnClick(POINT pt) {
  // The whole notice answers, so that a small link is easy to hit.
  (void)pt;
  std::function<void()> action = on_link_;
  Hide();
  if (action) action();
}

LRESULT CALLBACK CPictureNotice::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<CPictureNotice*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONUP:
      self->OnClick(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    case WM_SETCURSOR:
      if (self->on_link_) {
        ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_TIMER:
      if (wparam == kHideTimer) self->Hide();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}
