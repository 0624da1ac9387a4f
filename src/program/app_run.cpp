#include "program/app_run.h"

#include <ole2.h>
#include <winsock2.h>

#include <memory>

#include "app/app_paths.h"
#include "app/command_line_parser.h"
#include "app/single_instance.h"
#include "app/skin_folder.h"
#include "app/window_identity.h"
#include "apputil/app_thread.h"
#include "apputil/http.h"
#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop.h"
#include "duilib/paint_manager.h"
#include "frame/main_frame.h"
#include "module/module_mgr.h"
#include "netcore/net_app.h"
#include "app/skin_folder.h"
#include "app/start_failure.h"
#include "program/gdiplus_session.h"
#include "program/message_filter.h"
#include "program/module_composition.h"

namespace app {
namespace {

using Common::app_thread::AppThread;

constexpr DWORD kMainWindowStyle = 0x96830000;  // popup, visible, border, clip, min/max boxes
constexpr DWORD MSGFLT_ADD_VALUE = 1;

// Lets lower-integrity launches (a browser's) reach the hand-over receiver.
void AllowHandOverMessages() {
  HMODULE user32 = ::GetModuleHandleW(L"USER32");
  if (!user32) return;
  using ChangeFilter = BOOL(WINAPI*)(UINT, DWORD);
  auto change = reinterpret_cast<ChangeFilter>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "ChangeWindowMessageFilter")));
  if (!change) return;
  change(WM_COPYDATA, MSGFLT_ADD_VALUE);
  change(WM_SETTINGCHANGE, MSGFLT_ADD_VALUE);
}

void Shutdown(std::unique_ptr<base::AtExitManager> exit_manager) {
  if (AppPaths::Get().IsQuitNetAppOn()) QuitNetApp();
  Common::http::HttpFinalRelease();
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  ShutdownGdiplus();
  CloseSingleInstanceMutex();
  ::CoUninitialize();
  ReleaseKeptImage();
  exit_manager.reset();
}

}  // namespace

HWND CreateMainWindow(CMainFrame& frame) {
  HWND window = frame.Create(nullptr, kMainWindowTitle, kMainWindowStyle, WS_EX_ACCEPTFILES, 0, 0, 0, 0, nullptr);
  if (window && !frame.HasSkin()) {
    // Without its skin the window has nothing to see or to close it with.
    frame.DiscardWindow();
    return nullptr;
  }
  return window;
}

int AppRun(HINSTANCE instance) {
  LaunchRequest request;
  int one_job_exit_code = 0;
  if (ParseCommandLine(instance, &request, &one_job_exit_code)) return one_job_exit_code;
  return RunLaunch(instance, request, &CreateMainWindow, &ShowStartFailure);
}

int RunLaunch(HINSTANCE instance, const LaunchRequest& request, const MainWindowFactory& create_window,
              const StartFailureReport& report_failure) {
  auto exit_manager = std::make_unique<base::AtExitManager>();
  base::CommandLine::Init(0, nullptr);
  ::OleInitialize(nullptr);

  if (!TestSingleInstance()) {
    // The holder may still be starting, or be a web-link adder about to end
    // (links clicked in quick succession start several at once): wait for
    // its window, or for the mutex to come free and run as the first.
    const bool first = !FindRunningMainWindow() &&
                       WaitForWindowOrFreeMutex(kFirstInstanceWaitMs) == InstanceWait::kFirstInstance;
    if (!first) {
      const HandOverResult handed = HandOver(request);
      // A link the running instance could not take (busy past the wait, or
      // no window) is filed here, the way an adder does when none runs.
      if (handed != HandOverResult::kNotDelivered || request.kind != LAUNCH_WEB_PLUG_PLAY) {
        exit_manager.reset();
        return 0;
      }
    }
  }

  StartGdiplus();
  WSADATA wsa{};
  ::WSAStartup(MAKEWORD(2, 2), &wsa);
  AppPaths::Get().Init();
  InstallShellComposition();
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();

  base::MessageLoop* loop = base::MessageLoop::current();
  if (loop && loop->type() == base::MessageLoop::Type::TYPE_UI) {
    loop->pump_ui()->SetMessageFilter(std::make_unique<CMessageFilterForMFC>());
  }
  DuiLib::CPaintManagerUI::SetInstance(instance);
  AllowHandOverMessages();

  base::scoped_refptr<CMainFrame> frame = base::MakeRefCounted<CMainFrame>();
  SetMainFrame(frame.get());
  if (request.kind == LAUNCH_PROTOCOL_PLAY) frame->SetPendingPlayTarget(request.link);
  frame->SetInstance(instance);
  const std::wstring skin_folder = ChooseSkinFolder(DuiLib::CPaintManagerUI::GetInstancePath());
  DuiLib::CPaintManagerUI::SetResourcePath(skin_folder);

  IModuleMgr* modules = GetModuleMgr();
  modules->InitModules();

  if (request.kind == LAUNCH_WEB_PLUG_PLAY) {
    if (auto* list = GetListMgr()) {
      list->AddWebLink(request.link.c_str());
    }
    frame.reset();
    Shutdown(std::move(exit_manager));
    return 0;
  }

  if (!create_window || !create_window(*frame)) {
    // Without a window nothing can end the loop, and a held mutex would turn
    // every later launch (and its link) away: end now, and say why.
    LOG_ERROR_MSG(L"the main window cannot be created; exiting");
    modules->UninitModules();
    frame.reset();
    Shutdown(std::move(exit_manager));
    if (report_failure) report_failure(StartFailureText(skin_folder, DuiLib::CPaintManagerUI::GetInstancePath()));
    return kExitNoMainWindow;
  }
  base::scoped_refptr<CMainFrame> for_task = frame;
  AppThread::PostTask(AppThread::UI, base::Location{"AppRun", "program\\app_run", 0},
                      [for_task] { for_task->OnMiniMainSkinXmlLoaded(); });
  base::RunLoop().Run();

  modules->UninitModules();
  frame.reset();
  Shutdown(std::move(exit_manager));
  return 0;
}

}  // namespace app
