// Input routing in a real window: hit testing, hot tracking, clicks,
// disabled controls, focus and keys, timers, notifications and filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::LeftClick;
using duilib_test::MouseMove;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

// 300 x 200: a bar of two buttons and a disabled one, a body with a float.
constexpr wchar_t kLayout[] =
    L"<Window size='300,200'>"
    L"<VerticalLayout name='root' bkcolor='#FFFFFFFF'>"
    L"  <HorizontalLayout name='bar' height='40'>"
    L"    <Button name='a' width='100' bkcolor='#FF0000FF'/>"
    L"    <Button name='b' width='100' bkcolor='#FF00FF00'/>"
    L"    <Button name='off' width='100' enabled='false'/>"
    L"  </HorizontalLayout>"
    L"  <Container name='body'>"
    L"    <Label name='under' />"
    L"    <Button name='over' float='true' pos='10,10,60,40'/>"
    L"    <Container name='shut' float='true' pos='100,10,200,60' mousechild='false'>"
    L"      <Button name='inside'/>"
    L"    </Container>"
    L"  </Container>"
    L"</VerticalLayout></Window>";

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TestWindow>(kLayout);
    ASSERT_TRUE(window->Open(20, 20, 300, 200));
    hwnd = window->GetHWND();
  }
  // Records the event types a control receives.
  std::vector<int>& Track(const wchar_t* name) {
    auto& list = events[name];
    window->Find(name)->OnEvent += [&list](void* p) {
      list.push_back(static_cast<TEventUI*>(p)->Type);
      return true;
    };
    return list;
  }
  int CountNotes(const std::wstring& note) const {
    return static_cast<int>(std::count(window->notes.begin(), window->notes.end(), note));
  }

  std::unique_ptr<TestWindow> window;
  HWND hwnd = nullptr;
  std::map<std::wstring, std::vector<int>> events;
};

TEST_F(Routing, HitTestFindsTheTopmostVisibleControl) {
  CPaintManagerUI& pm = window->Manager();
  EXPECT_EQ(pm.FindControl(POINT{50, 20})->GetName(), L"a");
  EXPECT_EQ(pm.FindControl(POINT{150, 20})->GetName(), L"b");
  EXPECT_EQ(pm.FindControl(POINT{250, 20})->GetName(), L"off");  // disabled is still found
  EXPECT_EQ(pm.FindControl(POINT{20, 60})->GetName(), L"over");   // float lies above the label
  EXPECT_EQ(pm.FindControl(POINT{250, 150})->GetName(), L"under");
  EXPECT_EQ(pm.FindControl(POINT{150, 60})->GetName(), L"shut");  // it keeps mouse input from children
  window->Find(L"over")->SetVisible(false);
  EXPECT_EQ(pm.FindControl(POINT{20, 60})->GetName(), L"under");
  EXPECT_EQ(pm.FindControl(POINT{500, 500}), nullptr);
}

TEST_F(Routing, MouseEnterAndLeaveFollowTheHotControl) {
  auto& a = Track(L"a");
  auto& b = Track(L"b");
  MouseMove(hwnd, 50, 20);
  MouseMove(hwnd, 60, 20);
  MouseMove(hwnd, 150, 20);
  EXPECT_EQ(a, (std::vector<int>{kEventMouseEnter, kEventMouseMove, kEventMouseMove, kEventMouseLeave}));
  EXPECT_EQ(b, (std::vector<int>{kEventMouseEnter, kEventMouseMove}));
  EXPECT_EQ(window->Manager().GetHotControl(), window->Find(L"b"));
  EXPECT_EQ(CountNotes(L"hover:a"), 1);
  EXPECT_EQ(CountNotes(L"leave:a"), 1);
  ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(b.back(), kEventMouseLeave);
  EXPECT_EQ(window->Manager().GetHotControl(), nullptr);
}

TEST_F(Routing, AClickGivesExactlyOneClickNotification) {
  LeftClick(hwnd, 50, 20);
  EXPECT_EQ(window->notes, (std::vector<std::wstring>{L"hover:a", L"click:a"}));
}

TEST_F(Routing, PressInsideReleaseOutsideIsNoClick) {
  auto& a = Track(L"a");
  MouseMove(hwnd, 50, 20);
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 20));
  MouseMove(hwnd, 150, 20);
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(150, 20));
  EXPECT_EQ(CountNotes(L"click:a"), 0);
  EXPECT_EQ(CountNotes(L"click:b"), 0);
  // The pressed control keeps the mouse until release.
  EXPECT_EQ(a.back(), kEventButtonUp);
}

