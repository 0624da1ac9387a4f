// Mouse input on the controls inside a list row reaches the row (hot
// tracking, selection, activation), and mouse="false" lets the mouse
// through to what lies under a control. Real input throughout.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
namespace real_input = duilib_test::real_input;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

constexpr DWORD kHot = 0x00FF00;
constexpr DWORD kSelected = 0x112233;

// Three rows of 30 px, each a label of 100 px and a second label filling the
// rest, over a white list 200 px wide.
std::wstring RowsLayout() {
  std::wstring xml =
      L"<Window><List name='list' header='hidden' bkcolor='#FFFFFFFF' itemhotbkcolor='#FF00FF00' "
      L"itemselectedbkcolor='#FF112233'>";
  for (int i = 0; i < 3; ++i) {
    const std::wstring n = std::to_wstring(i);
    xml += L"<ListContainerElement name='row" + n + L"' height='30'><HorizontalLayout>"
           L"<Label name='name" + n + L"' width='100' text='n'/><Label name='size" + n + L"'/>"
           L"</HorizontalLayout></ListContainerElement>";
  }
  return xml + L"</List></Window>";
}

// Double clicks reach a window only when its class asks for them, as the
// program's windows do.
class DoubleClickWindow : public TestWindow {
 public:
  using TestWindow::TestWindow;
  const wchar_t* GetWindowClassName() const override { return L"DuiLibTestDoubleClickWindow"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
};

class RowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<DoubleClickWindow>(RowsLayout());
    ASSERT_TRUE(window->Open(real_input::kAreaLeft, real_input::kAreaTop, 200, 120));
    hwnd = window->GetHWND();
  }
  CListContainerElementUI* Row(int i) {
    return static_cast<CListContainerElementUI*>(window->Find((L"row" + std::to_wstring(i)).c_str()));
  }
  int Count(const std::wstring& note) const {
    return static_cast<int>(std::count(window->notes.begin(), window->notes.end(), note));
  }

  std::unique_ptr<DoubleClickWindow> window;
  HWND hwnd = nullptr;
};

TEST_F(RowInput, HoverOverARowsLabelsMakesTheRowHotAndPaintsIt) {
  ASSERT_EQ(window->Manager().FindControl(POINT{50, 45})->GetName(), L"name1");
  real_input::MoveTo(hwnd, 50, 45);
  ASSERT_TRUE(PumpUntil([&] { return Row(1)->IsHot(); }));
  // Across to the row's other label: the row stays hot.
  real_input::MoveTo(hwnd, 150, 45);
  duilib_test::PumpFor(50);
  EXPECT_TRUE(Row(1)->IsHot());
  duilib_test::Repaint(hwnd);
  EXPECT_EQ(duilib_test::ReadPixel(hwnd, 150, 40), kHot);
  // Down to the next row: the hot row follows the mouse.
  real_input::MoveTo(hwnd, 50, 75);
  ASSERT_TRUE(PumpUntil([&] { return Row(2)->IsHot(); }));
  EXPECT_FALSE(Row(1)->IsHot());
}

TEST_F(RowInput, PressesOnARowsLabelsSelectAndActivateTheRow) {
  real_input::Click(hwnd, 50, 45);
  ASSERT_TRUE(PumpUntil([&] { return Row(1)->IsSelected(); }));
  EXPECT_EQ(Count(L"itemclick:row1"), 1);
  real_input::RightClick(hwnd, 150, 15);
  ASSERT_TRUE(PumpUntil([&] { return Row(0)->IsSelected(); }));
  EXPECT_FALSE(Row(1)->IsSelected());
  real_input::DoubleClick(hwnd, 50, 75);
  EXPECT_TRUE(PumpUntil([&] { return Count(L"itemactivate:row2") == 1; }));
  duilib_test::Repaint(hwnd);
  EXPECT_EQ(duilib_test::ReadPixel(hwnd, 190, 80), kSelected);
}

// A button under a float label that is transparent to the mouse, beside a
// container that is transparent itself but whose child is not.
constexpr wchar_t kTransparentLayout[] =
    L"<Window><HorizontalLayout bkcolor='#FFFFFFFF'>"
    L"  <Container width='100'>"
    L"    <Button name='under'/>"
    L"    <Label name='glass' float='true' pos='0,0,100,100' mouse='false' text='over'/>"
    L"  </Container>"
    L"  <Container name='frame' mouse='false' inset='10,10,10,10'>"
    L"    <Button name='inner'/>"
    L"  </Container>"
    L"</HorizontalLayout></Window>";

TEST(MouseTransparency, MouseFalseLetsTheMouseReachWhatLiesBelow) {
  TestWindow window(kTransparentLayout);
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 200, 100));
  CPaintManagerUI& pm = window.Manager();
  EXPECT_EQ(pm.FindControl(POINT{50, 50})->GetName(), L"under");
  EXPECT_EQ(pm.FindControl(POINT{150, 50})->GetName(), L"inner");
  // The transparent container's own border area falls through to its parent.
  EXPECT_NE(pm.FindControl(POINT{105, 5})->GetName(), L"frame");
  real_input::Click(window.GetHWND(), 50, 50);
  EXPECT_TRUE(PumpUntil([&] {
    return std::count(window.notes.begin(), window.notes.end(), L"click:under") == 1;
  }));
}

}  // namespace
