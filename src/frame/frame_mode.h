#pragma once
// The main window's display modes.

enum FrameMode : int {
  FrameMinimized = 0,
  FrameNormal = 1,
  FrameRestored = 2,
  FrameMaximized = 3,
  FrameVideoSize = 4,
  FrameVideoSizeOneAndHalf = 5,
  FrameFullScreen = 6,
};