TEST_F(Routing, DisabledControlsIgnoreInput) {
  auto& off = Track(L"off");
  LeftClick(hwnd, 250, 20);
  ::SendMessageW(hwnd, WM_RBUTTONDOWN, 0, MAKELPARAM(250, 20));
  EXPECT_TRUE(off.empty());
  EXPECT_TRUE(window->notes.empty());
  // Disabling a control takes away what it was about to do.
  window->Find(L"a")->SetEnabled(false);
  LeftClick(hwnd, 50, 20);
  EXPECT_EQ(CountNotes(L"click:a"), 0);
}

TEST_F(Routing, RightButtonAndDoubleClickEventsKeepTheirNumbers) {
  auto& a = Track(L"a");
  MouseMove(hwnd, 50, 20);
  ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 20));
  ::SendMessageW(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(50, 20));
  ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 20));
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 20));
  POINT screen{50, 20};
  ::ClientToScreen(hwnd, &screen);
  ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
  // The right press focuses the control (24) before its own event; the
  // right release brings the context-menu event (18) from the system.
  const std::vector<int> expected{kEventMouseEnter, kEventMouseMove, 24, 15, 16, 18, 17, 14, 21};
  EXPECT_EQ(a, expected);
  EXPECT_EQ(kEventKeyDown, 3);
  EXPECT_EQ(kEventKillFocus, 23);
  EXPECT_EQ(kEventSetFocus, 24);
  EXPECT_EQ(kEventTimer, 27);
}

TEST_F(Routing, KeysGoToTheFocusedControl) {
  auto& a = Track(L"a");
  auto& b = Track(L"b");
  LeftClick(hwnd, 50, 20);  // a click focuses
  EXPECT_EQ(window->Manager().GetFocus(), window->Find(L"a"));
  window->Find(L"b")->SetFocus();
  ::SendMessageW(hwnd, WM_KEYDOWN, 'Q', 0);
  ::SendMessageW(hwnd, WM_KEYUP, 'Q', 0);
  EXPECT_EQ(a.back(), kEventKillFocus);
  EXPECT_EQ(b, (std::vector<int>{kEventSetFocus, kEventKeyDown, kEventKeyUp}));
  // Space on a focused button clicks it.
  ::SendMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(CountNotes(L"click:b"), 1);
}

TEST_F(Routing, FocusChangesNotifyKillFocusThenSetFocus) {
  struct FocusNotes : INotifyUI {
    void Notify(TNotifyUI& msg) override {
      if (msg.sType == kNotifyKillFocus || msg.sType == kNotifySetFocus)
        seen.push_back(msg.sType + L":" + msg.pSender->GetName());
    }
    std::vector<std::wstring> seen;
  } focus;
  window->Manager().AddNotifier(&focus);
  LeftClick(hwnd, 50, 20);
  LeftClick(hwnd, 150, 20);
  window->Manager().SetFocus(nullptr);
  window->Manager().RemoveNotifier(&focus);
  EXPECT_EQ(focus.seen, (std::vector<std::wstring>{L"setfocus:a", L"killfocus:a", L"setfocus:b", L"killfocus:b"}));
}

TEST_F(Routing, TimersReachTheirControlUntilKilled) {
  auto& a = Track(L"a");
  CPaintManagerUI& pm = window->Manager();
  CControlUI* target = window->Find(L"a");
  ASSERT_TRUE(pm.SetTimer(target, 7, 20));
  ASSERT_TRUE(pm.SetTimer(window->Find(L"b"), 7, 20));
  std::vector<WPARAM> ids;
  target->OnEvent += [&ids](void* p) {
    auto* e = static_cast<TEventUI*>(p);
    if (e->Type == kEventTimer) ids.push_back(e->wParam);
    return true;
  };
  ASSERT_TRUE(PumpUntil([&] { return ids.size() >= 2; }));
  EXPECT_EQ(ids[0], 7u);
  EXPECT_TRUE(pm.KillTimer(target, 7));
  EXPECT_FALSE(pm.KillTimer(target, 7));
  const size_t seen = a.size();
  duilib_test::PumpFor(100);
  EXPECT_EQ(a.size(), seen);
}

