#include "frame/main_frame.h"

#include <atomic>

#include "app/app_constants.h"
#include "app/single_instance.h"
#include "app/system_registration.h"
#include "apputil/app_thread.h"
#include "duilib/gdi_handles.h"
#include "module/module_mgr.h"
#include "play/player_notify.h"

namespace {
std::atomic<CMainFrame*> g_main_frame{nullptr};

}  // namespace

CMainFrame* GetMainFrame() noexcept { return g_main_frame.load(); }
void SetMainFrame(CMainFrame* frame) noexcept { g_main_frame.store(frame); }

CMainFrame::CMainFrame() = default;


CMainFrame::~CMainFrame() {
  // The UI module must never reach a frame that is gone.
  CMainFrame* self = this;
  g_main_frame.compare_exchange_strong(self, nullptr);
  if (window_ && ::IsWindow(window_)) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

HWND CMainFrame::Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, int x, int y,
                        int cx, int cy, HMENU menu) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &CMainFrame::WindowProc;
  wc.hInstance = instance_ ? instance_ : ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  wc.lpszClassName = kWindowClassName;
  ::RegisterClassExW(&wc);  // already registered is fine
  window_ = ::CreateWindowExW(ex_style, kWindowClassName, title, style, x, y, cx, cy, parent, menu,
                              wc.hInstance, this);
  return window_;
}

LRESULT CALLBACK CMainFrame::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CMainFrame* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    self = static_cast<CMainFrame*>(create->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CMainFrame*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      ::SetPropW(window_, L"QIRPLAYER_CLT", reinterpret_cast<HANDLE>(1));
      ::SetWindowLongW(window_, GWL_STYLE,
                       ::GetWindowLongW(window_, GWL_STYLE) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
      AttachPlayer();
      if (!pending_play_target_.empty()) {
        if (auto* list = app::GetListMgr()) {
          list->AddLink(pending_play_target_);
          list->PlayByPath(pending_play_target_);
        }
      }
      return 0;
    case WM_ERASEBKGND:
      if (first_erase_) {
        RECT rect{};
        ::GetWindowRect(window_, &rect);
        ::OffsetRect(&rect, -rect.left, -rect.top);
        ::FillRect(reinterpret_cast<HDC>(wparam), &rect,
                   static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        first_erase_ = false;
      }
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case WM_SYSCOMMAND:
      if (wparam == SC_CLOSE) {
        CloseSequence();
        return 0;
      }
      if (wparam == SC_MAXIMIZE) return 0;
      if (wparam == SC_RESTORE) {
        ::ShowWindow(window_, SW_RESTORE);
        return 0;
      }
      break;
    case WM_NCHITTEST: {
      // Without a skinned caption the whole window drags it.
      const LRESULT hit = ::DefWindowProcW(window_, message, wparam, lparam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_DESTROY:
      ::RemovePropW(window_, L"QIRPLAYER_CLT");
      // A window closed by other means still ends the loop.
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT CMainFrame::OnCopyData(const COPYDATASTRUCT* data) {
  const app::HandOverMessage message = app::ReadHandOver(data);
  switch (message.kind) {
    case app::HandOverMessage::kAddLink:
      if (auto* list = app::GetListMgr()) list->AddLink(message.link);
      break;
    case app::HandOverMessage::kClose:
      ::SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case app::HandOverMessage::kIgnored:
      break;
  }
  return 0;
}

void CMainFrame::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(window_, &ps);
  RECT client{};
  ::GetClientRect(window_, &client);
  ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  DuiLib::UniqueHandle<HFONT> font(::CreateFontW(-28, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
  {
    DuiLib::ScopedSelect selected(dc, font.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0xE0, 0xE0, 0xE0));
    ::DrawTextW(dc, kWindowTitle, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  ::EndPaint(window_, &ps);
}

void CMainFrame::OnMiniMainSkinXmlLoaded() {
  // No skin controls yet: give the window its default size so it can be seen.
  window_mode_ = FrameNormal;
  CenterDefaultWindow();
  base::scoped_refptr<CMainFrame> self(this);
  Common::app_thread::AppThread::PostTask(
      Common::app_thread::AppThread::BACKGROUND,
      base::Location{"CMainFrame::OnMiniMainSkinXmlLoaded", "frame\\main_frame", 0},
      [self] { app::RegisterUrlProtocol(app::kUrlProtocolDescription); });
  if (window_) ::UpdateWindow(window_);
}

void CMainFrame::AttachPlayer() {
  auto* players = app::GetPlayerMgr();
  IPlayerInstance* engine = players ? players->GetPlayer() : nullptr;
  if (!engine) return;
  player_notify_ = std::make_unique<app::play::PlayerNotify>(engine);
  engine->Attach(window_, player_notify_.get());
}

void CMainFrame::CloseSequence() {
  if (player_notify_) player_notify_->ClosePlayer();
  // The list panel is taken down here once the list area exists.
  ::PostQuitMessage(0);
}

void CMainFrame::CenterDefaultWindow() {
  if (!window_) return;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info)) return;
  const int width = info.rcMonitor.right - info.rcMonitor.left;
  const int height = info.rcMonitor.bottom - info.rcMonitor.top;
  const int x = (width - 960) / 2;
  const int y = (height - 540) / 2;
  if (x < 0 || y < 0) {
    ::MoveWindow(window_, 0, 0, 800, 600, TRUE);
  } else {
    ::MoveWindow(window_, x, y, 960, 540, TRUE);
  }
}

void CMainFrame::SetVideoName(std::wstring) {}

void CMainFrame::SetListHidden(bool) {}

void CMainFrame::SetWindowMode(int) {}

void CMainFrame::SetTopMost(bool on) {
  if (window_) {
    ::SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  top_most_ = on;
}
