#pragma once
// CMainFrame: the program's only top-level window. Its content is the skin's
// "skin.xml": a caption bar drawn from skin controls over the video area
// (the engine's video window follows "PlayerContainer") and the local list
// panel in "ListContainer". The frame does its own hit testing, edge
// painting and min/max sizing, and switches between the display modes.

#include <windows.h>

#include <memory>
#include <string>

#include "app/window_identity.h"
#include "base/ref_counted.h"
#include "duilib/duilib.h"
#include "frame/frame_mode.h"
#include "frame/transport_keys.h"

class CListSplitter;

namespace app::play { class PlayerNotify; }
class CPictureNotice;
class CSlideBarUI;
class IPlayerInstance;

class CMainFrame : public DuiLib::CWindowWnd,
                   public DuiLib::INotifyUI,
                   public DuiLib::IMessageFilterUI,
                   public DuiLib::IDialogBuilderCallback,
                   public DuiLib::IPreTranslateMessage,
                   public base::RefCountedThreadSafe<CMainFrame> {
 public:
  static constexpr const wchar_t* kWindowClassName = app::kMainWindowClassName;
  static constexpr const wchar_t* kWindowTitle = app::kMainWindowTitle;

  CMainFrame();
  ~CMainFrame() override;

  // CWindowWnd
  const wchar_t* GetWindowClassName() const override { return kWindowClassName; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  // The frame lives by its reference count, not by its window.
  void OnFinalMessage(HWND) override {}

  // INotifyUI
  void Notify(DuiLib::TNotifyUI& msg) override;
  // IMessageFilterUI: sees every message and handles none.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  // IDialogBuilderCallback
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override;
  // IPreTranslateMessage: the keys of full screen (F11 toggles it, Escape
  // leaves it); every other message goes on.
  bool PreTranslateMessage(const MSG* pMsg) override;

  // Set by the start-up before the window exists.
  void SetPendingPlayTarget(std::wstring link) { pending_play_target_ = std::move(link); }
  const std::wstring& pending_play_target() const noexcept { return pending_play_target_; }
  void SetInstance(HINSTANCE instance) noexcept { instance_ = instance; }
  HINSTANCE instance() const noexcept { return instance_; }

  // Whether the window was built from the skin (its root control exists).
  bool HasSkin() const noexcept { return root_ != nullptr; }
  // Destroys a window that was not built from the skin. Nothing was started
  // in it, so nothing is closed: no save, no quit message (which would end
  // the message box the start then shows at once).
  void DiscardWindow();

  // Runs once the window exists and the UI loop has started.
  void OnMiniMainSkinXmlLoaded();
  void FindFrameControls();

  // What the UI module drives.
  void SetVideoName(std::wstring name);
  void SetListHidden(bool hidden);
  bool IsListHidden() const noexcept { return list_hidden_; }
  void SetWindowMode(int mode);
  int GetWindowMode() const noexcept { return window_mode_; }
  void SetTopMost(bool on);
  bool IsTopMost() const noexcept { return top_most_; }

  void SetFullScreen(bool on);
  bool IsFullScreen() const noexcept { return full_screen_; }
  void CenterDefaultWindow();
  void FitWindowToVideo();

  DuiLib::CPaintManagerUI& paint_manager() noexcept { return paint_manager_; }

  // The transport (main_frame_transport.cpp).
  // The engine reported a change: the bar reads it again.
  void OnPlayerStateChanged();
  // Playback went on from |seconds|: a notice on the picture for 3 s that
  // starts over when clicked.
  void ShowResumeNotice(int seconds);
  const CPictureNotice* picture_notice() const noexcept { return picture_notice_.get(); }
  bool IsTransportTimerRunning() const noexcept { return transport_timer_on_; }
  // Full screen: whether the bar shows over the picture right now.
  bool IsFullScreenBarShown() const noexcept { return full_screen_bar_shown_; }
  // How often the bar follows the playing item, and how often the position
  // of the playing video is saved.
  static constexpr UINT kTransportIntervalMs = 250;
  static constexpr UINT kKeepPositionIntervalMs = 30000;
  static constexpr UINT kFullScreenBarIdleMs = 2000;
  static constexpr UINT kResumeNoticeMs = 3000;
  static constexpr UINT kVolumeNoticeMs = 1200;

 private:
  // Message handlers; each returns the message's result.
  LRESULT OnCreate();
  void OnActivate(bool active);
  void OnDestroy();
  LRESULT OnEraseBackground(HDC dc);
  LRESULT OnGetMinMaxInfo(MINMAXINFO* info);
  // A later launch's hand-over: a checked link is filed, a close request closes.
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  LRESULT OnNcHitTest(LPARAM lParam);
  LRESULT OnNcPaint();
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenu(HMENU menu);
  LRESULT OnMoving();
  LRESULT OnAppMenuCommand(WPARAM command);
  LRESULT DefaultHandling(UINT uMsg, WPARAM wParam, LPARAM lParam);

  // Creation steps.
  void AttachListPanel();
  // The program's icon (resource 1) for the taskbar, Alt+Tab and the system menu.
  void SetWindowIcons();
  void AttachPlayer();
  void PlayPendingTarget();

  // Notifications.
  void OnClick(DuiLib::CControlUI* sender);
  void OpenAppMenu(DuiLib::CControlUI* button);
  void ToggleMaximize();
  void CloseSequence();
  // Where the window goes at start: where the user left it when that still
  // fits a monitor, else the default window (main_frame_placement.cpp).
  void PlaceWindowAtStart();
  void SavePlacement();
  void TakeOutListPanel();

  // Transport.
  void FindTransportControls();
  void WireTransport();
  IPlayerInstance* Engine() const;
  void UpdateTransport();
  void UpdateTransportTimer(bool playing);
  LRESULT OnTimer(WPARAM id, LPARAM lParam);
  LRESULT OnSize(WPARAM kind);
  bool OnSetCursor();
  void OnTransportTick();
  bool OnTransportClick(const std::wstring& name);
  void OnSlide(DuiLib::TNotifyUI& msg, bool done);
  bool HandleTransportKey(const MSG* msg);
  TransportKeyContext KeyContext() const;
  void RunTransportKey(TransportKey key);
  void OnPictureClick();
  void OnPictureWheel(int notches);
  void ShowVolumeNotice();
  void KeepPlayPosition();
  void ApplyAudioSettings(IPlayerInstance* engine);
  void SaveAudioSettings();
  void ToggleFullScreen();
  // Entering and leaving full screen: the picture alone, its bar on demand.
  void EnterFullScreenView();
  void LeaveFullScreenView();
  void ShowFullScreenBar(bool show);
  void OnFullScreenActivity();
  RECT PictureScreenRect() const;

  // Display-mode helpers.
  void ShowMaximizeButton(bool show);
  void ShowPinButtons(bool top_most);
  void LeaveZoomedState();
  UINT WindowDpi() const;
  bool NearestMonitor(MONITORINFO* info) const;

  DuiLib::CPaintManagerUI paint_manager_;
  std::wstring pending_play_target_;
  DuiLib::CControlUI* pin_on_button_ = nullptr;   // "barTopMostYes"
  DuiLib::CControlUI* pin_off_button_ = nullptr;  // "barTopMostNo"
  DuiLib::CControlUI* close_button_ = nullptr;
  DuiLib::CControlUI* maximize_button_ = nullptr;
  DuiLib::CControlUI* restore_button_ = nullptr;
  DuiLib::CControlUI* minimize_button_ = nullptr;
  DuiLib::CControlUI* video_name_label_ = nullptr;
  DuiLib::CContainerUI* list_container_ = nullptr;
  DuiLib::CControlUI* player_container_ = nullptr;
  DuiLib::CControlUI* title_area_ = nullptr;  // "top"
  int window_mode_ = 0;
  bool top_most_ = false;
  HINSTANCE instance_ = nullptr;
  DuiLib::CContainerUI* root_ = nullptr;
  bool list_hidden_ = false;
  std::unique_ptr<app::play::PlayerNotify> player_notify_;

  // The panel the list module gave us; the module owns and deletes it.
  DuiLib::CControlUI* list_panel_ = nullptr;
  SIZE skin_min_size_{};  // the skin's minimum window size at 96 DPI, kept over full screen
  bool full_screen_ = false;
  bool first_erase_ = true;
  bool pre_translate_registered_ = false;
  bool closed_ = false;  // the close sequence has run
  std::unique_ptr<CListSplitter> list_splitter_;

  // The transport bar's controls; each may be missing from the skin.
  DuiLib::CControlUI* transport_bar_ = nullptr;
  DuiLib::CControlUI* transport_line_ = nullptr;
  DuiLib::CControlUI* play_button_ = nullptr;
  DuiLib::CControlUI* pause_button_ = nullptr;
  DuiLib::CControlUI* previous_button_ = nullptr;
  DuiLib::CControlUI* next_button_ = nullptr;
  DuiLib::CControlUI* stop_button_ = nullptr;
  DuiLib::CControlUI* mute_button_ = nullptr;
  DuiLib::CControlUI* unmute_button_ = nullptr;
  DuiLib::CControlUI* full_screen_button_ = nullptr;
  DuiLib::CControlUI* exit_full_screen_button_ = nullptr;
  DuiLib::CControlUI* list_button_ = nullptr;
  DuiLib::CControlUI* time_text_ = nullptr;
  CSlideBarUI* seek_bar_ = nullptr;
  CSlideBarUI* volume_bar_ = nullptr;
  bool transport_timer_on_ = false;
  UINT ms_since_position_kept_ = 0;
  bool list_hidden_before_full_screen_ = false;
  bool full_screen_bar_shown_ = false;
  POINT last_full_screen_cursor_{-1, -1};
  std::unique_ptr<CPictureNotice> picture_notice_;
};

// The process-wide main frame, read by the UI module. Set once at start-up;
// it reads as null again once that frame is gone.
CMainFrame* GetMainFrame() noexcept;
void SetMainFrame(CMainFrame* frame) noexcept;
