// The notice: shows what it is given, goes by itself, and its link acts once.

#include <gtest/gtest.h>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
namespace real_input = duilib_test::real_input;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

constexpr wchar_t kLayout[] =
    L"<Window size='320,120'>"
    L"<VerticalLayout bkcolor='#FF262423'>"
    L"  <Control name='above'/>"
    L"  <Notice name='notice' height='32' textpadding='12,0,12,0' bkcolor='#FF34312F' bordercolor='#FF3A3735'"
    L"          textcolor='#FFE6E3E0' linkcolor='#FF3287FB'/>"
    L"</VerticalLayout></Window>";

class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 320, 120));
    notice = dynamic_cast<CNoticeUI*>(window.Find(L"notice"));
    ASSERT_NE(notice, nullptr);
  }
  TestWindow window{kLayout};
  CNoticeUI* notice = nullptr;
};

TEST_F(NoticeTest, HiddenUntilToldThenGoesByItself) {
  EXPECT_FALSE(notice->IsVisible());
  EXPECT_EQ(window.Find(L"above")->GetPos().bottom, 120);  // takes no room while hidden
  notice->Show(L"已添加 8 个文件，跳过 3 个不支持的文件", {}, {}, 400);
  duilib_test::Repaint(window.GetHWND());
  EXPECT_TRUE(notice->IsVisible());
  const RECT rc = notice->GetPos();
  EXPECT_EQ(rc.bottom - rc.top, 32);
  EXPECT_EQ(duilib_test::ReadPixel(window.GetHWND(), rc.left + 4, (rc.top + rc.bottom) / 2), 0x34312Fu);
  EXPECT_TRUE(PumpUntil([&] { return !notice->IsVisible(); }, 3000));
}

TEST_F(NoticeTest, ANewerNoticeReplacesTheOneShowingAndItsLink) {
  int undone = 0;
  notice->Show(L"已删除 2 项", L"撤销", [&] { ++undone; }, 10000);
  notice->Show(L"“a.mp4” 文件已损坏");
  duilib_test::Repaint(window.GetHWND());
  EXPECT_EQ(notice->GetText(), L"“a.mp4” 文件已损坏");
  EXPECT_TRUE(notice->GetLinkText().empty());
  const RECT link = notice->GetLinkRect();
  EXPECT_TRUE(::IsRectEmpty(&link));
  EXPECT_EQ(undone, 0);
}

TEST_F(NoticeTest, ItsLinkRunsTheActionOnceAndClosesTheNotice) {
  int undone = 0;
  notice->Show(L"已清空播放列表", L"撤销", [&] { ++undone; }, 10000);
  duilib_test::Repaint(window.GetHWND());
  const RECT link = notice->GetLinkRect();
  ASSERT_FALSE(::IsRectEmpty(&link));
  // The link is drawn at the right, in the link colour.
  bool accent = false;
  for (int x = link.left; x < link.right && !accent; ++x) {
    for (int y = link.top; y < link.bottom && !accent; ++y) {
      const DWORD p = duilib_test::ReadPixel(window.GetHWND(), x, y);
      accent = ((p >> 16) & 0xFF) < 0x70 && (p & 0xFF) > 0xC0;
    }
  }
  EXPECT_TRUE(accent);
  // A click on the text beside it does nothing.
  real_input::Click(window.GetHWND(), notice->GetPos().left + 20, (link.top + link.bottom) / 2);
  duilib_test::PumpFor(200);
  EXPECT_EQ(undone, 0);
  EXPECT_TRUE(notice->IsVisible());
  real_input::Click(window.GetHWND(), (link.left + link.right) / 2, (link.top + link.bottom) / 2);
  ASSERT_TRUE(PumpUntil([&] { return undone == 1; }));
  EXPECT_FALSE(notice->IsVisible());
  real_input::Click(window.GetHWND(), (link.left + link.right) / 2, (link.top + link.bottom) / 2);
  duilib_test::PumpFor(200);
  EXPECT_EQ(undone, 1);
}

}  // namespace
