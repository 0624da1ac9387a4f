// The test kit's real input reaches toolkit windows the way a user's does:
// through the system cursor and the input queue.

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

constexpr wchar_t kLayout[] =
    L"<Window size='200,100'>"
    L"<HorizontalLayout bkcolor='#FFFFFFFF'>"
    L"  <Button name='left' width='100'/>"
    L"  <Edit name='field' width='100'/>"
    L"</HorizontalLayout></Window>";

TEST(RealInput, ClickAndTypingReachTheControlsUnderTheCursor) {
  TestWindow window(kLayout);
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 200, 100));
  const HWND hwnd = window.GetHWND();

  real_input::Click(hwnd, 50, 50);
  ASSERT_TRUE(PumpUntil([&] {
    return std::count(window.notes.begin(), window.notes.end(), L"click:left") == 1;
  }));
  // A click on the other half does not click the button again.
  real_input::Click(hwnd, 150, 50);
  EXPECT_EQ(1, std::count(window.notes.begin(), window.notes.end(), L"click:left"));

  ASSERT_TRUE(real_input::Activate(hwnd));
  real_input::Click(hwnd, 150, 50);
  real_input::Type(L"ab");
  EXPECT_TRUE(PumpUntil([&] { return window.Find(L"field")->GetText() == L"ab"; }));
}

}  // namespace
