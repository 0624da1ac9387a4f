// A later launch as the running instance sees it. The test itself plays the
// running instance: it holds the single-instance mutex and owns a window of
// the main window's class and title, so it sees exactly what a launch sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "play_list_file.h"
#include "shell_process.h"
#include "support/pump.h"

namespace {

constexpr ULONG_PTR kAddLink = 0xBFAAD415;
constexpr DWORD kExitMs = 30000;

struct Received {
  ULONG_PTR kind;
  std::wstring text;
};

std::vector<Received>& Inbox() {
  static std::vector<Received> inbox;
  return inbox;
}

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    Inbox().push_back({data->dwData, std::wstring(static_cast<const wchar_t*>(data->lpData), data->cbData / 2)});
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The stand-in running instance: its mutex from the start, its window when asked.
class StandInInstance {
 public:
  StandInInstance() : mutex_(CreateMutexW(nullptr, FALSE, e2e::kSingleInstanceMutex)) {
    created_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
    Inbox().clear();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ReceiverProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = e2e::kMainWindowClass;
    RegisterClassExW(&wc);
  }
  ~StandInInstance() {
    if (window_) DestroyWindow(window_);
    ReleaseMutexHandle();
  }
  bool holds_mutex() const { return created_; }
  HWND ShowWindowNow(bool visible) {
    window_ = CreateWindowExW(0, e2e::kMainWindowClass, e2e::kMainWindowTitle,
                              WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    return window_;
  }
  void ReleaseMutexHandle() {
    if (mutex_) CloseHandle(mutex_);
    mutex_ = nullptr;
  }

 private:
  HANDLE mutex_;
  bool created_ = false;
  HWND window_ = nullptr;
};

using test_support::PumpFor;

class LaterLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
    ASSERT_TRUE(instance_.holds_mutex());
    e2e::WriteFileBytes(e2e::PlayListPath(), kLibrary);
  }
  void TearDown() override { DeleteFileW(e2e::PlayListPath().c_str()); }

  static constexpr char kLibrary[] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n\t<VideoId VideoPath=\"C:\\x.mp4\" />\n</Root>\n";
  StandInInstance instance_;
};

TEST_F(LaterLaunchTest, AWebLinkIsSentToTheRunningWindowExactlyAsGiven) {
  ASSERT_NE(instance_.ShowWindowNow(true), nullptr);
  const std::wstring link = e2e::MakeTestLink(77, 4, "sent.mp4");
  e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
  ASSERT_TRUE(adder.started());
  EXPECT_EQ(adder.WaitForExitPumping(kExitMs), 0);
  ASSERT_EQ(Inbox().size(), 1u) << "the running window received no hand-over";
  EXPECT_EQ(Inbox()[0].kind, kAddLink);
  EXPECT_EQ(Inbox()[0].text, link);
  EXPECT_EQ(e2e::ReadFileBytes(e2e::PlayListPath()), kLibrary) << "the sender itself writes nothing";
}

TEST_F(LaterLaunchTest, AProtocolLinkOnlyShowsTheRunningWindowAndLeavesTheLibrary) {
  HWND window = instance_.ShowWindowNow(false);
  ASSERT_NE(window, nullptr);
  e2e::ShellProcess second(L"--ProtocolPlay \"" + e2e::MakeTestLink(1, 2, "x.mp4") + L"\"");
  EXPECT_EQ(second.WaitForExitPumping(kExitMs), 0);
  PumpFor(200);
  EXPECT_TRUE(IsWindowVisible(window)) << "the running window was not shown";
  EXPECT_TRUE(Inbox().empty()) << "a protocol link is not handed over";
  EXPECT_EQ(e2e::ReadFileBytes(e2e::PlayListPath()), kLibrary);
}

// The instance holding the mutex may still be starting: a web link waits
// for its window instead of being dropped.
TEST_F(LaterLaunchTest, AWebLinkWaitsForTheWindowOfAnInstanceThatIsStillStarting) {
  const std::wstring link = e2e::MakeTestLink(78, 5, "early.mp4");
  e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
  ASSERT_TRUE(adder.started());
  PumpFor(1500);
  EXPECT_EQ(adder.WaitForExit(0), -1) << "the adder gave up while the instance was starting";
  ASSERT_NE(instance_.ShowWindowNow(true), nullptr);
  EXPECT_EQ(adder.WaitForExitPumping(kExitMs), 0);
  ASSERT_EQ(Inbox().size(), 1u);
  EXPECT_EQ(Inbox()[0].text, link);
}

// The holder may be another adder about to end: once the mutex is free the
// waiting adder files its link itself.
TEST_F(LaterLaunchTest, AWebLinkIsFiledByItsOwnLaunchOnceTheHolderEnds) {
  const std::wstring link = e2e::MakeTestLink(79, 6, "after.mp4");
  e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
  ASSERT_TRUE(adder.started());
  PumpFor(1500);
  EXPECT_EQ(adder.WaitForExit(0), -1) << "the adder gave up while the mutex was held";
  instance_.ReleaseMutexHandle();
  EXPECT_EQ(adder.WaitForExit(kExitMs), 0);
  const std::string saved = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_NE(saved.find("after.mp4"), std::string::npos) << saved;
  EXPECT_NE(saved.find("C:\\x.mp4"), std::string::npos) << "the rest of the library is kept";
  EXPECT_TRUE(Inbox().empty());
}

}  // namespace
