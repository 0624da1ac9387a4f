// The auxiliary object of "--HeartBeat" and "--ShowMini": Start, a message
// loop that the object ends by itself, then Stop.

#include <gtest/gtest.h>

#include <string>

#include "player_test_support.h"

namespace player_test {
namespace {

constexpr wchar_t kAuxiliaryClass[] = L"OrvaPlayerAuxiliary";

// The auxiliary window of this thread (tests in other processes run at the
// same time, so FindWindow would see theirs).
HWND OwnAuxiliaryWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) != kAuxiliaryClass) return TRUE;
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The shell's loop after a successful Start: runs until WM_QUIT. Gives up
// (false) after |limit_ms| so a broken mode cannot hang the test.
bool RunUntilQuit(DWORD limit_ms, const std::function<void()>& each_turn = {}) {
  const ULONGLONG deadline = GetTickCount64() + limit_ms;
  while (GetTickCount64() < deadline) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (each_turn) each_turn();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

bool QuitIsQueued() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class AdMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.LoadBesideProgram());
    ad_ = library_.GetADMgrObj();
    ASSERT_NE(ad_, nullptr);
  }
  void TearDown() override {
    if (ad_) ad_->Stop();
  }

  player::PlayerLibrary library_;
  IADMgr* ad_ = nullptr;
};

TEST_F(AdMgrTest, HeartBeatBeatsThenEndsItsLoop) {
  ASSERT_TRUE(ad_->Start(GetModuleHandleW(nullptr), 1));
  std::wstring last_title;
  bool ever_visible = false;
  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(RunUntilQuit(10000, [&] {
    if (HWND window = OwnAuxiliaryWindow()) {
      wchar_t title[64] = {};
      GetWindowTextW(window, title, 64);
      last_title = title;
      ever_visible |= IsWindowVisible(window) != FALSE;
    }
  }));
  EXPECT_LT(GetTickCount64() - start, 5000u);
  EXPECT_EQ(last_title, L"OrvaPlay heartbeat 2");  // the third beat closes the window
  EXPECT_FALSE(ever_visible);                     // a heartbeat shows nothing
  EXPECT_EQ(OwnAuxiliaryWindow(), nullptr);
  ad_->Stop();
  EXPECT_FALSE(QuitIsQueued());
}

TEST_F(AdMgrTest, MiniWindowShowsTopMostThenEndsItsLoop) {
  ASSERT_TRUE(ad_->Start(GetModuleHandleW(nullptr), 2));
  HWND window = OwnAuxiliaryWindow();
  ASSERT_NE(window, nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"OrvaPlay");
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_GT(rect.left, (work.left + work.right) / 2);  // bottom-right corner
  EXPECT_GT(rect.top, (work.top + work.bottom) / 2);
  EXPECT_LE(rect.right, work.right);
  EXPECT_LE(rect.bottom, work.bottom);

  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(RunUntilQuit(10000));
  EXPECT_LT(GetTickCount64() - start, 6000u);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(AdMgrTest, ClickClosesTheMiniWindow) {
  ASSERT_TRUE(ad_->Start(GetModuleHandleW(nullptr), 2));
  HWND window = OwnAuxiliaryWindow();
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(RunUntilQuit(5000));
  EXPECT_LT(GetTickCount64() - start, 1000u);  // well before its own time runs out
}

TEST_F(AdMgrTest, RefusesUnknownModesAndASecondStart) {
  for (int mode : {0, 3, -1}) {
    EXPECT_FALSE(ad_->Start(GetModuleHandleW(nullptr), mode)) << mode;
  }
  EXPECT_EQ(OwnAuxiliaryWindow(), nullptr);

  ASSERT_TRUE(ad_->Start(GetModuleHandleW(nullptr), 1));
  EXPECT_FALSE(ad_->Start(GetModuleHandleW(nullptr), 2));
  // Stopped early: the window goes and no stray WM_QUIT is left for a later loop.
  ad_->Stop();
  EXPECT_EQ(OwnAuxiliaryWindow(), nullptr);
  EXPECT_FALSE(QuitIsQueued());
  // And it can run again afterwards.
  ASSERT_TRUE(ad_->Start(GetModuleHandleW(nullptr), 1));
  EXPECT_TRUE(RunUntilQuit(10000));
}

}  // namespace
}  // namespace player_test
