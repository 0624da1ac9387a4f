// Window-level behaviour of the paint manager: caption and size-box hit
// testing, round-corner regions, controls removed inside their own events,
// scroll bars driven by the mouse and the wheel.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::LeftClick;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

LRESULT HitTest(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ::ClientToScreen(hwnd, &pt);
  return ::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

TEST(Frame, CaptionDragsExceptOnButtonsAndSizeBoxResizes) {
  TestWindow window(
      L"<Window caption='0,0,0,30' sizebox='4,4,4,4'><VerticalLayout>"
      L"<HorizontalLayout height='30'><Label name='title' width='100'/><Button name='close' width='30'/>"
      L"</HorizontalLayout><Control/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 300, 200));
  HWND hwnd = window.GetHWND();
  struct Case {
    int x, y;
    LRESULT expected;
  } cases[] = {
      {50, 15, HTCAPTION},  {115, 15, HTCLIENT},   {150, 100, HTCLIENT}, {1, 1, HTTOPLEFT},
      {150, 1, HTTOP},      {298, 1, HTTOPRIGHT},  {1, 100, HTLEFT},     {298, 100, HTRIGHT},
      {1, 198, HTBOTTOMLEFT}, {150, 198, HTBOTTOM}, {298, 198, HTBOTTOMRIGHT},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTest(hwnd, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Frame, WithoutCaptionOrSizeBoxTheSystemAnswers) {
  TestWindow window(L"<Window><Control/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 100, 100));
  EXPECT_EQ(HitTest(window.GetHWND(), 50, 50), HTCLIENT);
  LRESULT lRes = 0;
  EXPECT_FALSE(window.Manager().MessageHandler(WM_NCHITTEST, 0, 0, lRes));
}

TEST(Frame, RoundCornerBecomesTheWindowRegion) {
  TestWindow window(L"<Window roundcorner='8,8'><Control bkcolor='#FF000000'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 120, 80));
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(window.GetHWND(), rgn), ERROR);
  EXPECT_FALSE(::PtInRegion(rgn, 0, 0));    // the corner is cut
  EXPECT_TRUE(::PtInRegion(rgn, 60, 40));
  EXPECT_TRUE(::PtInRegion(rgn, 60, 0));
  ::DeleteObject(rgn);
}

// Removes the clicked button from its row inside the click notification.
class SelfRemoving : public INotifyUI {
 public:
  void Notify(TNotifyUI& msg) override {
    if (msg.sType != kNotifyClick) return;
    auto* row = static_cast<CContainerUI*>(msg.pSender->GetParent());
    row->Remove(msg.pSender);
  }
};

TEST(Frame, AControlRemovedInsideItsOwnClickIsDeletedAfterwards) {
  TestWindow window(L"<Window><HorizontalLayout name='row'><Button name='b'/></HorizontalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 100, 50));
  SelfRemoving remover;
  window.Manager().AddNotifier(&remover);
  bool destroyed = false;
  window.Find(L"b")->OnDestroy += [&destroyed](void*) {
    destroyed = true;
    return true;
  };
  LeftClick(window.GetHWND(), 20, 20);
  EXPECT_EQ(window.Find(L"b"), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
  LeftClick(window.GetHWND(), 20, 20);  // nothing left to click; must not crash
  window.Manager().RemoveNotifier(&remover);
}

class ScrollFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring xml = L"<Window><VerticalLayout name='box' vscrollbar='true' linesize='10' "
                       L"vscrollbarstyle=\"width='10'\">";
    for (int i = 0; i < 20; ++i) xml += L"<Label height='20' text='row'/>";
    window = std::make_unique<TestWindow>(xml + L"</VerticalLayout></Window>");
    ASSERT_TRUE(window->Open(50, 50, 100, 100));
    box = static_cast<CContainerUI*>(window->Find(L"box")->GetInterface(L"Container"));
  }
  std::unique_ptr<TestWindow> window;
  CContainerUI* box = nullptr;
};

TEST_F(ScrollFrame, WheelOverAChildScrollsTheContainer) {
  ASSERT_TRUE(box->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(box->GetVerticalScrollBar()->GetFixedWidth(), 10);
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  POINT pt{20, 20};
  ::ClientToScreen(window->GetHWND(), &pt);
  ::SendMessageW(window->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(box->GetScrollPos().cy, static_cast<LONG>(std::min<UINT>(lines * 10, 300)));
  ::SendMessageW(window->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(box->GetScrollPos().cy, 0);
}

TEST_F(ScrollFrame, DraggingTheThumbScrollsAndClickingTheTrackPages) {
  CScrollBarUI* bar = box->GetVerticalScrollBar();
  const RECT thumb = bar->GetThumbRect();
  const int x = (thumb.left + thumb.right) / 2;
  HWND hwnd = window->GetHWND();
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, thumb.top + 2));
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, thumb.top + 2));
  ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 200));  // far below: clamps at the end
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, 200));
  EXPECT_EQ(box->GetScrollPos().cy, 300);
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, 2));
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2));  // track above the thumb
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, 2));
  EXPECT_EQ(box->GetScrollPos().cy, 200);
}

