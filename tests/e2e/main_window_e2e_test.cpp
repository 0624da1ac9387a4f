// The main window as a user meets it: the program started with no
// arguments, its caption buttons clicked with the real mouse, its keys
// pressed, and closed with its close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "play_list_file.h"
#include "shell_process.h"
#include "support/test_window.h"

namespace {

using e2e::ShellProcess;
namespace real_input = duilib_test::real_input;

constexpr DWORD kStartMs = 20000;
constexpr DWORD kExitMs = 20000;
constexpr int kCaptionButton = 36;  // the skin's caption buttons are 36 x 36

// A library the user already has: one folder with one video, one loose link.
constexpr char kLibrary[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Root>\n"
    "\t<LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"0\" CurrentPlayType=\"217102\" ExpandFolder=\"\" />\n"
    "\t<FolderId FolderPath=\"C:\\films\" LastPlayVideo=\"\">\n"
    "\t\t<VideoId VideoName=\"a.mp4\" VideoPath=\"C:\\films\\a.mp4\" Played=\"0\" PlayPostion=\"0\" "
    "HasFolder=\"1\" FolderPath=\"C:\\films\" Duration=\"600\" VideoTime=\"00:10:00\" />\n"
    "\t</FolderId>\n"
    "</Root>\n";

RECT WindowRectOf(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

// The centre of the n-th caption button from the right (1 = close).
POINT CaptionButton(HWND window, int from_right) {
  RECT client{};
  GetClientRect(window, &client);
  return POINT{client.right - kCaptionButton * from_right + kCaptionButton / 2, kCaptionButton / 2};
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeout_ms = 5000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeout_ms) return false;
    duilib_test::PumpFor(30);
  }
  return true;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
    e2e::WriteFileBytes(e2e::PlayListPath(), kLibrary);
    shell_ = std::make_unique<ShellProcess>(L"");
    ASSERT_TRUE(shell_->started());
    window_ = e2e::WaitForMainWindow(shell_->id(), kStartMs);
    ASSERT_NE(window_, nullptr) << "no main window";
    // The window takes its default place once the UI loop runs.
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    const RECT expected{(cx - 960) / 2, (cy - 540) / 2, (cx - 960) / 2 + 960, (cy - 540) / 2 + 540};
    ASSERT_TRUE(WaitFor([&] {
      const RECT rc = WindowRectOf(window_);
      return EqualRect(&rc, &expected) != FALSE;
    })) << "the window is not at its default place";
    duilib_test::PumpFor(300);
  }
  void TearDown() override {
    if (shell_ && window_ && IsWindow(window_)) {
      PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      shell_->WaitForExit(kExitMs);
    }
    DeleteFileW(e2e::PlayListPath().c_str());
  }

  void Click(POINT at) {
    real_input::Click(window_, at.x, at.y);
    duilib_test::PumpFor(100);
  }

  std::unique_ptr<ShellProcess> shell_;
  HWND window_ = nullptr;
};

TEST_F(MainWindowTest, ScreenshotCaptionButtonsChangeTheWindowAndTheCloseButtonSavesAndEnds) {
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_default"));
  const RECT normal = WindowRectOf(window_);

  // Keep on top, and let go again.
  Click(CaptionButton(window_, 4));
  EXPECT_TRUE(WaitFor([&] { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }))
      << "the pin did not keep the window on top";
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_pinned"));
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 4));
  EXPECT_TRUE(WaitFor([&] { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0; }));

  // Maximize, then restore with the same place in the caption.
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 2));
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_) != FALSE; })) << "maximize did nothing";
  const RECT maximized = WindowRectOf(window_);
  EXPECT_EQ(maximized.right - maximized.left, GetSystemMetrics(SM_CXSCREEN));
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_maximized"));
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 2));
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_) == FALSE; })) << "restore did nothing";
  const RECT restored = WindowRectOf(window_);
  EXPECT_TRUE(EqualRect(&restored, &normal));

  // A double click on the free caption maximizes too.
  duilib_test::PumpFor(600);
  RECT client{};
  GetClientRect(window_, &client);
  real_input::DoubleClick(window_, client.right / 2, kCaptionButton / 2);
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(window_) != FALSE; })) << "the caption's double click did nothing";
  duilib_test::PumpFor(600);
  real_input::DoubleClick(window_, client.right / 2, kCaptionButton / 2);
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(window_) == FALSE; }));

  // Minimize; a second launch brings it back.
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 3));
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window_) != FALSE; })) << "minimize did nothing";
  {
    ShellProcess second(L"");
    EXPECT_EQ(second.WaitForExit(kExitMs), 0);
  }
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window_) == FALSE; }));
  duilib_test::PumpFor(300);

  // The close button ends the program with 0 and the library is on disk.
  Click(CaptionButton(window_, 1));
  EXPECT_EQ(shell_->WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::MainWindows().empty());
  const std::string after = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_NE(after.find("C:\\films\\a.mp4"), std::string::npos) << "the library was lost at the close";
  window_ = nullptr;
}

TEST_F(MainWindowTest, F11GivesFullScreenWithoutCaptionAndEscapeBringsTheWindowBack) {
  const RECT normal = WindowRectOf(window_);
  ASSERT_TRUE(real_input::Activate(window_));
  real_input::Key(VK_F11);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(WaitFor([&] {
    const RECT rc = WindowRectOf(window_);
    return EqualRect(&rc, &screen) != FALSE;
  })) << "F11 did not cover the screen";
  // The caption is gone: its close button's place is the video now.
  const POINT close = CaptionButton(window_, 1);
  POINT at = close;
  ClientToScreen(window_, &at);
  EXPECT_EQ(SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCLIENT);
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_full_screen"));

  real_input::Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] {
    const RECT rc = WindowRectOf(window_);
    return EqualRect(&rc, &normal) != FALSE;
  })) << "Escape did not bring the window back";
}

}  // namespace
