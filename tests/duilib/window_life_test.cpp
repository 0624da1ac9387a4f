// What a window's paint manager does around the control tree: keys while no
// control has the focus, the DC it holds only while painting, the handle it
// forgets when the window dies, and the colour under the tree.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
namespace real_input = duilib_test::real_input;
using duilib_test::PumpUntil;
using duilib_test::ReadPixel;
using duilib_test::TestWindow;

namespace {

// Other test processes (menus) take the foreground now and then: ask again.
bool Activate(HWND hwnd) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (real_input::Activate(hwnd)) return true;
    duilib_test::PumpFor(100);
  }
  return false;
}

TEST(WindowKeys, WithNoFocusedControlTheRootListTakesTheArrowKeys) {
  TestWindow window(
      L"<Window><List name='list' header='hidden' bkcolor='#FFFFFFFF'>"
      L"<ListContainerElement name='r0' height='20'/><ListContainerElement name='r1' height='20'/>"
      L"</List></Window>");
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 120, 60));
  auto* list = static_cast<CListUI*>(window.Find(L"list")->GetInterface(L"List"));
  ASSERT_NE(list, nullptr);
  std::vector<WPARAM> keys;
  list->OnEvent += [&keys](void* p) {
    const auto* e = static_cast<TEventUI*>(p);
    if (e->Type == kEventKeyDown) keys.push_back(e->wParam);
    return true;
  };
  window.Manager().SetFocus(nullptr);
  ASSERT_TRUE(Activate(window.GetHWND()));
  real_input::Key(VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return list->GetCurSel() == 0; }));
  EXPECT_EQ(keys, std::vector<WPARAM>{VK_DOWN});
  // Once a row has the focus the keys go through it, as before.
  ASSERT_TRUE(Activate(window.GetHWND()));
  real_input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return list->GetCurSel() == 1; }));
}

// Records the manager's paint DC as seen from inside painting.
class DcProbe : public CControlUI {
 public:
  void DoPaint(HDC hDC, const RECT& rcPaint) override {
    seen.push_back(m_pManager->GetPaintDC());
    CControlUI::DoPaint(hDC, rcPaint);
  }
  std::vector<HDC> seen;
};


TEST(WindowPaint, TheWindowDcIsHeldOnlyWhilePainting) {
  duilib_test::SingleClassBuilder<DcProbe> builder{L"DcProbe"};
  TestWindow window(L"<Window><DcProbe/></Window>", &builder);
  ASSERT_TRUE(window.Open(40, 40, 100, 60));
  ASSERT_NE(builder.made, nullptr);
  duilib_test::Repaint(window.GetHWND());
  ASSERT_FALSE(builder.made->seen.empty());
  EXPECT_NE(builder.made->seen.back(), window.Manager().GetMeasureDC());
  // Outside painting only a memory DC for measuring text is at hand.
  HDC outside = window.Manager().GetPaintDC();
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(::WindowFromDC(outside), nullptr);
}

TEST(WindowLife, TheManagerForgetsItsWindowWhenTheWindowIsDestroyed) {
  TestWindow window(L"<Window><Button name='b'/></Window>");
  ASSERT_TRUE(window.Open(40, 40, 100, 60));
  CPaintManagerUI& pm = window.Manager();
  const HWND hwnd = window.GetHWND();
  ASSERT_EQ(pm.GetPaintWindow(), hwnd);
  ::DestroyWindow(hwnd);
  EXPECT_EQ(pm.GetPaintWindow(), nullptr);
  // Nothing is asked of the dead handle any more.
  EXPECT_FALSE(pm.SetTimer(window.Find(L"b"), 1, 10));
  MSG msg{hwnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&msg));
  pm.NeedUpdate();
  duilib_test::PumpFor(30);
}

struct BackgroundCase {
  const char* name;
  const wchar_t* layout;
  DWORD expected;  // 0xRRGGBB under the tree and in the erase
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class WindowBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(WindowBackground, GapsAndTheEraseShowTheWindowsColourNotWhite) {
  const BackgroundCase& c = GetParam();
  TestWindow window(c.layout);
  ASSERT_TRUE(window.Open(40, 40, 100, 60));
  // Below the 20-px control the root leaves the window's own colour.
  EXPECT_EQ(ReadPixel(window.GetHWND(), 50, 40), c.expected);
  // The erase a newly shown window gets before its first paint.
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 100, 60);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  RECT all{0, 0, 100, 60};
  ::FillRect(mem, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SendMessageW(window.GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), 0);
  const COLORREF erased = ::GetPixel(mem, 50, 40);
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  EXPECT_EQ(RGB((c.expected >> 16) & 0xFF, (c.expected >> 8) & 0xFF, c.expected & 0xFF), erased);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, WindowBackground,
    ::testing::Values(
        BackgroundCase{"DarkWindowColourRootWithout",
                       L"<Window bkcolor='#FF262423'><VerticalLayout>"
                       L"<Control height='20' bkcolor='#FF3A3735'/></VerticalLayout></Window>",
                       0x262423},
        BackgroundCase{"DarkRootColour",
                       L"<Window><VerticalLayout bkcolor='#FF262423'>"
                       L"<Control height='20' bkcolor='#FF3A3735'/></VerticalLayout></Window>",
                       0x262423},
        BackgroundCase{"NoColourAtAll",
                       L"<Window><VerticalLayout><Control height='20' bkcolor='#FF3A3735'/>"
                       L"</VerticalLayout></Window>",
                       0xFFFFFF}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

}  // namespace