TEST_F(Routing, DestroyingAControlForgetsItsTimersAndHotState) {
  CPaintManagerUI& pm = window->Manager();
  auto* bar = static_cast<CContainerUI*>(window->Find(L"bar"));
  MouseMove(hwnd, 50, 20);
  ASSERT_TRUE(pm.SetTimer(window->Find(L"a"), 1, 10));
  bar->SetDelayedDestroy(false);
  bar->RemoveAt(0);  // deletes "a"
  EXPECT_EQ(pm.GetHotControl(), nullptr);
  EXPECT_FALSE(pm.KillTimer(window->Find(L"a"), 1));
  duilib_test::PumpFor(60);  // a stale timer would reach freed memory here
  MouseMove(hwnd, 50, 20);    // "b" has moved into the freed place
  EXPECT_EQ(pm.GetHotControl(), window->Find(L"b"));
}

TEST_F(Routing, PostedNotificationsArriveLaterInOrder) {
  CPaintManagerUI& pm = window->Manager();
  pm.SendNotify(window->Find(L"a"), L"first", 0, 0, true);
  pm.SendNotify(window->Find(L"b"), L"second", 0, 0, true);
  EXPECT_TRUE(window->notes.empty());
  ASSERT_TRUE(PumpUntil([&] { return window->notes.size() == 2; }));
  EXPECT_EQ(window->notes, (std::vector<std::wstring>{L"first:a", L"second:b"}));
}

TEST_F(Routing, ANotifierMayRemoveItselfWhileBeingNotified) {
  struct OneShot : INotifyUI {
    CPaintManagerUI* pm = nullptr;
    int calls = 0;
    void Notify(TNotifyUI&) override {
      ++calls;
      pm->RemoveNotifier(this);
    }
  } once;
  once.pm = &window->Manager();
  ASSERT_TRUE(window->Manager().AddNotifier(&once));
  EXPECT_FALSE(window->Manager().AddNotifier(&once));
  window->Manager().SendNotify(window->Find(L"a"), L"x");
  window->Manager().SendNotify(window->Find(L"a"), L"y");
  EXPECT_EQ(once.calls, 1);
  EXPECT_EQ(window->notes, (std::vector<std::wstring>{L"x:a", L"y:a"}));
}

struct RecordingFilter : IMessageFilterUI {
  UINT swallow = 0;
  std::vector<UINT> seen;
  LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
    seen.push_back(uMsg);
    if (uMsg == swallow) {
      bHandled = true;
      return 42;
    }
    return 0;
  }
};

TEST_F(Routing, MessageFiltersSeeMessagesFirstAndMayTakeThem) {
  RecordingFilter filter;
  filter.swallow = WM_LBUTTONDOWN;
  window->Manager().AddMessageFilter(&filter);
  LRESULT lRes = 0;
  EXPECT_TRUE(window->Manager().MessageHandler(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 20), lRes));
  EXPECT_EQ(lRes, 42);
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 20));
  EXPECT_EQ(CountNotes(L"click:a"), 0);  // the press never reached the button
  EXPECT_NE(std::find(filter.seen.begin(), filter.seen.end(), WM_LBUTTONUP), filter.seen.end());
  window->Manager().RemoveMessageFilter(&filter);
}

TEST_F(Routing, PreMessageFiltersRunFromTranslateMessage) {
  RecordingFilter filter;
  filter.swallow = WM_KEYDOWN;
  window->Manager().AddPreMessageFilter(&filter);
  MSG msg{hwnd, WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&msg));
  MSG other{hwnd, WM_KEYUP, 'A', 0, 0, {}};
  EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&other));
  EXPECT_EQ(filter.seen, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  window->Manager().RemovePreMessageFilter(&filter);
  EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&msg));
}

TEST_F(Routing, ExternPreTranslateHandlersComeFirst) {
  struct Eat : IPreTranslateMessage {
    bool PreTranslateMessage(const MSG* m) override { return m->message == WM_CHAR; }
  } eat;
  CPaintManagerUI::AddExternPreTranslateMessageHandle(&eat);
  MSG msg{hwnd, WM_CHAR, 'x', 0, 0, {}};
  EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&msg));
  CPaintManagerUI::RemoveExternPreTranslateMessageHandle(&eat);
  EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&msg));
}

