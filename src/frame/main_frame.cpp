// The main frame's life and its message table: creation from the skin, the
// hand-over receiver, hit testing, edge painting, min/max sizing.
#include "frame/main_frame.h"

#include <windowsx.h>

#include <atomic>

#include "app/app_constants.h"
#include "app/single_instance.h"
#include "app/system_registration.h"
#include "apputil/app_thread.h"
#include "duilib/dpi.h"
#include "frame/app_menu_commands.h"
#include "frame/frame_geometry.h"
#include "frame/list_splitter.h"
#include "frame/picture_notice.h"
#include "frame/player_container.h"
#include "frame/slide_bar.h"
#include "frame/transport_bar.h"
#include "locallist/local_panel.h"
#include "module/module_mgr.h"
#include "play/player_notify.h"

namespace {

std::atomic<CMainFrame*> g_main_frame{nullptr};

// Marks the window as the player's client window for the engine's helpers.
constexpr wchar_t kClientWindowProp[] = L"QIRPLAYER_CLT";

DuiLib::CContainerUI* AsContainer(DuiLib::CControlUI* control) {
  return control ? static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

}  // namespace

CMainFrame* GetMainFrame() noexcept { return g_main_frame.load(); }
void SetMainFrame(CMainFrame* frame) noexcept { g_main_frame.store(frame); }

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  // The UI module must never reach a frame that is gone.
  CMainFrame* self = this;
  g_main_frame.compare_exchange_strong(self, nullptr);
  if (pre_translate_registered_) DuiLib::CPaintManagerUI::RemoveExternPreTranslateMessageHandle(this);
  // The window goes while the frame is whole. Its WM_DESTROY does no
  // teardown here: after a close there is none left to do, and a frame that
  // was never closed gives its panel back to the list module below.
  const bool was_closed = closed_;
  closed_ = true;
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  if (!was_closed && list_panel_) {
    TakeOutListPanel();
    if (auto* list = app::GetListMgr()) list->DestroyPanel();
  }
}

LRESULT CMainFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE:
      return OnCreate();
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_GETMINMAXINFO:
      return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_NCHITTEST:
      return OnNcHitTest(lParam);
    case WM_NCPAINT:
      return OnNcPaint();
    case WM_NCACTIVATE:
      if (::IsIconic(m_hWnd)) break;
      return wParam == 0 ? 1 : 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      break;
    case WM_NCLBUTTONDOWN:
      ::SetFocus(m_hWnd);
      break;
    case WM_NCLBUTTONDBLCLK:
      ToggleMaximize();
      return 0;
    case WM_SYSCOMMAND:
      return OnSysCommand(uMsg, wParam, lParam);
    case WM_INITMENU:
      return OnInitMenu(reinterpret_cast<HMENU>(wParam));
    case WM_MOVING:
      return OnMoving();
    case UM_APPMENU_COMMAND:
      return OnAppMenuCommand(wParam);
    case WM_TIMER:
      return OnTimer(wParam, lParam);
    case WM_SIZE:
      OnSize(wParam);
      break;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    default:
      break;
  }
  return DefaultHandling(uMsg, wParam, lParam);
}

