#include "frame/main_frame.h"

#include <gtest/gtest.h>

#include "apputil/app_thread.h"
#include "module/module_mgr.h"
#include "ui/ui_mgr.h"

namespace {

constexpr DWORD kStyle = 0x96830000;

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = base::MakeRefCounted<CMainFrame>();
    ASSERT_NE(frame_->Create(nullptr, CMainFrame::kWindowTitle, kStyle, WS_EX_ACCEPTFILES, 0, 0, 0, 0,
                             nullptr),
              nullptr);
  }
  // Takes a WM_QUIT the frame may have posted, so tests see their own.
  static bool QuitPosted() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
  }
  base::scoped_refptr<CMainFrame> frame_;
};

TEST_F(MainFrameTest, ALaterLaunchFindsItByClassAndTitle) {
  EXPECT_EQ(FindWindowW(CMainFrame::kWindowClassName, CMainFrame::kWindowTitle), frame_->GetHWND());
  EXPECT_EQ(GetPropW(frame_->GetHWND(), L"QIRPLAYER_CLT"), reinterpret_cast<HANDLE>(1));
  EXPECT_TRUE(GetWindowLongW(frame_->GetHWND(), GWL_STYLE) & WS_CLIPCHILDREN);
}

TEST_F(MainFrameTest, OnlyTheFirstEraseOfTheBackgroundPaintsBlack) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 8, 8};
  // The window starts with no size; the erase fills the window's rectangle.
  SetWindowPos(frame_->GetHWND(), nullptr, 0, 0, 64, 64, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  auto fill_white = [&] { FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); };

  fill_white();
  EXPECT_EQ(SendMessageW(frame_->GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
  fill_white();
  EXPECT_EQ(SendMessageW(frame_->GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));

  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(MainFrameTest, SystemCloseEndsTheLoopWithoutDestroyingAndSystemMaximizeDoesNothing) {
  QuitPosted();
  SendMessageW(frame_->GetHWND(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_FALSE(IsZoomed(frame_->GetHWND()));
  EXPECT_FALSE(QuitPosted());
  SendMessageW(frame_->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(IsWindow(frame_->GetHWND()));
}

TEST_F(MainFrameTest, AWindowClosedByOtherMeansStillEndsTheLoop) {
  QuitPosted();
  HWND window = frame_->GetHWND();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(MainFrameTest, UiModuleTogglesKeepOnTopThroughTheFrameAndForgetsAGoneFrame) {
  SetMainFrame(frame_.get());
  auto ui = base::MakeRefCounted<app::ui::UIMgr>();
  const auto top_most = [&] { return (GetWindowLongW(frame_->GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  EXPECT_FALSE(ui->IsTopMost());
  ui->SetTopMost(!ui->IsTopMost());
  EXPECT_TRUE(ui->IsTopMost());
  EXPECT_TRUE(top_most());
  ui->SetTopMost(!ui->IsTopMost());
  EXPECT_FALSE(ui->IsTopMost());
  EXPECT_FALSE(top_most());

  // Without its skinned controls the frame stores no display mode.
  ui->SetWindowMode(9);
  EXPECT_EQ(ui->GetWindowMode(), frame_->GetWindowMode());

  frame_.reset();
  EXPECT_EQ(GetMainFrame(), nullptr);
  EXPECT_EQ(ui->GetWindowMode(), app::ui::UIMgr::kNoFrameWindowMode);
  EXPECT_FALSE(ui->IsTopMost());
}

}  // namespace
