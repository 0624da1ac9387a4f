// A first instance's launch in this process, with the main window made by
// the test: what AppRun gives the frame, and what happens without a window.

#include "program/app_run.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/app_paths.h"
#include "app/link_parser.h"
#include "app/single_instance.h"
#include "app/start_failure.h"
#include "app/window_identity.h"
#include "base/atomic_file.h"
#include "base/scoped_handle.h"
#include "base/strings.h"
#include "frame/main_frame.h"
#include "library/video_manage.h"
#include "support/temp_folder.h"

namespace {

// The launch keeps its files in a folder of the test's own, not the user's.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() { app::AppPaths::Get().InitForTesting(data_.path(), data_.path()); }
  test_support::ScopedTempFolder data_{L"launch"};
};

// Ends a message loop that should not be running: after timeout_ms it posts
// WM_QUIT to the thread that made it and remembers that it had to.
class LoopWatchdog {
 public:
  explicit LoopWatchdog(DWORD timeout_ms)
      : done_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), thread_id_(::GetCurrentThreadId()) {
    thread_ = std::thread([this, timeout_ms] {
      if (::WaitForSingleObject(done_.get(), timeout_ms) == WAIT_TIMEOUT) {
        fired_ = true;
        ::PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
      }
    });
  }
  ~LoopWatchdog() {
    ::SetEvent(done_.get());
    thread_.join();
  }
  bool fired() const noexcept { return fired_; }

 private:
  base::win::ScopedHandle done_;
  DWORD thread_id_;
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

TEST_F(LaunchTest, AMainWindowThatCannotBeMadeIsReportedWithTheMutexFreeAndEndsTheLaunch) {
  bool asked = false;
  std::vector<std::wstring> reports;
  bool mutex_free_while_reported = false;
  {
    LoopWatchdog watchdog(5000);
    const int code = app::RunLaunch(
        ::GetModuleHandleW(nullptr), app::LaunchRequest{},
        [&](CMainFrame&) -> HWND {
          asked = true;
          return nullptr;
        },
        [&](const std::wstring& text) {
          reports.push_back(text);
          // While the user reads the box, a new start must be able to run.
          mutex_free_while_reported = app::TestSingleInstance();
          app::CloseSingleInstanceMutex();
        });
    EXPECT_EQ(code, app::kExitNoMainWindow);
    EXPECT_FALSE(watchdog.fired()) << "the launch ran its loop without a window";
  }
  EXPECT_TRUE(asked);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(L"skin.xml"), std::wstring::npos) << "the box does not name the layout file";
  EXPECT_TRUE(mutex_free_while_reported) << "the mutex was still held while the failure was shown";
  EXPECT_TRUE(app::TestSingleInstance()) << "the mutex outlived the launch";
  app::CloseSingleInstanceMutex();
}

TEST_F(LaunchTest, AProtocolLinkBecomesThePendingPlayTargetAndIsFiledWhenTheWindowIsMade) {
  app::LinkContentId id{};
  id.fill(0x5C);
  const std::wstring link = base::Utf8ToWide(app::MakeLink(321, id, "launch.mp4"));
  app::LaunchRequest request;
  request.kind = app::LAUNCH_PROTOCOL_PLAY;
  request.link = link;
  std::wstring pending;
  LoopWatchdog watchdog(20000);
  app::RunLaunch(::GetModuleHandleW(nullptr), request, [&](CMainFrame& frame) -> HWND {
    pending = frame.pending_play_target();
    HWND window = app::CreateMainWindow(frame);
    // Closed as the user would, once the loop runs.
    if (window) ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return window;
  }, [](const std::wstring& text) { ADD_FAILURE() << "a failure was reported: " << std::string(text.begin(), text.end()); });
  EXPECT_FALSE(watchdog.fired()) << "the close did not end the loop";
  EXPECT_EQ(pending, link);
  EXPECT_TRUE(CVideoManage::GetInstance()->FindVideo(link, false)) << "the link was not filed";
}

// The running instance's window on a thread of its own that is busy (not
// taking messages) for busy_ms after it appears, then takes them for a while
// to see whether a hand-over that timed out still arrives.
class BusyRunningWindow {
 public:
  explicit BusyRunningWindow(DWORD busy_ms) : ready_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this, busy_ms] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &Proc;
      wc.hInstance = ::GetModuleHandleW(nullptr);
      wc.lpszClassName = app::kMainWindowClassName;
      ::RegisterClassExW(&wc);
      HWND window = ::CreateWindowExW(0, app::kMainWindowClassName, app::kMainWindowTitle, WS_POPUP, 0, 0, 10,
                                      10, nullptr, nullptr, wc.hInstance, nullptr);
      ::SetEvent(ready_.get());
      ::Sleep(busy_ms);  // a long folder scan on the running instance's UI thread
      const ULONGLONG until = ::GetTickCount64() + 500;
      MSG msg;
      while (::GetTickCount64() < until) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        ::Sleep(10);
      }
      ::DestroyWindow(window);
    });
    ::WaitForSingleObject(ready_.get(), 10000);
  }
  ~BusyRunningWindow() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  static bool received() noexcept { return received_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) received_ = true;
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  static inline std::atomic<bool> received_{false};
  base::win::ScopedHandle ready_;
  std::thread thread_;
};

TEST_F(LaunchTest, AWebLinkTheBusyRunningInstanceCannotTakeIsFiledIntoTheLibraryFileByTheLaunch) {
  base::win::ScopedHandle running(::CreateMutexW(nullptr, FALSE, app::kSingleInstanceMutexName));
  ASSERT_TRUE(running.valid());
  constexpr DWORD kBusyMs = 3000;
  constexpr DWORD kWaitMs = 300;
  BusyRunningWindow busy(kBusyMs);
  ASSERT_TRUE(app::FindRunningMainWindow());
  app::SetHandOverTimeoutForTesting(kWaitMs);

  app::LinkContentId id{};
  id.fill(0x3A);
  const std::wstring link = base::Utf8ToWide(app::MakeLink(654, id, "while-busy.mp4"));
  app::LaunchRequest request;
  request.kind = app::LAUNCH_WEB_PLUG_PLAY;
  request.link = link;
  bool window_asked = false;
  const ULONGLONG start = ::GetTickCount64();
  app::RunLaunch(::GetModuleHandleW(nullptr), request, [&](CMainFrame&) -> HWND {
    window_asked = true;
    return nullptr;
  }, [](const std::wstring& text) { ADD_FAILURE() << "a failure was reported: " << std::string(text.begin(), text.end()); });
  const ULONGLONG took = ::GetTickCount64() - start;
  EXPECT_FALSE(window_asked) << "an adder makes no window";
  EXPECT_LT(took, kBusyMs) << "the launch waited for the busy window instead of filing the link";

  std::vector<char> bytes;
  bool missing = false;
  ASSERT_TRUE(base::ReadWholeFile(app::AppPaths::Get().GetPlayListFile(), &bytes, &missing));
  const std::string saved(bytes.begin(), bytes.end());
  EXPECT_NE(saved.find("while-busy.mp4"), std::string::npos) << saved;

  // The message that timed out before the window began to take it is taken
  // back: the window never sees it, so the file is the only road the link took.
  busy.Join();
  EXPECT_FALSE(BusyRunningWindow::received());
}

}  // namespace
