// Tab's reading order: the rule on its own over the shapes of the program's
// windows, then real Tab and Shift+Tab presses in a window whose side column
// is written after the area beside it.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "duilib/tab_order.h"
#include "support/test_window.h"

namespace {

using DuiLib::ReadingOrder;

struct OrderCase {
  const char* name;
  std::vector<RECT> places;
  std::vector<std::size_t> expected;
};

class ReadingOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderTest, VisitsLinesTopDownAndEachLineLeftToRight) {
  EXPECT_EQ(ReadingOrder(GetParam().places), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadingOrderTest,
    ::testing::Values(
        OrderCase{"Empty", {}, {}},
        // A bar of 32 px buttons with a 48 px slider between them: one line,
        // though the slider starts 8 px higher.
        OrderCase{"BarWithATallerSlider",
                  {{10, 508, 42, 540}, {50, 500, 300, 548}, {310, 508, 342, 540}},
                  {0, 1, 2}},
        // The main window: caption (0), the picture column with its bar
        // (written first), the list column beside it with its header and
        // its list reaching down past the bar.
        OrderCase{"SideColumnWrittenAfterTheAreaBesideIt",
                  {{0, 0, 36, 36},          // caption button
                   {10, 500, 42, 532},      // bar button, left column
                   {600, 43, 628, 71},      // header button, right column
                   {630, 43, 658, 71},      // header button
                   {560, 78, 880, 540}},    // the list
                  {0, 2, 3, 4, 1}},
        OrderCase{"SamePlaceKeepsTreeOrder", {{5, 5, 20, 20}, {5, 5, 20, 20}}, {0, 1}},
        // A control without height (not laid out yet) does not pull the
        // next row into its line.
        OrderCase{"ZeroHeightStartsItsOwnLine", {{50, 10, 60, 10}, {0, 11, 40, 30}}, {0, 1}},
        // A dialog: the close button right of the title, the edit, the
        // button row right-aligned.
        OrderCase{"DialogTopDown",
                  {{260, 5, 290, 35}, {20, 60, 280, 84}, {120, 120, 200, 148}, {210, 120, 290, 148}},
                  {0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

namespace real_input = duilib_test::real_input;

// Real Tab presses follow the places: the header buttons of the right
// column come before the bar of the left column written first; Shift+Tab
// walks back; a control joining the header joins the order by its place; a
// button squeezed to no width is passed by.
TEST(TabOrder, RealTabPressesFollowWhereControlsShow) {
  duilib_test::TestWindow window(
      L"<Window><VerticalLayout>"
      L"<HorizontalLayout height='30'><Button name='cap' width='40'/><Control/></HorizontalLayout>"
      L"<HorizontalLayout>"
      L"  <VerticalLayout><Control/><HorizontalLayout height='40'>"
      L"    <Button name='bar1' width='40' height='24' padding='0,8,0,8'/><Button name='bar2' width='40'/>"
      L"  </HorizontalLayout></VerticalLayout>"
      L"  <VerticalLayout width='120'>"
      L"    <HorizontalLayout name='header' height='30'><Control/><Button name='head' width='40'/>"
      L"      <Button name='squeezed' maxwidth='0'/></HorizontalLayout>"
      L"    <Edit name='body'/>"
      L"  </VerticalLayout>"
      L"</HorizontalLayout></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 300, 220));
  ASSERT_TRUE(real_input::Activate(window.GetHWND()));
  DuiLib::CPaintManagerUI& pm = window.Manager();
  const auto focused = [&pm] { return pm.GetFocus() ? pm.GetFocus()->GetName() : std::wstring(L"(none)"); };
  const auto walk = [&](WORD modifier, int presses) {
    std::vector<std::wstring> names;
    for (int i = 0; i < presses; ++i) {
      if (modifier) {
        real_input::KeyWithModifier(modifier, VK_TAB);
      } else {
        real_input::Key(VK_TAB);
      }
      names.push_back(focused());
    }
    return names;
  };
  using Names = std::vector<std::wstring>;
  EXPECT_EQ(walk(0, 6), (Names{L"cap", L"head", L"body", L"bar1", L"bar2", L"cap"}));
  EXPECT_EQ(walk(VK_SHIFT, 2), (Names{L"bar2", L"bar1"}));

  // A button added to the header later (a search button) takes its place.
  auto* header = static_cast<DuiLib::CContainerUI*>(window.Find(L"header")->GetInterface(L"Container"));
  ASSERT_NE(header, nullptr);
  auto* search = new DuiLib::CButtonUI();  // the layout owns it once added
  search->SetName(L"search");
  search->SetFixedWidth(40);
  ASSERT_TRUE(header->AddAt(search, 1));
  duilib_test::PumpFor(50);
  window.Find(L"cap")->SetFocus();
  EXPECT_EQ(walk(0, 3), (Names{L"search", L"head", L"body"}));
}

// A list is one stop: the buttons inside its rows are worked with the
// list's keys, Tab passes them by.
TEST(TabOrder, TheButtonsInsideAListsRowsAreNoStopsOfTheirOwn) {
  duilib_test::TestWindow window(
      L"<Window><VerticalLayout>"
      L"<Button name='before' height='30'/>"
      L"<List name='list' header='hidden'>"
      L"<ListContainerElement name='row' height='30'><Button name='in_row' width='30'/><Label text='a'/></ListContainerElement>"
      L"</List>"
      L"<Button name='after' height='30'/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 200, 200));
  ASSERT_TRUE(real_input::Activate(window.GetHWND()));
  DuiLib::CPaintManagerUI& pm = window.Manager();
  std::vector<std::wstring> names;
  for (int i = 0; i < 4; ++i) {
    real_input::Key(VK_TAB);
    names.push_back(pm.GetFocus() ? pm.GetFocus()->GetName() : L"(none)");
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"before", L"list", L"after", L"before"}));
}

}  // namespace