LRESULT CMainFrame::DefaultHandling(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (paint_manager_.MessageHandler(uMsg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CMainFrame::OnCreate() {
  ::SetPropW(m_hWnd, kClientWindowProp, reinterpret_cast<HANDLE>(1));
  SetWindowIcons();
  ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

  paint_manager_.Init(m_hWnd);
  paint_manager_.AddPreMessageFilter(this);
  paint_manager_.AddMessageFilter(this);
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* built = builder.Create(L"skin.xml", nullptr, this, &paint_manager_, nullptr);
  paint_manager_.AttachDialog(built);
  paint_manager_.AddNotifier(this);
  // Kept at 96 DPI, so that it follows the window to another display.
  const SIZE skin_min = paint_manager_.GetMinInfo();
  skin_min_size_ = SIZE{DuiLib::ScaleBetweenDpi(skin_min.cx, paint_manager_.GetDpi(), DuiLib::kDefaultDpi),
                        DuiLib::ScaleBetweenDpi(skin_min.cy, paint_manager_.GetDpi(), DuiLib::kDefaultDpi)};

  root_ = AsContainer(paint_manager_.FindControl(std::wstring_view(L"OrvaPlayRoot")));
  if (!root_) return 0;

  AttachListPanel();
  player_container_ = root_->FindSubControlEx(L"PlayerContainer");
  AttachPlayer();
  WireTransport();
  DuiLib::CPaintManagerUI::AddExternPreTranslateMessageHandle(this);
  pre_translate_registered_ = true;
  PlayPendingTarget();
  return 0;
}

void CMainFrame::OnActivate(bool active) {
  if (!active) return;
  if (auto* panel = dynamic_cast<ILocalPanel*>(list_panel_)) panel->OnWindowActivated();
}

void CMainFrame::SetWindowIcons() {
  constexpr WORD kProgramIcon = 1;
  struct Size {
    WPARAM which;
    int cx;
    int cy;
  };
  const HINSTANCE program = ::GetModuleHandleW(nullptr);
  for (const Size size : {Size{ICON_BIG, SM_CXICON, SM_CYICON}, Size{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    // Shared icons belong to the system: nothing to destroy.
    auto* icon = static_cast<HICON>(::LoadImageW(program, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                                 ::GetSystemMetrics(size.cx), ::GetSystemMetrics(size.cy),
                                                 LR_SHARED));
    if (!icon) continue;
    ::SendMessageW(m_hWnd, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    // The class keeps it too, for shells that ask the class.
    ::SetClassLongPtrW(m_hWnd, size.which == ICON_BIG ? GCLP_HICON : GCLP_HICONSM, reinterpret_cast<LONG_PTR>(icon));
  }
}

void CMainFrame::AttachListPanel() {
  list_container_ = AsContainer(root_->FindSubControlEx(L"ListContainer"));
  auto* list = app::GetListMgr();
  ILocalPanel* panel = list ? list->CreatePanel(&paint_manager_) : nullptr;
  // The panel is the list module's: the container must never delete it.
  DuiLib::CControlUI* control = panel ? panel->GetControl() : nullptr;
  if (list_container_ && control) {
    list_container_->SetAutoDestroy(false);
    if (list_container_->Add(control)) list_panel_ = control;
  }
}

void CMainFrame::AttachPlayer() {
  auto* players = app::GetPlayerMgr();
  IPlayerInstance* engine = players ? players->GetPlayer() : nullptr;
  if (!engine) return;
  player_notify_.reset();
  player_notify_ = std::make_unique<app::play::PlayerNotify>(engine);
  // The remembered volume, before anything can sound.
  ApplyAudioSettings(engine);
  engine->Attach(m_hWnd, player_notify_.get());
  // The container was laid out before the engine had a window to move.
  if (player_container_) {
    const RECT& rc = player_container_->GetPos();
    engine->SetVideoRect(rc.left, rc.top, rc.right, rc.bottom);
  }
}

void CMainFrame::PlayPendingTarget() {
  if (pending_play_target_.empty()) return;
  if (auto* list = app::GetListMgr()) {
    list->AddLink(pending_play_target_);
    list->PlayByPath(pending_play_target_);
  }
}

void CMainFrame::OnDestroy() {
  if (pre_translate_registered_) {
    DuiLib::CPaintManagerUI::RemoveExternPreTranslateMessageHandle(this);
    pre_translate_registered_ = false;
  }
  ::RemovePropW(m_hWnd, kClientWindowProp);
  // A window destroyed by other means than the close button still stops
  // the engine, saves the library and ends the loop.
  if (!closed_) CloseSequence();
}

void CMainFrame::DiscardWindow() {
  closed_ = true;
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CMainFrame::OnMiniMainSkinXmlLoaded() {
  FindFrameControls();
  const bool complete = pin_on_button_ && pin_off_button_ && close_button_ && maximize_button_ &&
                        restore_button_ && minimize_button_ && video_name_label_ && title_area_ &&
                        player_container_;
  if (complete) {
    window_mode_ = FrameNormal;
    PlaceWindowAtStart();
  }
  // The registration needs nothing of the frame and holds nothing of it: a
  // last reference dropped on that thread would end the frame there.
  Common::app_thread::AppThread::PostTask(
      Common::app_thread::AppThread::BACKGROUND,
      base::Location{"CMainFrame::OnMiniMainSkinXmlLoaded", "frame\\main_frame", __LINE__},
      [] { app::RegisterUrlProtocolForUser(app::kUrlProtocolDescription); });
  if (m_hWnd) ::UpdateWindow(m_hWnd);
}

void CMainFrame::FindFrameControls() {
  const auto find = [this](const wchar_t* name) { return root_ ? root_->FindSubControlEx(name) : nullptr; };
  pin_on_button_ = find(L"barTopMostYes");
  pin_off_button_ = find(L"barTopMostNo");
  minimize_button_ = find(L"minbtn");
  maximize_button_ = find(L"maxbtn");
  restore_button_ = find(L"restorebtn");
  close_button_ = find(L"closebtn");
  video_name_label_ = find(L"videoname");
  title_area_ = find(L"top");
}

void CMainFrame::Notify(DuiLib::TNotifyUI& msg) {
  if (!msg.pSender) return;
  if (msg.sType == kNotifySlideTrack || msg.sType == kNotifySlideChanged) {
    OnSlide(msg, msg.sType == kNotifySlideChanged);
  } else if (msg.sType == DuiLib::kNotifyClick) {
    OnClick(msg.pSender);
  } else if (msg.sType == DuiLib::kNotifyItemClick) {
    // Posted, so that the menu is gone before the command runs.
    PostMessage(UM_APPMENU_COMMAND, static_cast<WPARAM>(msg.lParam), 0);
  }
}

LRESULT CMainFrame::MessageHandler(UINT, WPARAM, LPARAM, bool&) { return 0; }

DuiLib::CControlUI* CMainFrame::CreateControl(const wchar_t* pstrClass) {
  if (!pstrClass) return nullptr;
  const std::wstring_view name(pstrClass);
  if (name == L"PlayerContainer") return new CPlayerContainer();
  if (name == L"SlideBar") return new CSlideBarUI();
  if (name == L"TransportBar") return new CTransportBarUI();
  return nullptr;
}

bool CMainFrame::PreTranslateMessage(const MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_KEYDOWN || !m_hWnd) return false;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return false;
  return HandleTransportKey(pMsg);
}

LRESULT CMainFrame::OnEraseBackground(HDC dc) {
  if (first_erase_) {
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    ::OffsetRect(&rect, -rect.left, -rect.top);
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    first_erase_ = false;
  }
  return 1;
}

LRESULT CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
  const SIZE min = paint_manager_.GetMinInfo();
  info->ptMinTrackSize.x = min.cx;
  info->ptMinTrackSize.y = min.cy;
  MONITORINFO monitor{};
  if (!NearestMonitor(&monitor)) return 0;
  const auto placement = frame_geometry::PlacementForMonitor(monitor.rcMonitor, monitor.rcWork);
  info->ptMaxPosition = placement.position;
  info->ptMaxSize = POINT{placement.size.cx, placement.size.cy};
  info->ptMaxTrackSize.x = placement.max_track_width;
  return 0;
}

LRESULT CMainFrame::OnCopyData(const COPYDATASTRUCT* data) {
  const app::HandOverMessage message = app::ReadHandOver(data);
  switch (message.kind) {
    case app::HandOverMessage::kAddLink:
      if (auto* list = app::GetListMgr()) list->AddLink(message.link);
      break;
    case app::HandOverMessage::kClose:
      ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case app::HandOverMessage::kIgnored:
      break;
  }
  return 0;
}

LRESULT CMainFrame::OnNcHitTest(LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(m_hWnd, &pt);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // In full screen the caption is hidden: its band is picture, not a handle.
  const RECT caption = full_screen_ ? RECT{} : paint_manager_.GetCaptionRect();
  return frame_geometry::HitTest(pt, client, paint_manager_.GetSizeBox(), caption,
                                 ::IsZoomed(m_hWnd) != FALSE, [this, pt] {
                                   DuiLib::CControlUI* control = paint_manager_.FindControl(pt);
                                   return control ? control->GetClass() : std::wstring_view();
                                 });
}

LRESULT CMainFrame::OnNcPaint() {
  HDC dc = ::GetWindowDC(m_hWnd);
  if (!dc) return 0;
  RECT rect{};
  ::GetWindowRect(m_hWnd, &rect);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  const POINT edge[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
  ::Polyline(dc, edge, 5);
  ::ReleaseDC(m_hWnd, dc);
  return 0;
}

LRESULT CMainFrame::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case SC_CLOSE:
      // The same road as the close button; without one, the close itself.
      if (close_button_) {
        paint_manager_.SendNotify(close_button_, DuiLib::kNotifyClick);
      } else {
        CloseSequence();
      }
      return 0;
    case SC_MAXIMIZE:
      return 0;
    case SC_RESTORE:
      ::ShowWindow(m_hWnd, SW_RESTORE);
      return 0;
    default:
      return DefaultHandling(uMsg, wParam, lParam);
  }
}

LRESULT CMainFrame::OnInitMenu(HMENU menu) {
  HMENU system_menu = ::GetSystemMenu(m_hWnd, FALSE);
  if (system_menu && (menu == system_menu || ::GetSubMenu(menu, 0) == system_menu)) {
    ::EnableMenuItem(system_menu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
    ::EnableMenuItem(system_menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
  }
  return 0;
}

LRESULT CMainFrame::OnMoving() {
  if (window_mode_ == FrameMaximized) ShowMaximizeButton(true);
  return 0;
}

UINT CMainFrame::WindowDpi() const {
  const int dpi = paint_manager_.GetDpi();
  return dpi > 0 ? static_cast<UINT>(dpi) : frame_geometry::kBaseDpi;
}

bool CMainFrame::NearestMonitor(MONITORINFO* info) const {
  info->cbSize = sizeof(*info);
  HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
  return monitor && ::GetMonitorInfoW(monitor, info);
}
