// What a window shows: colours and images at the right place with alpha,
// repaints limited to what changed, and Chinese text drawn as glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::MouseMove;
using duilib_test::ReadPixel;
using duilib_test::Repaint;
using duilib_test::ScratchSkin;
using duilib_test::TestWindow;

namespace {

int Channel(DWORD rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

TEST(Paint, LayoutColoursLandWhereTheControlsAre) {
  TestWindow window(
      L"<Window><VerticalLayout bkcolor='#FFFFFFFF'>"
      L"<HorizontalLayout height='40'><Control width='100' bkcolor='#FF0000FF'/>"
      L"<Control bkcolor='#FF00FF00' padding='10,5,10,5'/></HorizontalLayout>"
      L"<Control bkcolor='#80FF0000'/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(10, 10, 300, 200));
  HWND hwnd = window.GetHWND();
  EXPECT_EQ(ReadPixel(hwnd, 50, 20), 0x0000FFu);
  EXPECT_EQ(ReadPixel(hwnd, 99, 39), 0x0000FFu);
  EXPECT_EQ(ReadPixel(hwnd, 105, 20), 0xFFFFFFu);  // inside the second child's padding
  EXPECT_EQ(ReadPixel(hwnd, 120, 20), 0x00FF00u);
  // Half-transparent red over white.
  const DWORD blended = ReadPixel(hwnd, 150, 120);
  EXPECT_EQ(Channel(blended, 16), 0xFF);
  EXPECT_NEAR(Channel(blended, 8), 0x7F, 2);
  EXPECT_NEAR(Channel(blended, 0), 0x7F, 2);
}

TEST(Paint, TranslucentFillsOfDifferentColoursEachBlendTheirOwn) {
  // Drawing objects are kept between fills; each fill must still use its
  // own colour and alpha.
  TestWindow window(
      L"<Window><HorizontalLayout bkcolor='#FF000000'>"
      L"<Control width='50' bkcolor='#80FF0000'/><Control width='50' bkcolor='#4000FF00'/>"
      L"<Control width='50' bkcolor='#80FF0000'/><Control width='50' bkcolor='#C00000FF'/>"
      L"</HorizontalLayout></Window>");
  ASSERT_TRUE(window.Open(10, 10, 200, 40));
  HWND hwnd = window.GetHWND();
  const struct {
    int x;
    int r, g, b;
  } expected[] = {{25, 0x80, 0, 0}, {75, 0, 0x40, 0}, {125, 0x80, 0, 0}, {175, 0, 0, 0xC0}};
  for (const auto& e : expected) {
    const DWORD px = ReadPixel(hwnd, e.x, 20);
    EXPECT_NEAR(Channel(px, 16), e.r, 2) << e.x;
    EXPECT_NEAR(Channel(px, 8), e.g, 2) << e.x;
    EXPECT_NEAR(Channel(px, 0), e.b, 2) << e.x;
  }
}

class ImagePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    // 4 x 4: left half opaque red, right half half-transparent green.
    std::vector<DWORD> px(16);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) px[static_cast<size_t>(y * 4 + x)] = x < 2 ? 0xFFFF0000 : 0x8000FF00;
    skin.WritePng(L"two.png", 4, 4, px);
  }
  ScratchSkin skin;
};

