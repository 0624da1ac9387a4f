// A process that never started GDI+ must not crash when it asks for
// images. Windows refuses GDI+ calls before start-up (the toolkit then logs
// an error and draws nothing); Wine's GDI+ works without start-up, so here
// the two outcomes are checked for consistency. Kept in its own program
// because the other toolkit tests start GDI+ for the whole process.

#include <gtest/gtest.h>

#include "support/test_window.h"
#include "duilib/duilib.h"

using namespace DuiLib;

namespace {

TEST(NoGdiplus, ImagesEitherLoadOrAreRefusedWithALoggedError) {
  duilib_test::ScratchSkin skin;
  // A valid 1 x 1 BMP written by hand, so no GDI+ is needed to make it.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                               0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,   0,   0,  0, 0, 0, 0, 0, 255, 0};
  const std::wstring path = skin.Dir() + L"one.bmp";
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(f, bmp, sizeof(bmp), &written, nullptr);
  ::CloseHandle(f);

  duilib_test::LogCatcher log;
  const auto image = CRenderEngine::LoadImage(L"one.bmp");
  CPaintManagerUI pm;
  HDC dc = ::CreateCompatibleDC(nullptr);
  const bool drawn = CRenderEngine::DrawImageString(dc, &pm, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, L"one.bmp");
  ::DeleteDC(dc);
  if (image) {
    EXPECT_EQ(image->nX, 1);
    EXPECT_EQ(image->nY, 1);
    EXPECT_TRUE(drawn);
    EXPECT_NE(pm.GetImageEx(L"one.bmp"), nullptr);
  } else {
    EXPECT_TRUE(log.Contains(L"GDI+"));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(pm.GetImageEx(L"one.bmp"), nullptr);
  }
}

}  // namespace
