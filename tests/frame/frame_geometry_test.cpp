#include "frame/frame_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/frame_mode.h"

namespace {

using frame_geometry::VideoFitAction;

constexpr RECT kFullHd{0, 0, 1920, 1080};
// A monitor to the right of the primary one, taller and offset downwards.
constexpr RECT kRightMonitor{1920, -200, 1920 + 2560, -200 + 1440};

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
         "x" + std::to_string(r.bottom - r.top) + ")";
}

TEST(DefaultWindowRect, CentresOnTheMonitorItIsOnOrFallsBackOnSmallMonitors) {
  struct Case {
    const char* what;
    RECT monitor;
    UINT dpi;
    RECT expected;
  };
  const Case cases[] = {
      {"full HD", kFullHd, 96, {480, 270, 1440, 810}},
      {"exactly the default size", {0, 0, 960, 540}, 96, {0, 0, 960, 540}},
      {"odd leftover rounds toward zero", {0, 0, 1281, 1025}, 96, {160, 242, 1120, 782}},
      {"a second monitor keeps its own origin", kRightMonitor, 96,
       {1920 + 800, -200 + 450, 1920 + 800 + 960, -200 + 450 + 540}},
      {"smaller than 960x540", {0, 0, 800, 480}, 96, {0, 0, 800, 600}},
      {"only too narrow", {0, 0, 959, 1080}, 96, {0, 0, 800, 600}},
      {"small second monitor starts at its own top-left", {-800, 0, 0, 480}, 96, {-800, 0, 0, 600}},
      {"150 percent scales the size", kFullHd, 144, {240, 135, 1680, 945}},
      {"150 percent on a monitor the scaled window does not fit", {0, 0, 1280, 720}, 144, {0, 0, 1200, 900}},
  };
  for (const Case& c : cases) {
    const RECT got = frame_geometry::DefaultWindowRect(c.monitor, c.dpi);
    EXPECT_TRUE(EqualRect(&got, &c.expected)) << c.what << ": got " << Describe(got) << ", want " << Describe(c.expected);
  }
}