TEST_F(ImagePaint, DestSourceAndAlphaAreHonoured) {
  TestWindow window(
      L"<Window><VerticalLayout bkcolor='#FF0000FF'>"
      L"<Control height='40' bkimage=\"file='two.png' dest='10,10,14,14'\"/>"
      L"<Control height='40' bkimage=\"file='two.png' source='0,0,2,4'\"/>"
      L"<Control height='40' bkimage=\"file='missing.png'\"/>"
      L"</VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(10, 10, 100, 120));
  HWND hwnd = window.GetHWND();
  // First control: the image at (10,10)-(14,14), blue around it.
  EXPECT_EQ(ReadPixel(hwnd, 9, 10), 0x0000FFu);
  EXPECT_EQ(ReadPixel(hwnd, 10, 10), 0xFF0000u);
  EXPECT_EQ(ReadPixel(hwnd, 11, 13), 0xFF0000u);
  const DWORD mixed = ReadPixel(hwnd, 13, 12);  // 50% green over blue
  EXPECT_EQ(Channel(mixed, 16), 0);
  EXPECT_NEAR(Channel(mixed, 8), 0x80, 3);
  EXPECT_NEAR(Channel(mixed, 0), 0x7F, 3);
  EXPECT_EQ(ReadPixel(hwnd, 14, 10), 0x0000FFu);
  EXPECT_EQ(ReadPixel(hwnd, 10, 14), 0x0000FFu);
  // Second control: only the red half, stretched over all of it.
  EXPECT_EQ(ReadPixel(hwnd, 2, 42), 0xFF0000u);
  EXPECT_EQ(ReadPixel(hwnd, 95, 78), 0xFF0000u);
  // A missing image draws nothing and the window still paints.
  EXPECT_EQ(ReadPixel(hwnd, 50, 100), 0x0000FFu);
}

TEST(ButtonImages, EachStateDrawsItsOwnImage) {
  ScratchSkin skin;
  const struct {
    const wchar_t* file;
    DWORD argb;
  } images[] = {{L"normal.png", 0xFF101010}, {L"hot.png", 0xFF202020}, {L"pushed.png", 0xFF303030},
                {L"focused.png", 0xFF404040}, {L"disabled.png", 0xFF505050}};
  for (const auto& image : images) skin.WritePng(image.file, 2, 2, std::vector<DWORD>(4, image.argb));
  TestWindow window(
      L"<Window><HorizontalLayout bkcolor='#FFFFFFFF'>"
      L"<Button name='b' width='50' normalimage='normal.png' hotimage='hot.png' pushedimage='pushed.png' "
      L"focusedimage='focused.png' disabledimage='disabled.png'/><Button name='other'/>"
      L"</HorizontalLayout></Window>");
  namespace real_input = duilib_test::real_input;
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 100, 40));
  HWND hwnd = window.GetHWND();
  auto pixel = [&] {
    Repaint(hwnd);
    return ReadPixel(hwnd, 25, 20);
  };
  EXPECT_EQ(pixel(), 0x101010u);
  real_input::MoveTo(hwnd, 25, 20);
  EXPECT_EQ(pixel(), 0x202020u);
  real_input::Press(hwnd, 25, 20);
  EXPECT_EQ(pixel(), 0x303030u);
  POINT away{75, 20};
  ::ClientToScreen(hwnd, &away);
  real_input::SendRelease(away);  // released off the button: the focus of the press stays
  duilib_test::PumpFor(50);
  EXPECT_EQ(pixel(), 0x404040u);
  window.Find(L"b")->SetEnabled(false);
  EXPECT_EQ(pixel(), 0x505050u);
}

