#pragma once
// A running shell around a real main window: the named threads, the real
// modules with the library in a folder of the test's own, the player module
// on an engine that records what it is asked, a list panel that records its
// fate, and the frame built from the program's own skin.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/app_paths.h"
#include "program/module_composition.h"
#include "app/skin_folder.h"
#include "apputil/app_thread.h"
#include "duilib/duilib.h"
#include "library/video_manage.h"
#include "frame/main_frame.h"
#include "list/list_mgr.h"
#include "locallist/local_panel.h"
#include "module/module_mgr.h"
#include "play/player_mgr.h"
#include "support/fake_transport.h"
#include "support/test_window.h"

namespace frame_test {

inline constexpr DWORD kMainWindowStyle = 0x96830000;

class RecordingEngine final : public test_support::FakeTransport {
 public:
  int32_t Attach(HWND window, player::IPlayerNotifyBase* notify) noexcept override {
    attached_window = window;
    attached_notify = notify;
    return 1;
  }
  void SetVideoRect(int32_t l, int32_t t, int32_t r, int32_t b) noexcept override {
    video_rects.push_back(RECT{l, t, r, b});
  }
  int32_t Play(player::PlayRecord) noexcept override { return 1; }
  void Reserved4() noexcept override {}
  void StopPlayback() noexcept override { ++stops; }
  void Reserved6() noexcept override {}
  void Reserved7() noexcept override {}
  void GetCurrentVideo(player::IPlayerVideo** slot) noexcept override {
    if (!current) return;
    current->AddRef();
    *slot = current;
  }
  int32_t SetNavigation(bool, player::PlayRecord) noexcept override { return 1; }
  void GetVideoSize(int32_t* width_height) noexcept override {
    width_height[0] = video_size.cx;
    width_height[1] = video_size.cy;
  }
  void SetStateObserver(player::IPlayerStateObserver*) noexcept override {}

  player::IPlayerVideo* current = nullptr;  // the latest report, not owned
  HWND attached_window = nullptr;
  player::IPlayerNotifyBase* attached_notify = nullptr;
  std::vector<RECT> video_rects;
  SIZE video_size{};
  int stops = 0;
};

// Stands where the local list panel goes; says when it is asked to play
// and when it is deleted.
class RecordingPanel final : public DuiLib::CVerticalLayoutUI, public ILocalPanel {
 public:
  explicit RecordingPanel(std::vector<std::wstring>* journal) : journal_(journal) { SetBkColor(0xFF262423); }
  ~RecordingPanel() override { journal_->push_back(L"deleted"); }
  // As the real panel does: the library is loaded when the panel joins the window.
  void Init() override {
    CVerticalLayoutUI::Init();
    CVideoManage::GetInstance()->LoadPlayList();
  }
  bool PlayVideoByPath(const std::wstring& path) override {
    journal_->push_back(L"play " + path);
    return true;
  }
  void OpenAddFiles(int) override {}
  DuiLib::CControlUI* GetControl() noexcept override { return this; }

 private:
  std::vector<std::wstring>* journal_;
};

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the window as the start-up does and runs the posted
  // initialisation; false when the window could not be made.
  bool OpenFrame();
  HWND Window() const { return frame_ ? frame_->GetHWND() : nullptr; }
  DuiLib::CControlUI* Find(const wchar_t* name) {
    return frame_->paint_manager().FindControl(std::wstring_view(name));
  }
  // The centre of a control in client coordinates.
  static POINT CentreOf(DuiLib::CControlUI* control);
  static RECT WindowRect(HWND window);
  static bool QuitPosted();
  static DWORD ExStyle(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)); }

  // Set before SetUp to keep the composition's player module, on the real
  // engine library beside the test.
  bool real_engine_ = false;
  std::wstring folder_;
  RecordingEngine engine_;
  std::vector<std::wstring> journal_;
  base::scoped_refptr<app::play::PlayerMgr> players_;
  base::scoped_refptr<CMainFrame> frame_;
};

}  // namespace frame_test