TEST(FitWindowToVideo, SizesTheWindowAroundTheVideoOrFallsBack) {
  struct Case {
    const char* what;
    int mode;
    SIZE video;
    bool list_hidden;
    int list_width;
    RECT monitor;
    UINT dpi;
    VideoFitAction action;
    RECT expected;  // checked for kMove and kDefaultWindow
  };
  const Case cases[] = {
      {"640x360 at one and a half, list hidden", FrameVideoSizeOneAndHalf, {640, 360}, true, 320, kFullHd, 96,
       VideoFitAction::kMove, {478, 233, 478 + 964, 233 + 614}},
      {"own size with the list beside it", FrameVideoSize, {640, 480}, false, 320, kFullHd, 96,
       VideoFitAction::kMove, {(1920 - 964) / 2, (1080 - 554) / 2, (1920 - 964) / 2 + 964, (1080 - 554) / 2 + 554}},
      {"hidden list adds no width", FrameVideoSize, {640, 480}, true, 320, kFullHd, 96, VideoFitAction::kMove,
       {638, 263, 638 + 644, 263 + 554}},
      {"one and a half truncates odd sizes", FrameVideoSizeOneAndHalf, {401, 401}, true, 0, kFullHd, 96,
       VideoFitAction::kMove, {(1920 - 605) / 2, (1080 - 675) / 2, (1920 - 605) / 2 + 605, (1080 - 675) / 2 + 675}},
      {"204x474 is too small: the default window", FrameVideoSize, {200, 400}, true, 0, kFullHd, 96,
       VideoFitAction::kDefaultWindow, {480, 270, 1440, 810}},
      {"no video (0x0) is the default window", FrameVideoSize, {0, 0}, false, 320, kFullHd, 96,
       VideoFitAction::kDefaultWindow, {480, 270, 1440, 810}},
      {"just tall enough", FrameVideoSize, {240, 465}, true, 0, kFullHd, 96, VideoFitAction::kMove,
       {838, 270, 838 + 244, 270 + 539}},
      {"tall enough but one pixel narrower than 244", FrameVideoSize, {239, 600}, true, 0, kFullHd, 96,
       VideoFitAction::kDefaultWindow, {480, 270, 1440, 810}},
      {"the list's width makes a narrow video wide enough", FrameVideoSize, {40, 600}, false, 200, kFullHd, 96,
       VideoFitAction::kMove, {838, 203, 838 + 244, 203 + 674}},
      {"narrower than 244 at 150 percent", FrameVideoSize, {359, 800}, true, 0, kFullHd, 144,
       VideoFitAction::kDefaultWindow, {240, 135, 1680, 945}},
      {"wider than the monitor maximizes", FrameVideoSize, {1917, 500}, true, 0, kFullHd, 96,
       VideoFitAction::kMaximize, {}},
      {"exactly the monitor's width still fits", FrameVideoSize, {1916, 600}, true, 0, kFullHd, 96,
       VideoFitAction::kMove, {0, (1080 - 674) / 2, 1920, (1080 - 674) / 2 + 674}},
      {"the list's width can push it over", FrameVideoSize, {1600, 600}, false, 320, kFullHd, 96,
       VideoFitAction::kMaximize, {}},
      {"taller than the monitor at one and a half maximizes", FrameVideoSizeOneAndHalf, {1280, 720}, true, 0,
       kFullHd, 96, VideoFitAction::kMaximize, {}},
      {"centred on a second monitor, not the primary", FrameVideoSize, {1276, 706}, true, 0, kRightMonitor, 96,
       VideoFitAction::kMove, {1920 + 640, -200 + 330, 1920 + 640 + 1280, -200 + 330 + 780}},
      {"the chrome scales at 150 percent, the video does not", FrameVideoSize, {640, 720}, true, 0, kFullHd, 144,
       VideoFitAction::kMove, {(1920 - 646) / 2, (1080 - 831) / 2, (1920 - 646) / 2 + 646, (1080 - 831) / 2 + 831}},
      {"the lower bounds scale at 150 percent", FrameVideoSize, {640, 690}, true, 0, kFullHd, 144,
       VideoFitAction::kDefaultWindow, {240, 135, 1680, 945}},
      {"another mode takes the video size as it is", FrameNormal, {1000, 600}, true, 0, kFullHd, 96,
       VideoFitAction::kMove, {460, 240, 1460, 840}},
  };
  for (const Case& c : cases) {
    const auto fit =
        frame_geometry::FitWindowToVideo(c.mode, c.video, c.list_hidden, c.list_width, c.monitor, c.dpi);
    EXPECT_EQ(fit.action, c.action) << c.what;
    if (fit.action == c.action && c.action != VideoFitAction::kMaximize) {
      EXPECT_TRUE(EqualRect(&fit.rect, &c.expected))
          << c.what << ": got " << Describe(fit.rect) << ", want " << Describe(c.expected);
    }
  }
}

TEST(PlacementForMonitor, IsTheWorkAreaRelativeToItsMonitor) {
  struct Case {
    const char* what;
    RECT monitor;
    RECT work;
    POINT position;
    SIZE size;
  };
  const Case cases[] = {
      {"primary with a bottom task bar", kFullHd, {0, 0, 1920, 1040}, {0, 0}, {1920, 1040}},
      {"primary with a left task bar", kFullHd, {60, 0, 1920, 1080}, {60, 0}, {1860, 1080}},
      {"second monitor with a top task bar", kRightMonitor, {1920, -160, 4480, 1240}, {0, 40}, {2560, 1400}},
  };
  for (const Case& c : cases) {
    const auto p = frame_geometry::PlacementForMonitor(c.monitor, c.work);
    EXPECT_EQ(p.position.x, c.position.x) << c.what;
    EXPECT_EQ(p.position.y, c.position.y) << c.what;
    EXPECT_EQ(p.size.cx, c.size.cx) << c.what;
    EXPECT_EQ(p.size.cy, c.size.cy) << c.what;
    EXPECT_EQ(p.max_track_width, c.size.cx) << c.what;
  }
}

