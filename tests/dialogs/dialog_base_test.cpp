// The dialog bases in real windows: closing buttons, the caption drag, the
// round-corner region, Escape, the modal loop and its quit, clicks handed
// to the owner, the common background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/common_dlg.h"
#include "dialogs/common_dlg2.h"
#include "dialogs/prompt_dialog.h"

namespace dialogs_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

std::wstring BaseLayout(const wchar_t* roundCorner) {
  return std::wstring(L"<Window size='300,160' caption='0,0,0,40' roundcorner='") + roundCorner + L"'>"
         L"<Font id='0' face='Microsoft YaHei' size='12' default='true'/>"
         L"<VerticalLayout name='commondlg' bkcolor='#FF262423'>"
         L"  <HorizontalLayout height='40'>"
         L"    <Label name='title' text='标题' width='120' textcolor='#FFE6E3E0'/><Control/>"
         L"    <Button name='btnPin' text='钉' width='40'/><Button name='btnClose' text='关' width='40'/>"
         L"  </HorizontalLayout>"
         L"  <Control/>"
         L"  <HorizontalLayout height='30'><Control/>"
         L"    <Button name='btnCancel' text='取消' width='80'/><Button name='btnOK' text='确定' width='80'/>"
         L"  </HorizontalLayout>"
         L"</VerticalLayout></Window>";
}

class TestDlg2 : public CCommonDlg2 {
 public:
  explicit TestDlg2(std::wstring layout) : CCommonDlg2(std::move(layout), L"测试") {}
};

// What the local list does for its prompt: it hears every click and closes
// the dialog with code 1.
class ClosingOwner : public INotifyUI {
 public:
  explicit ClosingOwner(CWindowWnd* dialog) : dialog_(dialog) {}
  void Notify(TNotifyUI& msg) override {
    clicks.push_back(msg.sType + L":" + (msg.pSender ? msg.pSender->GetName() : L"") + L":" +
                     std::to_wstring(msg.wParam));
    if (close_) dialog_->Close(1);
  }
  void KeepOpen() { close_ = false; }
  std::vector<std::wstring> clicks;

 private:
  CWindowWnd* dialog_;
  bool close_ = true;
};

