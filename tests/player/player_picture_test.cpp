// The picture as the user sees it, read back from the video window: its
// shape (sample aspect ratio, rotation), the first frame, a paused frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/strings.h"
#include "player_test_support.h"

namespace player_test {
namespace {

using player::kStatePaused;
using player::kStateStarted;

constexpr DWORD kStartWaitMs = 15000;
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 180;

// The client area's pixels, top-down, 0x00RRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;

  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x] & 0x00FFFFFF; }
  static int Brightness(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }
  // The smallest rectangle holding every pixel brighter than the bars.
  RECT Picture() const {
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (Brightness(At(x, y)) <= 24) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    return box.right > box.left ? box : RECT{0, 0, 0, 0};
  }
  double MeanOf(const RECT& r) const {
    double sum = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) sum += Brightness(At(x, y));
    }
    return sum / ((r.right - r.left) * (r.bottom - r.top));
  }
};

Pixels ReadClient(HWND window) {
  Pixels pixels;
  RECT client{};
  GetClientRect(window, &client);
  pixels.width = client.right;
  pixels.height = client.bottom;
  if (pixels.width <= 0 || pixels.height <= 0) return pixels;
  pixels.data.assign(static_cast<size_t>(pixels.width) * pixels.height, 0);
  HDC window_dc = GetDC(window);
  HDC memory_dc = CreateCompatibleDC(window_dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory_dc, bitmap);
    BitBlt(memory_dc, 0, 0, pixels.width, pixels.height, window_dc, 0, 0, SRCCOPY);
    GdiFlush();
    std::memcpy(pixels.data.data(), bits, pixels.data.size() * sizeof(uint32_t));
    SelectObject(memory_dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory_dc);
  ReleaseDC(window, window_dc);
  return pixels;
}

class PictureTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenEngine());
    ASSERT_EQ(engine_->Attach(host_.hwnd(), nullptr), 1);
    engine_->SetVideoRect(0, 0, kWindowWidth, kWindowHeight);
    // Read each report as the shell does, so none is held back.
    observer_.on_report = [this](const player::IPlayerVideo*) {
      player::IPlayerVideo* current = nullptr;
      engine_->GetCurrentVideo(&current);
      if (current) current->Release();
    };
  }
  void TearDown() override { CloseEngine(); }

  // Waits until the window shows a picture (more than a few bright pixels).
  bool WaitForPicture(DWORD timeout_ms) {
    return PumpUntil([&] { return ReadClient(engine_->GetVideoWindow()).Picture().right > 0; }, timeout_ms);
  }

  HostWindow host_{kWindowWidth, kWindowHeight};
};

struct ShapeCase {
  const wchar_t* file;
  SIZE video;     // what GetVideoSize reports
  RECT picture;   // where it is shown in a 320 x 180 window
  int dark_corner;  // where testsrc2's dark top-left corner ends up: 0 TL, 1 TR, 2 BR, 3 BL
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << base::WideToUtf8(shape.file); }

class PictureShapeTest : public PictureTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PictureShapeTest, ShowsThePictureInItsOwnShape) {
  const ShapeCase& shape = GetParam();
  engine_->Play(LocalRecord(MediaPath(shape.file)));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  int32_t size[2] = {0, 0};
  engine_->GetVideoSize(size);
  EXPECT_EQ(size[0], shape.video.cx);
  EXPECT_EQ(size[1], shape.video.cy);

  ASSERT_TRUE(WaitForPicture(3000));
  ASSERT_TRUE(engine_->Pause());  // a still picture to measure
  PumpFor(300);
  const Pixels pixels = ReadClient(engine_->GetVideoWindow());
  const RECT seen = pixels.Picture();
  // A pixel or two of slack: the picture's own edges may be dark.
  EXPECT_NEAR(seen.left, shape.picture.left, 3);
  EXPECT_NEAR(seen.top, shape.picture.top, 3);
  EXPECT_NEAR(seen.right, shape.picture.right, 3);
  EXPECT_NEAR(seen.bottom, shape.picture.bottom, 3);