TEST(HitTest, EdgesResizeTheCaptionDragsAndItsButtonsStayClickable) {
  const RECT client{0, 0, 960, 540};
  const RECT size_box{4, 4, 4, 4};
  const RECT caption{0, 0, 0, 36};
  struct Case {
    const char* what;
    POINT pt;
    bool maximized;
    const wchar_t* class_at;  // null: no control there
    LRESULT expected;
  };
  const Case cases[] = {
      {"top-left corner", {1, 1}, false, L"LabelUI", HTTOPLEFT},
      {"top edge", {400, 3}, false, L"LabelUI", HTTOP},
      {"top-right corner", {959, 0}, false, L"ButtonUI", HTTOPRIGHT},
      {"left edge", {0, 200}, false, L"ContainerUI", HTLEFT},
      {"right edge", {956, 200}, false, L"ContainerUI", HTRIGHT},
      {"bottom-left corner", {2, 539}, false, L"ContainerUI", HTBOTTOMLEFT},
      {"bottom edge", {480, 536}, false, L"ContainerUI", HTBOTTOM},
      {"bottom-right corner", {958, 537}, false, L"ContainerUI", HTBOTTOMRIGHT},
      {"caption label drags", {400, 20}, false, L"LabelUI", HTCAPTION},
      {"caption layout drags", {400, 20}, false, L"HorizontalLayoutUI", HTCAPTION},
      {"caption button clicks", {900, 20}, false, L"ButtonUI", HTCLIENT},
      {"caption option clicks", {900, 20}, false, L"OptionUI", HTCLIENT},
      {"caption text clicks", {900, 20}, false, L"TextUI", HTCLIENT},
      {"nothing under the point", {400, 20}, false, nullptr, HTCLIENT},
      {"below the caption is the client", {400, 36}, false, L"LabelUI", HTCLIENT},
      {"maximized: no resize edges", {0, 0}, true, L"LabelUI", HTCAPTION},
      {"maximized: bottom edge is the client", {480, 539}, true, L"ContainerUI", HTCLIENT},
  };
  for (const Case& c : cases) {
    bool asked = false;
    const LRESULT got = frame_geometry::HitTest(c.pt, client, size_box, caption, c.maximized, [&] {
      asked = true;
      return c.class_at ? std::wstring_view(c.class_at) : std::wstring_view();
    });
    EXPECT_EQ(got, c.expected) << c.what;
    if (c.pt.y >= 36) {
      EXPECT_FALSE(asked) << c.what << ": no control lookup outside the caption";
    }
  }
}

TEST(HitTest, CaptionInsetsLeaveTheEndsOfTheBandToTheClient) {
  const RECT client{0, 0, 960, 540};
  const RECT caption{100, 0, 150, 36};
  const auto label = [] { return std::wstring_view(L"LabelUI"); };
  EXPECT_EQ(frame_geometry::HitTest({99, 20}, client, {}, caption, false, label), HTCLIENT);
  EXPECT_EQ(frame_geometry::HitTest({100, 20}, client, {}, caption, false, label), HTCAPTION);
  EXPECT_EQ(frame_geometry::HitTest({809, 20}, client, {}, caption, false, label), HTCAPTION);
  EXPECT_EQ(frame_geometry::HitTest({810, 20}, client, {}, caption, false, label), HTCLIENT);
}

TEST(ScaleForDpi, RoundsToTheNearestPixel) {
  EXPECT_EQ(frame_geometry::ScaleForDpi(539, 96), 539);
  EXPECT_EQ(frame_geometry::ScaleForDpi(539, 144), 809);  // 808.5
  EXPECT_EQ(frame_geometry::ScaleForDpi(74, 120), 93);    // 92.5
  EXPECT_EQ(frame_geometry::ScaleForDpi(905, 192), 1810);
  EXPECT_EQ(frame_geometry::ScaleForDpi(960, 0), 960) << "an unknown DPI leaves the number as it is";
}

}  // namespace