TEST_F(ImagePaint, ImagesAreCachedPerManager) {
  CPaintManagerUI pm;
  const TImageInfo* first = pm.GetImageEx(L"two.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nX, 4);
  EXPECT_TRUE(first->bAlpha);
  EXPECT_EQ(pm.GetImageEx(L"two.png"), first);
  CPaintManagerUI child;
  child.UseParentResource(&pm);
  EXPECT_EQ(child.GetImageEx(L"two.png"), first);
}

TEST_F(ImagePaint, LoadImageReportsMissingAndBrokenFiles) {
  skin.Write(L"junk.png", L"this is not an image");
  duilib_test::LogCatcher log;
  EXPECT_EQ(CRenderEngine::LoadImage(L"nothing_here.png"), nullptr);
  EXPECT_EQ(CRenderEngine::LoadImage(L"junk.png"), nullptr);
  EXPECT_TRUE(log.Contains(L"junk.png"));
  auto ok = CRenderEngine::LoadImage(L"two.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->nY, 4);
}

TEST(Paint, HoverRepaintsOnlyTheControlsThatChanged) {
  TestWindow window(
      L"<Window><VerticalLayout bkcolor='#FFFFFFFF'>"
      L"<HorizontalLayout height='40'>"
      L"<Button name='a' width='100' hotbkcolor='#FFFF0000'/>"
      L"<Button name='b' width='100' hotbkcolor='#FFFF0000'/></HorizontalLayout>"
      L"<Label text='body'/></VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(10, 10, 300, 200));
  HWND hwnd = window.GetHWND();
  CPaintManagerUI& pm = window.Manager();
  EXPECT_TRUE(RectEquals(pm.GetLastPaintRect(), RECT{0, 0, 300, 200}));

  MouseMove(hwnd, 50, 20);
  ::UpdateWindow(hwnd);
  EXPECT_TRUE(RectEquals(pm.GetLastPaintRect(), RECT{0, 0, 100, 40}));
  EXPECT_EQ(ReadPixel(hwnd, 50, 20), 0xFF0000u);

  MouseMove(hwnd, 150, 20);
  ::UpdateWindow(hwnd);
  EXPECT_TRUE(RectEquals(pm.GetLastPaintRect(), RECT{0, 0, 200, 40}));
  EXPECT_EQ(ReadPixel(hwnd, 50, 20), 0xFFFFFFu);
  EXPECT_EQ(ReadPixel(hwnd, 150, 20), 0xFF0000u);
}

// Black text on white in a 60 x 30 label, in the skin's font (font 0) or
// the window's default font (-1); returns the pixels of the label.
std::vector<DWORD> RenderGlyphs(const std::wstring& text, int font) {
  TestWindow window(L"<Window><Font id='0' face='Microsoft YaHei' size='22'/>"
                    L"<Label name='t' bkcolor='#FFFFFFFF' textcolor='#FF000000' font='" +
                    std::to_wstring(font) + L"' text='" + text + L"'/></Window>");
  if (!window.Open(10, 10, 60, 30)) return {};
  std::vector<DWORD> px;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) px.push_back(ReadPixel(window.GetHWND(), x, y));
  return px;
}

int DarkPixels(const std::vector<DWORD>& px) {
  return static_cast<int>(std::count_if(px.begin(), px.end(), [](DWORD p) { return (p & 0xFF) < 0x80; }));
}

class ChineseText : public ::testing::TestWithParam<int> {};

TEST_P(ChineseText, IsDrawnAsDistinctGlyphsNotBoxes) {
  const auto ou = RenderGlyphs(L"欧", GetParam());
  const auto wa = RenderGlyphs(L"瓦", GetParam());
  const auto missing = RenderGlyphs(L"\xE000", GetParam());  // a private-use character has no glyph
  ASSERT_FALSE(ou.empty());
  EXPECT_GT(DarkPixels(ou), 20);
  EXPECT_GT(DarkPixels(wa), 20);
  EXPECT_NE(ou, wa);
  EXPECT_NE(ou, missing);
  EXPECT_NE(wa, missing);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ChineseText, ::testing::Values(0, -1),
                         [](const auto& info) { return info.param == 0 ? std::string("SkinFont") : std::string("DefaultFont"); });

}  // namespace

namespace {

// Images of distinct pixels: nine-grid corners, fading and tiling.
class ImageGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    // 3 x 3: corners red, edges green, middle blue.
    const DWORD R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
    skin.WritePng(L"grid.png", 3, 3, {R, G, R, G, B, G, R, G, R});
    // 2 x 1: red then green.
    skin.WritePng(L"pair.png", 2, 1, {R, G});
  }
  DWORD Draw(const std::wstring& image, int x, int y) {
    TestWindow window(L"<Window><VerticalLayout bkcolor='#FFFFFFFF'><Control height='30' width='30' bkimage=\"" +
                      image + L"\"/></VerticalLayout></Window>");
    if (!window.Open(10, 10, 60, 60)) return 0xDEADBEEF;
    return ReadPixel(window.GetHWND(), x, y);
  }
  ScratchSkin skin;
};

TEST_F(ImageGeometry, CornersStayAndTheMiddleStretches) {
  const std::wstring grid = L"file='grid.png' corner='1,1,1,1'";
  EXPECT_EQ(Draw(grid, 0, 0), 0xFF0000u);
  EXPECT_EQ(Draw(grid, 29, 29), 0xFF0000u);
  EXPECT_EQ(Draw(grid, 15, 0), 0x00FF00u);   // top edge stretched along
  EXPECT_EQ(Draw(grid, 0, 15), 0x00FF00u);   // left edge
  EXPECT_EQ(Draw(grid, 15, 15), 0x0000FFu);  // middle
  EXPECT_EQ(Draw(grid + L" hole='true'", 15, 15), 0xFFFFFFu);
  // Without corners the whole image stretches: the middle pixel is blue.
  EXPECT_EQ(Draw(L"file='grid.png'", 15, 15), 0x0000FFu);
}

TEST_F(ImageGeometry, FadeBlendsTheWholeImage) {
  const DWORD faded = Draw(L"file='grid.png' source='1,1,2,2' fade='128'", 15, 15);  // blue at half over white
  EXPECT_NEAR(Channel(faded, 16), 0x7F, 3);
  EXPECT_NEAR(Channel(faded, 8), 0x7F, 3);
  EXPECT_EQ(Channel(faded, 0), 0xFF);
}

TEST_F(ImageGeometry, TilingRepeatsInsteadOfStretching) {
  const std::wstring tiled = L"file='pair.png' xtiled='true'";
  EXPECT_EQ(Draw(tiled, 0, 10), 0xFF0000u);
  EXPECT_EQ(Draw(tiled, 1, 10), 0x00FF00u);
  EXPECT_EQ(Draw(tiled, 28, 10), 0xFF0000u);
  EXPECT_EQ(Draw(tiled, 29, 10), 0x00FF00u);
  // Stretched, the left half is red.
  EXPECT_EQ(Draw(L"file='pair.png'", 10, 10), 0xFF0000u);
}

}  // namespace