TEST_F(Routing, EscapeSendsCancelDialogCarryingTheWindow) {
  CWindowWnd* carried = nullptr;
  struct Catch : INotifyUI {
    CWindowWnd** out;
    void Notify(TNotifyUI& msg) override {
      if (msg.sType == kNotifyCancelDialog) *out = reinterpret_cast<CWindowWnd*>(msg.wParam);
    }
  } catcher;
  catcher.out = &carried;
  window->Manager().AddNotifier(&catcher);
  MSG msg{hwnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  CPaintManagerUI::TranslateMessage(&msg);
  EXPECT_EQ(carried, window.get());
  window->Manager().RemoveNotifier(&catcher);
}

TEST_F(Routing, OptionsOfAGroupExcludeEachOther) {
  auto* root = static_cast<CContainerUI*>(window->Find(L"body"));
  auto* one = new COptionUI;
  auto* two = new COptionUI;
  one->SetGroup(L"g");
  two->SetGroup(L"g");
  root->Add(one);
  root->Add(two);
  one->Selected(true);
  two->Selected(true);
  EXPECT_FALSE(one->IsSelected());
  EXPECT_TRUE(two->IsSelected());
  two->Activate();  // clicking a selected group member keeps it selected
  EXPECT_TRUE(two->IsSelected());
}

}  // namespace

namespace {

TEST(EventSource, SubscribersMayChangeTheListWhileAnEventRuns) {
  CEventSource source;
  std::vector<int> calls;
  source += [&](void*) {
    calls.push_back(1);
    // Added during the event: runs from the next event on.
    for (int i = 0; i < 20; ++i) source += [&calls](void*) {
      calls.push_back(2);
      return true;
    };
    return true;
  };
  source += [&calls](void*) {
    calls.push_back(3);
    return true;
  };
  EXPECT_TRUE(source(nullptr));
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // A subscriber that clears the list ends the walk safely.
  CEventSource clearing;
  int after = 0;
  clearing += [&clearing](void*) {
    clearing.Clear();
    return true;
  };
  clearing += [&after](void*) {
    ++after;
    return true;
  };
  EXPECT_TRUE(clearing(nullptr));
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(clearing.IsEmpty());
}

TEST_F(Routing, EventSourcesReportNotifySizeAndCanStopAnEvent) {
  CControlUI* a = window->Find(L"a");
  std::vector<std::wstring> notified;
  a->OnNotify += [&notified](void* p) {
    notified.push_back(static_cast<TNotifyUI*>(p)->sType);
    return true;
  };
  int resized = 0;
  a->OnSize += [&resized, a](void* p) {
    EXPECT_EQ(p, a);
    ++resized;
    return true;
  };
  LeftClick(hwnd, 50, 20);
  EXPECT_EQ(std::count(notified.begin(), notified.end(), L"click"), 1);
  a->SetPos(RECT{0, 0, 90, 40});
  a->SetPos(RECT{0, 0, 90, 40});  // unchanged: no second size event
  EXPECT_EQ(resized, 1);

  // A subscriber that answers false keeps the event from the control.
  a->OnEvent += [](void* p) { return static_cast<TEventUI*>(p)->Type != kEventButtonDown; };
  window->notes.clear();
  LeftClick(hwnd, 50, 20);
  EXPECT_EQ(CountNotes(L"click:a"), 0);
}

}  // namespace

namespace {

// A click taken right after the window grew, before the paint that would
// lay it out at its new size (input comes before paint in the queue):
// it reaches the control that is now under it.
TEST(RoutingAfterAResize, AClickBeforeThePaintFindsTheControlsWhereTheyNowAre) {
  TestWindow window(
      L"<Window size='300,200'><HorizontalLayout bkcolor='#FFFFFFFF'>"
      L"<Control/><Button name='edge' width='40'/></HorizontalLayout></Window>");
  ASSERT_TRUE(window.Open(20, 20, 300, 200));
  const HWND hwnd = window.GetHWND();
  ::UpdateWindow(hwnd);
  ::SetWindowPos(hwnd, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  ASSERT_GT(client.right, 400);
  ASSERT_TRUE(window.Manager().IsUpdateNeeded()) << "the layout waits for the paint";
  LeftClick(hwnd, client.right - 20, 20);
  EXPECT_NE(std::find(window.notes.begin(), window.notes.end(), L"click:edge"), window.notes.end());
}

}  // namespace