TEST(Edit, NativeEditWhileFocusedAndTextTakenBack) {
  TestWindow window(L"<Window><VerticalLayout><Edit name='e' height='30' text='hello'/><Button name='b'/>"
                    L"</VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 100));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetNativeWindow(), nullptr);
  edit->SetSel(1, 3);
  edit->SetFocus();
  HWND native = edit->GetNativeWindow();
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(::IsWindowVisible(native));
  DWORD start = 0, end = 0;
  ::SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  edit->SetSel(0, -1);
  ::SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);

  ::SetWindowTextW(native, L"欧瓦 link");
  EXPECT_EQ(edit->GetText(), L"欧瓦 link");  // read live while editing
  window.Find(L"b")->SetFocus();
  EXPECT_EQ(edit->GetNativeWindow(), nullptr);
  EXPECT_FALSE(::IsWindow(native));
  EXPECT_EQ(edit->GetText(), L"欧瓦 link");
  EXPECT_EQ(std::count(window.notes.begin(), window.notes.end(), L"textchanged:e"), 1);
}

TEST(Edit, ALongLinkFitsWithoutAMaxcharAttribute) {
  TestWindow window(L"<Window><Edit name='e'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  EXPECT_GE(edit->GetMaxChar(), 2048u);
  edit->SetFocus();
  ASSERT_NE(edit->GetNativeWindow(), nullptr);
  // Typed or pasted text is held to the native edit's limit.
  const std::wstring link = L"https://example.org/watch?v=" + std::wstring(2100 - 28, L'a');
  ::SendMessageW(edit->GetNativeWindow(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(link.c_str()));
  EXPECT_EQ(edit->GetText(), link);
}

TEST(Edit, PasswordAndReadOnlyReachTheNativeEdit) {
  TestWindow window(L"<Window><VerticalLayout><Edit name='p' height='20' password='true'/>"
                    L"<Edit name='r' height='20' readonly='true' text='fixed'/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto style = [&](const wchar_t* name) {
    auto* edit = static_cast<CEditUI*>(window.Find(name)->GetInterface(L"Edit"));
    edit->SetFocus();
    HWND native = edit->GetNativeWindow();
    return native ? static_cast<DWORD>(::GetWindowLongW(native, GWL_STYLE)) : 0u;
  };
  EXPECT_TRUE(style(L"p") & ES_PASSWORD);
  const DWORD readOnly = style(L"r");
  EXPECT_TRUE(readOnly & ES_READONLY);
  EXPECT_FALSE(readOnly & ES_PASSWORD);
}

TEST(Edit, ReturnEndsEditingAndNotifies) {
  TestWindow window(L"<Window><Edit name='e' text='x'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  edit->SetFocus();
  ASSERT_NE(edit->GetNativeWindow(), nullptr);
  ::SendMessageW(edit->GetNativeWindow(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(edit->GetNativeWindow(), nullptr);
  EXPECT_EQ(std::count(window.notes.begin(), window.notes.end(), L"return:e"), 1);
}

TEST(Edit, DisabledEditOpensNoNativeWindow) {
  TestWindow window(L"<Window><Edit name='e' enabled='false'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  edit->SetFocus();
  LeftClick(window.GetHWND(), 20, 20);
  EXPECT_EQ(edit->GetNativeWindow(), nullptr);
}

}  // namespace

namespace {

TEST(Frame, HoveringAControlWithATooltipShowsItUntilTheMouseLeaves) {
  TestWindow window(L"<Window><HorizontalLayout><Button name='tip' width='50' tooltip='单个播放'/><Button/>"
                    L"</HorizontalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  HWND hwnd = window.GetHWND();
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(120, 20));
  ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(120, 20));  // no tooltip there
  EXPECT_EQ(window.Manager().GetTooltipWindow(), nullptr);
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(20, 20));
  HWND tip = window.Manager().GetTooltipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(::IsWindowVisible(tip));
  wchar_t text[64] = {};
  ::GetWindowTextW(tip, text, 64);
  EXPECT_STREQ(text, L"单个播放");
  // The skin's look, not the system's white box: the hover surface inside.
  duilib_test::PumpFor(50);
  RECT tip_rect{};
  ::GetClientRect(tip, &tip_rect);
  EXPECT_EQ(duilib_test::ReadPixel(tip, tip_rect.right / 2, 2), 0x34312Fu);
  ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(tip));
}

// A menu opened from the button covers what its tip says: the tip goes
// while the window shows another popup, and does not come back over it.
TEST(Frame, ATooltipGoesWhenItsWindowOpensAPopup) {
  TestWindow window(L"<Window><HorizontalLayout><Button name='tip' width='50' tooltip='播放模式'/>"
                    L"</HorizontalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  HWND hwnd = window.GetHWND();
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(20, 20));
  HWND tip = window.Manager().GetTooltipWindow();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(::IsWindowVisible(tip));
  HWND menu = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, 60, 90, 120, 80, hwnd,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(menu, nullptr);
  ::ShowWindow(menu, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return !::IsWindowVisible(tip); }, 1000));
  ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(20, 20));
  EXPECT_FALSE(::IsWindowVisible(tip)) << "not shown again over the popup";
  ::DestroyWindow(menu);
  ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(20, 20));
  EXPECT_TRUE(::IsWindowVisible(tip)) << "back once the popup is gone";
}

}  // namespace

