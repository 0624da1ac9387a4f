// Repaint requests: a layout of many controls, or a batch of changes, asks
// the window for one repaint, and whatever changed inside it is still
// painted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "duilib/duilib.h"
#include "duilib/invalidate_batch.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
using duilib_test::ReadPixel;
using duilib_test::TestWindow;

namespace {

constexpr int kRows = 40;
constexpr int kRowHeight = 4;
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;

// A vertical layout that runs a hook each time it is placed.
class HookedBox : public CVerticalLayoutUI {
 public:
  void SetPos(RECT rc, bool bNeedInvalidate = true) override {
    if (inside) inside(*this);
    CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
  }
  std::function<void(HookedBox&)> inside;
};

std::wstring Layout() {
  std::wstring xml = L"<Window><HorizontalLayout bkcolor='#FFFFFFFF'><HookedBox name='box' width='100'>";
  for (int i = 0; i < kRows; ++i)
    xml += L"<Control name='r" + std::to_wstring(i) + L"' height='" + std::to_wstring(kRowHeight) +
           L"' bkcolor='#FFFF0000'/>";
  xml += L"</HookedBox><Control name='other' width='20' bkcolor='#FF0000FF'/></HorizontalLayout></Window>";
  return xml;
}

class RepaintRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TestWindow>(Layout(), &builder);
    ASSERT_TRUE(window->Open(40, 40, 200, kRows * kRowHeight + 20));
    ASSERT_NE(builder.made, nullptr);
    duilib_test::Repaint(window->GetHWND());
  }
  CControlUI& Row(int i) { return *window->Find((L"r" + std::to_wstring(i)).c_str()); }
  unsigned Requests() { return window->Manager().GetInvalidateRequestCount(); }
  void LayOutAndPaint() {
    PumpUntil([&] { return !window->Manager().IsUpdateNeeded(); });
    duilib_test::Repaint(window->GetHWND());
  }
  // Client x of the middle of the box's rows.
  static constexpr int kRowX = 50;

  duilib_test::SingleClassBuilder<HookedBox> builder{L"HookedBox"};
  std::unique_ptr<TestWindow> window;
};

TEST_F(RepaintRequests, OneLayoutMovingEveryRowAsksForOneRepaint) {
  ASSERT_EQ(ReadPixel(window->GetHWND(), kRowX, 1), 0xFF0000u);
  const unsigned before = Requests();
  // Every row moves down by 10 px: one request from the inset change, one
  // when the layout ends (each row used to ask twice, old and new place).
  builder.made->SetInset(RECT{0, 10, 0, 0});
  LayOutAndPaint();
  EXPECT_LE(Requests() - before, 2u);
  EXPECT_EQ(Row(0).GetPos().top, 10);
  // Both the uncovered strip and the rows' new places were repainted.
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 5), 0xFFFFFFu);
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 11), 0xFF0000u);
}

TEST_F(RepaintRequests, AControlChangedInsideALayoutIsRepainted) {
  // The layout is asked for by a control far from the rows, so only the
  // request gathered inside the layout covers them.
  builder.made->inside = [](HookedBox& box) {
    for (int i = 0; i < box.GetCount(); ++i) box.GetItemAt(i)->SetBkColor(kGreen);
  };
  const unsigned before = Requests();
  window->Find(L"other")->NeedUpdate();
  LayOutAndPaint();
  EXPECT_LE(Requests() - before, 2u);
  for (int i : {0, kRows / 2, kRows - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, i * kRowHeight + 1), 0x00FF00u);
  }
}

TEST_F(RepaintRequests, ABatchOfChangesAsksOnceWhenTheOutermostBatchEnds) {
  const unsigned before = Requests();
  {
    const CInvalidateBatchUI batch(&window->Manager());
    for (int i = 0; i < kRows / 2; ++i) Row(i).SetBkColor(kGreen);
    {
      const CInvalidateBatchUI inner(&window->Manager());
      for (int i = kRows / 2; i < kRows; ++i) Row(i).SetBkColor(kGreen);
    }
    EXPECT_EQ(Requests(), before);  // still gathering
  }
  EXPECT_EQ(Requests() - before, 1u);
  duilib_test::Repaint(window->GetHWND());
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 1), 0x00FF00u);
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, (kRows - 1) * kRowHeight + 1), 0x00FF00u);
  // Outside a batch a change asks at once, as before.
  Row(0).SetBkColor(kRed);
  EXPECT_EQ(Requests() - before, 2u);
}

TEST_F(RepaintRequests, AControlAsksOncePerPaintForTheSamePlace) {
  const unsigned before = Requests();
  for (int i = 0; i < 5; ++i) Row(0).SetBkColor(i % 2 ? kRed : kGreen);
  EXPECT_EQ(Requests() - before, 1u);
  duilib_test::Repaint(window->GetHWND());
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 1), 0x00FF00u);
  // After the paint the same place is asked for again, and painted.
  Row(0).SetBkColor(kRed);
  EXPECT_EQ(Requests() - before, 2u);
  duilib_test::Repaint(window->GetHWND());
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 1), 0xFF0000u);
  // A control that moved asks for its new place.
  builder.made->SetInset(RECT{0, 10, 0, 0});
  PumpUntil([&] { return !window->Manager().IsUpdateNeeded(); });
  const unsigned moved = Requests();
  Row(0).SetBkColor(kGreen);
  EXPECT_EQ(Requests() - moved, 1u);
  duilib_test::Repaint(window->GetHWND());
  EXPECT_EQ(ReadPixel(window->GetHWND(), kRowX, 11), 0x00FF00u);
}

}  // namespace
