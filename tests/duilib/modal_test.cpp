// Modal loops: the result is the code given to Close, the owner is disabled
// only while the dialog runs, and a quit request ends the loop and goes on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::TestWindow;

namespace {

// Closes itself with a chosen code when its timer fires.
class TimedDialog : public TestWindow {
 public:
  explicit TimedDialog(UINT code) : TestWindow(L"<Window><Label name='l'/></Window>"), code_(code) {}
  void Arm() {
    CControlUI* label = Find(L"l");
    label->OnEvent += [this](void* p) {
      auto* e = static_cast<TEventUI*>(p);
      if (e->Type == kEventTimer) {
        ownerEnabledWhileRunning = ::IsWindowEnabled(::GetWindow(GetHWND(), GW_OWNER)) != FALSE;
        Close(code_);
      }
      return true;
    };
    Manager().SetTimer(label, 1, 30);
  }
  bool ownerEnabledWhileRunning = true;

 private:
  UINT code_;
};

TEST(Modal, ShowModalReturnsTheCodeGivenToClose) {
  TestWindow owner(L"<Window><Control/></Window>");
  ASSERT_TRUE(owner.Open(0, 0, 100, 100));
  for (UINT code : {7u, 0u, 1u}) {
    TimedDialog dialog(code);
    ASSERT_NE(dialog.Create(owner.GetHWND(), L"dlg", WS_POPUP, 0, 10, 10, 80, 60), nullptr);
    dialog.CenterWindow();
    dialog.Arm();
    EXPECT_EQ(dialog.ShowModal(), code);
    EXPECT_FALSE(dialog.ownerEnabledWhileRunning);
    EXPECT_EQ(dialog.GetHWND(), nullptr);  // the window is gone
    EXPECT_TRUE(::IsWindowEnabled(owner.GetHWND()));
  }
}

TEST(Modal, QuitDuringTheLoopEndsItAndIsPostedAgain) {
  TestWindow owner(L"<Window><Control/></Window>");
  ASSERT_TRUE(owner.Open(0, 0, 100, 100));
  TestWindow dialog(L"<Window><Control/></Window>");
  ASSERT_NE(dialog.Create(owner.GetHWND(), L"dlg", WS_POPUP, 0, 10, 10, 80, 60), nullptr);
  ::PostQuitMessage(3);
  EXPECT_EQ(dialog.ShowModal(), 0u);
  EXPECT_EQ(dialog.GetHWND(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(owner.GetHWND()));
  MSG msg{};
  bool sawQuit = false;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      sawQuit = true;
      EXPECT_EQ(msg.wParam, 3u);
    }
  }
  EXPECT_TRUE(sawQuit);
}

TEST(Modal, CenterWindowCentresOnTheOwner) {
  TestWindow owner(L"<Window><Control/></Window>");
  ASSERT_TRUE(owner.Open(100, 100, 400, 300));
  TestWindow dialog(L"<Window><Control/></Window>");
  ASSERT_NE(dialog.Create(owner.GetHWND(), L"dlg", WS_POPUP, 0, 0, 0, 100, 50), nullptr);
  dialog.CenterWindow();
  RECT rc{};
  ::GetWindowRect(dialog.GetHWND(), &rc);
  EXPECT_EQ(rc.left, 100 + 200 - 50);
  EXPECT_EQ(rc.top, 100 + 150 - 25);
}

TEST(Modal, LayoutSizeSizesTheWindow) {
  TestWindow dialog(L"<Window size='240,130' mininfo='200,100'><Control/></Window>");
  ASSERT_NE(dialog.Create(nullptr, L"dlg", WS_POPUP, 0, 0, 0, 0, CW_USEDEFAULT), nullptr);
  RECT rc{};
  ::GetWindowRect(dialog.GetHWND(), &rc);
  EXPECT_EQ(rc.right - rc.left, 240);
  EXPECT_EQ(rc.bottom - rc.top, 130);
  MINMAXINFO mmi{};
  LRESULT lRes = 0;
  dialog.Manager().MessageHandler(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), lRes);
  EXPECT_EQ(mmi.ptMinTrackSize.x, 200);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 100);
}

}  // namespace

namespace {

// A dialog as the shell writes them: OK closes with 1, cancelling with 2.
class OkCancelDialog : public TestWindow {
 public:
  OkCancelDialog()
      : TestWindow(L"<Window size='120,60'><HorizontalLayout><Button name='btnOK' width='60'/><Label/>"
                   L"</HorizontalLayout></Window>") {}
  void Notify(TNotifyUI& msg) override {
    TestWindow::Notify(msg);
    if (msg.sType == kNotifyClick && msg.pSender->GetName() == L"btnOK") Close(1);
    if (msg.sType == kNotifyCancelDialog && msg.wParam) reinterpret_cast<CWindowWnd*>(msg.wParam)->Close(2);
  }
};

struct ModalInput {
  const char* name;
  std::vector<MSG> input;  // posted to the dialog before the loop starts
  UINT expected;
};

void PrintTo(const ModalInput& c, std::ostream* os) { *os << c.name; }

class ModalInputs : public ::testing::TestWithParam<ModalInput> {};

TEST_P(ModalInputs, EndTheLoopWithTheirCode) {
  TestWindow owner(L"<Window><Control/></Window>");
  ASSERT_TRUE(owner.Open(0, 0, 200, 200));
  OkCancelDialog dialog;
  ASSERT_NE(dialog.Create(owner.GetHWND(), L"dlg", WS_POPUP, 0, 0, 0, 0, CW_USEDEFAULT), nullptr);
  dialog.CenterWindow();
  duilib_test::Repaint(dialog.GetHWND());
  for (const MSG& m : GetParam().input) ::PostMessageW(dialog.GetHWND(), m.message, m.wParam, m.lParam);
  EXPECT_EQ(dialog.ShowModal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, ModalInputs,
    ::testing::Values(
        ModalInput{"click_ok",
                   {MSG{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, {}},
                    MSG{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20), 0, {}},
                    MSG{nullptr, WM_LBUTTONUP, 0, MAKELPARAM(20, 20), 0, {}}},
                   1},
        ModalInput{"escape", {MSG{nullptr, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}}}, 2},
        ModalInput{"click_beside_then_escape",
                   {MSG{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 20), 0, {}},
                    MSG{nullptr, WM_LBUTTONUP, 0, MAKELPARAM(90, 20), 0, {}},
                    MSG{nullptr, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}}},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