TEST_F(DialogTest, CloseAndCancelButtonsCloseWithCodeOne) {
  const std::wstring layout = WriteLayout(L"base.xml", BaseLayout(L"4,4"));
  for (const wchar_t* button : {L"btnClose", L"btnCancel"}) {
    TestDlg2 dlg(layout);
    ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
    dlg.CenterWindow();
    bool ownerDisabled = false;
    WhileModal([&] {
      ownerDisabled = !::IsWindowEnabled(owner_->GetHWND());
      ClickControl(dlg.GetHWND(), dlg.FindControl(button));
    });
    EXPECT_EQ(dlg.ShowModal(), 1u) << button;
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(dlg.GetHWND(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
  }
}

// While the dialog runs, clicks the button and expects the dialog still
// open; then closes it with the code.
void ClickLeavesItOpen(CSkinDialog& dlg, const wchar_t* button, UINT code) {
  WhileModal([&dlg, button, code] {
    ClickControl(dlg.GetHWND(), dlg.FindControl(button));
    PumpFor(100);
    EXPECT_TRUE(::IsWindow(dlg.GetHWND())) << button;
    dlg.Close(code);
  });
}

TEST_F(DialogTest, OtherButtonsOfTheSettingsBaseDoNotClose) {
  TestDlg2 dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  ClickLeavesItOpen(dlg, L"btnOK", 7);
  EXPECT_EQ(dlg.ShowModal(), 7u);
}

TEST_F(DialogTest, EscapeCancelsEitherKindOfDialog) {
  const std::wstring layout = WriteLayout(L"base.xml", BaseLayout(L"4,4"));
  {
    TestDlg2 dlg(layout);
    ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
    WhileModal([&] {
      real_input::Activate(dlg.GetHWND());
      real_input::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.ShowModal(), 1u);
  }
  {
    CCommondlg dlg(layout);
    ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
    WhileModal([&] {
      real_input::Activate(dlg.GetHWND());
      real_input::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.RunModalLoop(), 1u);
  }
}

TEST_F(DialogTest, TheCaptionDragsTheWindowButNotOverItsButtons) {
  TestDlg2 dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  ::SetWindowPos(dlg.GetHWND(), HWND_TOPMOST, 400, 300, 0, 0, SWP_NOSIZE);
  duilib_test::Repaint(dlg.GetHWND());
  RECT before{};
  ::GetWindowRect(dlg.GetHWND(), &before);
  Drag(dlg.GetHWND(), CentreOf(dlg.FindControl(L"title")), 60, 40);
  RECT after{};
  ::GetWindowRect(dlg.GetHWND(), &after);
  EXPECT_EQ(after.left - before.left, 60);
  EXPECT_EQ(after.top - before.top, 40);

  Drag(dlg.GetHWND(), CentreOf(dlg.FindControl(L"btnPin")), 60, 40);
  RECT unmoved{};
  ::GetWindowRect(dlg.GetHWND(), &unmoved);
  EXPECT_EQ(unmoved.left, after.left);
  EXPECT_EQ(unmoved.top, after.top);
  // Below the caption band nothing drags either.
  Drag(dlg.GetHWND(), POINT{150, 80}, 60, 40);
  ::GetWindowRect(dlg.GetHWND(), &unmoved);
  EXPECT_EQ(unmoved.left, after.left);
}

TEST_F(DialogTest, RoundCornerSetsTheWindowRegionOnlyWhenTheSkinAsksForOne) {
  {
    TestDlg2 square(WriteLayout(L"square.xml", BaseLayout(L"0,0")));
    ASSERT_NE(square.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
    PumpFor(50);
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(square.GetHWND(), rgn), ERROR);
    ::DeleteObject(rgn);
  }
  TestDlg2 round(WriteLayout(L"round.xml", BaseLayout(L"4,4")));
  ASSERT_NE(round.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  PumpFor(50);
  RECT rc{};
  ::GetWindowRect(round.GetHWND(), &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  HRGN actual = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(::GetWindowRgn(round.GetHWND(), actual), COMPLEXREGION);
  HRGN expected = ::CreateRoundRectRgn(0, 0, 301, 161, 4, 4);
  HRGN diff = ::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(::CombineRgn(diff, actual, expected, RGN_XOR), NULLREGION);
  for (HRGN r : {actual, expected, diff}) ::DeleteObject(r);
}

TEST_F(DialogTest, RunModalLoopReturnsTheCloseCodeWithTheOwnerDisabledMeanwhile) {
  CCommondlg dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  bool ownerDisabled = false;
  WhileModal([&] {
    ownerDisabled = !::IsWindowEnabled(owner_->GetHWND());
    dlg.Close(5);
  });
  EXPECT_EQ(dlg.RunModalLoop(), 5u);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_FALSE(::IsWindow(dlg.GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
}

TEST_F(DialogTest, AQuitDuringRunModalLoopDestroysTheDialogAndIsPostedAgainWithCodeZero) {
  CCommondlg dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  const HWND window = dlg.GetHWND();
  ::PostQuitMessage(3);
  EXPECT_EQ(dlg.RunModalLoop(), 0u);
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
  MSG msg{};
  bool sawQuit = false;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) continue;
    sawQuit = true;
    EXPECT_EQ(msg.wParam, 0u);
  }
  EXPECT_TRUE(sawQuit);
}

TEST_F(DialogTest, EveryClickGoesToTheOwnerWhichClosesTheDialog) {
  CCommondlg dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ClosingOwner owner(&dlg);
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  dlg.m_pOwnerNotify = &owner;
  dlg.CenterWindow();
  WhileModal([&] { ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnCancel")); });
  EXPECT_EQ(dlg.RunModalLoop(), 1u);
  EXPECT_EQ(owner.clicks, std::vector<std::wstring>{L"click:btnCancel:0"});
}

TEST_F(DialogTest, WithoutAnOwnerAClickClosesNothing) {
  CCommondlg dlg(WriteLayout(L"base.xml", BaseLayout(L"4,4")));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  ClickLeavesItOpen(dlg, L"btnClose", 2);
  EXPECT_EQ(dlg.RunModalLoop(), 2u);
}

TEST(DialogBackground, TheCommonImageReplacesTheSkinsWhenItExists) {
  struct Case {
    const wchar_t* desc;
    bool exists;
    const wchar_t* expected;
  };
  const std::wstring bg = L"LocalListRes/soft_windows_bg.png";
  const Case cases[] = {
      {L"file='old.png' corner='8,40,8,8'", true, L"file='LocalListRes/soft_windows_bg.png' corner='8,40,8,8'"},
      {L"file='old.png' corner='8,40,8,8'", false, L"file='old.png' corner='8,40,8,8'"},
      {L"old.png", true, L"LocalListRes/soft_windows_bg.png"},
      {L"old.png", false, L"old.png"},
      {L"", true, L"LocalListRes/soft_windows_bg.png"},
      {L"file='old.png corner=1", true, L"file='old.png corner=1"},  // one quote: left alone
      {L"file=old.png corner=1", true, L"file=old.png corner=1"},  // no quotes: left alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceBackgroundImage(c.desc, bg, c.exists), c.expected) << c.desc << " exists=" << c.exists;
}

TEST_F(DialogTest, TheCommonBackgroundDressesCommondlgWhenTheSkinHasIt) {
  std::wstring layout = BaseLayout(L"4,4");
  layout.replace(layout.find(L"bkcolor='#FF262423'"), 19, L"bkimage=\"file='plain.png' corner='8,40,8,8'\"");
  const std::wstring file = WriteLayout(L"bg.xml", layout);
  {
    CCommondlg dlg(file);
    ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
    EXPECT_EQ(dlg.FindControl(L"commondlg")->GetBkImage(),
              L"file='LocalListRes/soft_windows_bg.png' corner='8,40,8,8'");
  }
  // A skin without the common image keeps its own.
  CPaintManagerUI::SetResourcePath(scratch_->Dir());
  CCommondlg dlg(file);
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"测试"), nullptr);
  EXPECT_EQ(dlg.FindControl(L"commondlg")->GetBkImage(), L"file='plain.png' corner='8,40,8,8'");
}

TEST_F(DialogTest, ThePromptShowsItsTextAndGoesWhenTheOwnerClosesIt) {
  for (const wchar_t* text : {L"本地列表为空，无需操作。\n", L"您确定要清空播放列表吗？\n"}) {
    CCommondlg dlg(kPromptLayout);
    ClosingOwner owner(&dlg);
    std::wstring shown;
    bool centred = false;
    WhileModal([&] {
      shown = dlg.FindControl(L"ShowTest")->GetText();
      RECT rc{}, ownerRc{};
      ::GetWindowRect(dlg.GetHWND(), &rc);
      ::GetWindowRect(owner_->GetHWND(), &ownerRc);
      centred = std::abs((rc.left + rc.right) - (ownerRc.left + ownerRc.right)) <= 1;
      ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnOK"));
    });
    EXPECT_EQ(ShowPrompt(dlg, owner_->GetHWND(), &owner, text), 1u);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(centred);
    EXPECT_EQ(owner.clicks, std::vector<std::wstring>{L"click:btnOK:0"});
    EXPECT_EQ(dlg.GetHWND(), nullptr);
  }
}

TEST_F(DialogTest, APromptLayoutWithoutCommondlgIsNotRunModally) {
  std::wstring layout = BaseLayout(L"4,4");
  layout.replace(layout.find(L"name='commondlg'"), 16, L"name='other'");
  CCommondlg dlg(WriteLayout(L"nobody.xml", layout));
  ClosingOwner owner(&dlg);
  EXPECT_FALSE(OpenPrompt(dlg, owner_->GetHWND(), &owner, L"文字"));
  EXPECT_TRUE(::IsWindow(dlg.GetHWND()));  // left as created
  EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

// The shipped message box: its buttons sit on the bottom margin whatever the
// text, and the confirmation of a destructive action (clearing the list)
// has its OK in the danger colour, normal and under the pointer.
TEST_F(DialogTest, ThePromptsButtonsSitOnTheBottomMarginAndADestructiveOkIsInTheDangerColour) {
  struct Case {
    PromptAction action;
    DWORD normal, hot;  // RGB inside the OK button
  } const cases[] = {
      {PromptAction::kPlain, 0x3287FB, 0x4D9BFF},
      {PromptAction::kDestructive, 0xE5484D, 0xEC6B6F},
  };
  for (const Case& c : cases) {
    CCommondlg dlg(kPromptLayout);
    ClosingOwner owner(&dlg);
    RECT client{}, ok{}, cancel{};
    DWORD normal = 0, hot = 0;
    WhileModal([&] {
      ::GetClientRect(dlg.GetHWND(), &client);
      ok = dlg.FindControl(L"btnOK")->GetPos();
      cancel = dlg.FindControl(L"btnCancel")->GetPos();
      duilib_test::real_input::MoveTo(dlg.GetHWND(), 10, 60);  // off the buttons
      duilib_test::PumpFor(100);
      duilib_test::Repaint(dlg.GetHWND());
      normal = duilib_test::ReadPixel(dlg.GetHWND(), ok.left + 8, ok.top + 4);
      const POINT centre = CentreOf(dlg.FindControl(L"btnOK"));
      duilib_test::real_input::MoveTo(dlg.GetHWND(), centre.x, centre.y);
      duilib_test::PumpFor(100);
      duilib_test::Repaint(dlg.GetHWND());
      hot = duilib_test::ReadPixel(dlg.GetHWND(), ok.left + 8, ok.top + 4);
      dlg.Close(1);
    });
    EXPECT_EQ(ShowPrompt(dlg, owner_->GetHWND(), &owner, L"您确定要清空播放列表吗？\n", c.action), 1u);
    EXPECT_EQ(ok.bottom, client.bottom - 20);
    EXPECT_EQ(ok.right, client.right - 20);
    EXPECT_EQ(cancel.bottom, ok.bottom);
    EXPECT_EQ(normal, c.normal);
    EXPECT_EQ(hot, c.hot);
  }
}

}  // namespace
}  // namespace dialogs_test
