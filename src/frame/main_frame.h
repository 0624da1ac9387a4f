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

namespace app::play { class PlayerNotify; }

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
  void TakeOutListPanel();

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
};

// The process-wide main frame, read by the UI module. Set once at start-up;
// it reads as null again once that frame is gone.
CMainFrame* GetMainFrame() noexcept;
void SetMainFrame(CMainFrame* frame) noexcept;
