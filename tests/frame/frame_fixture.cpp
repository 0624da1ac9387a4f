#include "frame_fixture.h"

#include <memory>

namespace frame_test {

void FrameFixture::SetUp() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  folder_ = std::wstring(temp) + L"orva_frame_" + std::to_wstring(GetCurrentProcessId());
  app::AppPaths::Get().InitForTesting(folder_, folder_);
  DeleteFileW(app::AppPaths::Get().GetPlayListFile().c_str());
  // The frame keeps its place in the settings file: each test starts from
  // the default window.
  DeleteFileW(app::AppPaths::Get().GetSettingsFile().c_str());

  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourcePath(app::ChooseSkinFolder(DuiLib::CPaintManagerUI::GetInstancePath()));
  app::InstallShellComposition();
  app::GetModuleMgr()->InitModules();
  if (!real_engine_) {
    players_ = base::MakeRefCounted<app::play::PlayerMgr>(
        app::play::EngineLibrary{[this]() -> IPlayerInstance* { return &engine_; }, [](IPlayerInstance*) {}});
    app::GetModuleMgr()->UnregisterModule(app::MODULE_PLAYER);
    app::GetModuleMgr()->RegisterModule(app::MODULE_PLAYER, players_.get());
  }
  app::list::ListMgr::SetPanelFactory(
      [this](DuiLib::CPaintManagerUI*) { return std::make_unique<RecordingPanel>(&journal_); });
}

void FrameFixture::TearDown() {
  if (frame_) {
    SetMainFrame(nullptr);
    frame_.reset();
  }
  QuitPosted();
  app::list::ListMgr::SetPanelFactory(nullptr);
  app::GetModuleMgr()->UninitModules();
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  DeleteFileW(app::AppPaths::Get().GetPlayListFile().c_str());
  DeleteFileW(app::AppPaths::Get().GetSettingsFile().c_str());
  RemoveDirectoryW(folder_.c_str());
}

bool FrameFixture::OpenFrame() {
  frame_ = base::MakeRefCounted<CMainFrame>();
  SetMainFrame(frame_.get());
  if (!frame_->Create(nullptr, CMainFrame::kWindowTitle, kMainWindowStyle, WS_EX_ACCEPTFILES, 0, 0, 0, 0,
                      nullptr)) {
    return false;
  }
  frame_->OnMiniMainSkinXmlLoaded();
  duilib_test::Repaint(Window());
  duilib_test::PumpFor(50);
  return true;
}

POINT FrameFixture::CentreOf(DuiLib::CControlUI* control) {
  const RECT& rc = control->GetPos();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

RECT FrameFixture::WindowRect(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

bool FrameFixture::QuitPosted() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

}  // namespace frame_test