namespace {

TEST(Frame, TabMovesTheFocusAlongTheTreeSkippingWhatCannotTakeIt) {
  TestWindow window(L"<Window><VerticalLayout><Label name='l'/><Edit name='e' height='24'/>"
                    L"<Button name='off' enabled='false'/><Button name='hidden' visible='false'/>"
                    L"<Button name='a'/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 120));
  CPaintManagerUI& pm = window.Manager();
  auto tab = [&] {
    // Tab reaches the window's pre-message stage from whichever window has
    // the keyboard (the native edit included).
    HWND target = ::GetFocus() ? ::GetFocus() : window.GetHWND();
    MSG msg{target, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    return CPaintManagerUI::TranslateMessage(&msg);
  };
  EXPECT_TRUE(tab());
  EXPECT_EQ(pm.GetFocus(), window.Find(L"e"));
  EXPECT_TRUE(tab());
  EXPECT_EQ(pm.GetFocus(), window.Find(L"a"));
  EXPECT_TRUE(tab());
  EXPECT_EQ(pm.GetFocus(), window.Find(L"e"));  // wraps around
  EXPECT_TRUE(pm.MoveFocusByTab(false));
  EXPECT_EQ(pm.GetFocus(), window.Find(L"a"));
}

}  // namespace

namespace {

TEST(Edit, TextSurvivesTheWindowGoingAwayWhileEditing) {
  TestWindow window(L"<Window><Edit name='e'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  edit->SetFocus();
  ASSERT_NE(edit->GetNativeWindow(), nullptr);
  ::SetWindowTextW(edit->GetNativeWindow(), L"typed");
  ::DestroyWindow(window.GetHWND());
  EXPECT_EQ(edit->GetNativeWindow(), nullptr);
  EXPECT_EQ(edit->GetText(), L"typed");
}

class BareWindow : public CWindowWnd {
 public:
  const wchar_t* GetWindowClassName() const override { return L"DuiLibBareWindow"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    ++messages;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  }
  int messages = 0;
};

TEST(Window, DestroyingTheObjectDestroysItsWindow) {
  auto wnd = std::make_unique<BareWindow>();
  HWND hwnd = wnd->Create(nullptr, L"bare", WS_POPUP, 0, 0, 0, 50, 50);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(CWindowWnd::FromHandle(hwnd), wnd.get());
  EXPECT_GT(wnd->messages, 0);
  EXPECT_EQ(wnd->Create(nullptr, L"again", WS_POPUP, 0), nullptr);  // one window per object
  wnd.reset();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(CWindowWnd::FromHandle(hwnd), nullptr);
}

}  // namespace

namespace {

TEST(Edit, NativeEditTakesTheControlsColours) {
  TestWindow window(L"<Window><Edit name='e' bkcolor='#FF202020' textcolor='#FFE0E0E0' text='abc'/></Window>");
  ASSERT_TRUE(window.Open(50, 50, 200, 40));
  auto* edit = static_cast<CEditUI*>(window.Find(L"e")->GetInterface(L"Edit"));
  edit->SetFocus();
  HWND native = edit->GetNativeWindow();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(CEditUI::FromNativeWindow(native), edit);
  EXPECT_EQ(CEditUI::FromNativeWindow(window.GetHWND()), nullptr);
  HDC dc = ::GetDC(native);
  const LRESULT brush = ::SendMessageW(window.GetHWND(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(native));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(::GetBkColor(dc), RGB(0x20, 0x20, 0x20));
  EXPECT_EQ(::GetTextColor(dc), RGB(0xE0, 0xE0, 0xE0));
  ::ReleaseDC(native, dc);
}

}  // namespace
