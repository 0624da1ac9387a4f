// One small layout at the DPI the wine prefix gives (run_at_dpi.sh sets 96
// and 144): every length of the skin, the font and the art follow the DPI,
// and the screenshot shows how it looks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::ReadPixel;
using duilib_test::ScratchSkin;
using duilib_test::TestWindow;

namespace {

constexpr wchar_t kLayout[] =
    L"<Window size='200,120' mininfo='150,100' caption='0,0,0,30' sizebox='4,4,4,4'>"
    L"<Font id='0' face='Microsoft YaHei' size='14'/>"
    L"<VerticalLayout bkcolor='#FF262423' inset='10,10,10,10' childpadding='4'>"
    L"  <Label name='title' height='24' text='欧瓦影音 Orva' font='0' textcolor='#FFDDDDDD'/>"
    L"  <HorizontalLayout name='bar' height='30' childpadding='6'>"
    L"    <Button name='play' width='60' bkcolor='#FF3A7BD5' text='Play' textcolor='#FFFFFFFF'/>"
    L"    <Control name='art' width='30' bkimage=\"file='swatch.png' dest='2,2,26,26'\"/>"
    L"    <List name='list' header='hidden' bordersize='1' bordercolor='#FF8A8A8A' inset='1,1,1,1'>"
    L"      <ListContainerElement height='20'/><ListContainerElement height='20'/>"
    L"    </List>"
    L"  </HorizontalLayout>"
    L"</VerticalLayout></Window>";

int ExpectedDpi() {
  const char* text = std::getenv("ORVA_EXPECT_DPI");
  return text ? std::atoi(text) : 0;
}

class DpiLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1x art is red, the @2x art green: the colour tells which was drawn.
    skin.WritePng(L"swatch.png", 24, 24, std::vector<DWORD>(24 * 24, 0xFFE04040));
    skin.WritePng(L"swatch@2x.png", 48, 48, std::vector<DWORD>(48 * 48, 0xFF40C040));
    dpi = GetWindowDpi(nullptr);
    window = std::make_unique<TestWindow>(kLayout);
    ASSERT_TRUE(window->Open(40, 40, ScaleByDpi(200, dpi), ScaleByDpi(120, dpi)));
    hwnd = window->GetHWND();
  }
  int S(int v) const { return ScaleByDpi(v, dpi); }

  ScratchSkin skin;
  int dpi = 96;
  std::unique_ptr<TestWindow> window;
  HWND hwnd = nullptr;
};

TEST_F(DpiLayout, LengthsFontsAndArtFollowTheDisplaysDpi) {
  if (ExpectedDpi() > 0) {
    ASSERT_EQ(dpi, ExpectedDpi()) << "the prefix's LogPixels did not take";
  }
  CPaintManagerUI& pm = window->Manager();
  ASSERT_EQ(pm.GetDpi(), dpi);

  const RECT title = window->Find(L"title")->GetPos();
  const RECT play = window->Find(L"play")->GetPos();
  const RECT art = window->Find(L"art")->GetPos();
  EXPECT_EQ(title.left, S(10));
  EXPECT_EQ(title.bottom - title.top, S(24));
  EXPECT_EQ(play.top, S(10) + S(24) + S(4));
  EXPECT_EQ(play.right - play.left, S(60));
  EXPECT_EQ(art.left, play.right + S(6));
  if (dpi == 144) {
    // 150 %: everything one and a half times its 96-DPI size.
    EXPECT_EQ(play.right - play.left, 90);
    EXPECT_EQ(title.bottom - title.top, 36);
    EXPECT_EQ(art.left, 15 + 90 + 9);
  }

  // A list's scroll bar (made before the list has a window) is as thick as
  // the DPI asks.
  auto* list = static_cast<CListUI*>(window->Find(L"list")->GetInterface(L"List"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(list->GetVerticalScrollBar()->GetFixedWidth(), S(12));

  // The window's own lengths, and the helper window code scales its fixed
  // numbers with.
  EXPECT_EQ(pm.GetMinInfo().cx, S(150));
  EXPECT_EQ(pm.GetMinInfo().cy, S(100));
  EXPECT_EQ(pm.GetCaptionRect().bottom, S(30));
  EXPECT_EQ(pm.GetSizeBox().left, S(4));
  EXPECT_EQ(ScaleForWindow(hwnd, 200), S(200));

  // The font is made for the DPI.
  const TFontInfo* font = pm.GetFontInfo(0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->iSize, 14);
  EXPECT_NEAR(font->tm.tmHeight, S(14) + (S(14) + 2) / 5, S(14) / 3 + 2);

  // Pixels: the button where its scaled rectangle is, the window colour
  // just left of it, and the art from the file for this scale.
  duilib_test::Repaint(hwnd);
  EXPECT_EQ(ReadPixel(hwnd, play.left + 2, play.bottom - 2), 0x3A7BD5u);
  EXPECT_EQ(ReadPixel(hwnd, play.left - 2, play.bottom - 2), 0x262423u);
  EXPECT_EQ(ReadPixel(hwnd, art.left + S(2) + 1, art.top + S(2) + 1), dpi > 120 ? 0x40C040u : 0xE04040u);
  EXPECT_EQ(ReadPixel(hwnd, art.left + S(26) + 1, art.top + S(10)), 0x262423u);  // the dest ends there

  EXPECT_TRUE(duilib_test::SaveScreenshot(hwnd, L"dpi_layout_" + std::to_wstring(dpi)));
}

}  // namespace