  // Which way up: the corner that holds the source's dark top-left.
  const RECT& p = shape.picture;
  const LONG w = (p.right - p.left) / 6, h = (p.bottom - p.top) / 10;
  const RECT corners[4] = {{p.left, p.top, p.left + w, p.top + h},
                           {p.right - w, p.top, p.right, p.top + h},
                           {p.right - w, p.bottom - h, p.right, p.bottom},
                           {p.left, p.bottom - h, p.left + w, p.bottom}};
  int darkest = 0;
  for (int i = 1; i < 4; ++i) {
    if (pixels.MeanOf(corners[i]) < pixels.MeanOf(corners[darkest])) darkest = i;
  }
  EXPECT_EQ(darkest, shape.dark_corner);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureShapeTest,
    ::testing::Values(ShapeCase{L"clip_h264_aac.mp4", {160, 90}, {0, 0, 320, 180}, 0},
                      // 180 x 144 with 64:45 samples is 256 x 144 on screen, not 5:4.
                      ShapeCase{L"shape_sar64x45.mp4", {256, 144}, {0, 0, 320, 180}, 0},
                      ShapeCase{L"shape_rotate90.mp4", {90, 160}, {109, 0, 210, 180}, 1},
                      ShapeCase{L"shape_rotate180.mp4", {160, 90}, {0, 0, 320, 180}, 2},
                      ShapeCase{L"shape_rotate270.mp4", {90, 160}, {109, 0, 210, 180}, 3}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
      std::string name;
      for (const wchar_t* c = info.param.file; *c; ++c) name += std::isalnum(*c) ? char(*c) : '_';
      return name;
    });

// The number a frames_*.mp4 frame carries along its top (12 bits, lowest
// first, white for a set bit), read from the window.
int FrameNumberOf(const Pixels& pixels) {
  const int strip_y = pixels.height / 18;  // the middle of the strip (10 of 90 rows)
  int number = 0;
  for (int bit = 0; bit < 12; ++bit) {
    const int x = (2 * bit + 1) * pixels.width / 24;
    if (Pixels::Brightness(pixels.At(x, strip_y)) > 128) number |= 1 << bit;
  }
  return number;
}

TEST_F(PictureTest, TheFirstPictureIsTheFirstFrame) {
  engine_->Play(LocalRecord(MediaPath(L"frames_h264_aac.mp4")));
  Pixels first;
  ASSERT_TRUE(PumpUntil(
      [&] {
        first = ReadClient(engine_->GetVideoWindow());
        // Below the strip: frame 0's strip is all black.
        return first.MeanOf(RECT{0, first.height / 4, first.width, first.height}) > 30;
      },
      kStartWaitMs));
  EXPECT_EQ(FrameNumberOf(first), 0);
  // And the counter is read right: later pictures carry later numbers.
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  PumpFor(700);
  EXPECT_GT(FrameNumberOf(ReadClient(engine_->GetVideoWindow())), 3);
}

TEST_F(PictureTest, APausedPictureStays) {
  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  ASSERT_TRUE(WaitForPicture(3000));
  PumpFor(500);
  ASSERT_TRUE(engine_->Pause());
  ASSERT_TRUE(observer_.WaitFor(kStatePaused, 2000));
  PumpFor(300);
  const Capture before = CaptureClient(engine_->GetVideoWindow(), RECT{0, 0, kWindowWidth, kWindowHeight});
  // Covered and uncovered again: the window repaints the same picture.
  InvalidateRect(engine_->GetVideoWindow(), nullptr, TRUE);
  PumpFor(1000);
  const Capture after = CaptureClient(engine_->GetVideoWindow(), RECT{0, 0, kWindowWidth, kWindowHeight});
  ASSERT_TRUE(before.ok && after.ok);
  EXPECT_GT(before.non_black, kWindowWidth * kWindowHeight / 2);
  EXPECT_EQ(after.checksum, before.checksum);
}

}  // namespace
}  // namespace player_test
