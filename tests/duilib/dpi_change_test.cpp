// A window moved to a display of another DPI (WM_DPICHANGED): fonts, the
// tree's lengths and the window's own sizes follow, and the window takes the
// rectangle the system suggests.

#include <gtest/gtest.h>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::TestWindow;

namespace {

constexpr wchar_t kLayout[] =
    L"<Window mininfo='150,100'><Font id='0' face='Microsoft YaHei' size='14'/>"
    L"<VerticalLayout name='root' inset='10,10,10,10' childpadding='4' bkcolor='#FF262423'>"
    L"  <Label name='title' height='24' padding='2,0,2,0' textpadding='4,0,4,0' font='0' text='x'/>"
    L"  <List name='list' vscrollbar='true' header='hidden'>"
    L"    <ListContainerElement name='row' height='20'/>"
    L"  </List>"
    L"</VerticalLayout></Window>";

TEST(DpiChange, TheWindowFollowsToTheNewDpiAndTakesTheSuggestedRectangle) {
  TestWindow window(kLayout);
  ASSERT_TRUE(window.Open(40, 40, 200, 120));
  CPaintManagerUI& pm = window.Manager();
  ASSERT_EQ(pm.GetDpi(), 96);
  const int fontHeight96 = pm.GetFontInfo(0)->tm.tmHeight;

  RECT suggested{40, 40, 40 + 300, 40 + 180};
  ::SendMessageW(window.GetHWND(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  duilib_test::Repaint(window.GetHWND());

  EXPECT_EQ(pm.GetDpi(), 144);
  RECT rc{};
  ::GetWindowRect(window.GetHWND(), &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  EXPECT_EQ(rc.bottom - rc.top, 180);
  EXPECT_EQ(pm.GetMinInfo().cx, 225);

  auto* title = static_cast<CLabelUI*>(window.Find(L"title"));
  const RECT t = title->GetPos();
  EXPECT_EQ(t.left, 15 + 3);
  EXPECT_EQ(t.top, 15);
  EXPECT_EQ(t.bottom - t.top, 36);
  EXPECT_EQ(title->GetTextPadding().left, 6);
  const RECT row = window.Find(L"row")->GetPos();
  EXPECT_EQ(row.top, 15 + 36 + 6);
  EXPECT_EQ(row.bottom - row.top, 30);
  auto* list = static_cast<CListUI*>(window.Find(L"list")->GetInterface(L"List"));
  EXPECT_EQ(list->GetVerticalScrollBar()->GetFixedWidth(), 18);
  EXPECT_GT(pm.GetFontInfo(0)->tm.tmHeight, fontHeight96 * 4 / 3);

  // And back: the lengths are what they were.
  suggested = RECT{40, 40, 240, 160};
  ::SendMessageW(window.GetHWND(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  duilib_test::Repaint(window.GetHWND());
  EXPECT_EQ(window.Find(L"title")->GetPos().bottom - window.Find(L"title")->GetPos().top, 24);
  EXPECT_EQ(pm.GetFontInfo(0)->tm.tmHeight, fontHeight96);
}

TEST(DpiScale, LengthsRoundToTheNearestPixelAlike) {
  struct Case {
    int value, from, to, expected;
  };
  for (const Case c : {Case{1, 96, 144, 2}, Case{3, 96, 144, 5}, Case{-3, 96, 144, -5}, Case{10, 96, 120, 13},
                       Case{0, 96, 144, 0}, Case{15, 144, 96, 10}, Case{7, 96, 96, 7}, Case{7, 0, 144, 7}}) {
    EXPECT_EQ(ScaleBetweenDpi(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
  }
}

}  // namespace
