#pragma once
// The picture's shape as an MP4/MOV file records it: the video track's
// rotation (its header's matrix) and its sample aspect ratio (the sample
// entry's 'pasp'). Wine's media stack reports neither. Reads only the few
// small boxes on the way (a handful of reads whatever the file's size).

#include <windows.h>

#include <string>

namespace player {

struct ContainerShape {
  int rotation = 0;             // clockwise degrees to show it upright
  SIZE pixel_aspect{0, 0};      // 0 x 0 when not recorded
  // An FLV file whose header announces video: Wine's media stack plays only
  // its sound, which must not pass for playing the video.
  bool flv_with_video = false;
};

// Nothing known (not MP4/MOV, unreadable, no video track): all zero.
ContainerShape ReadContainerShape(const std::wstring& path) noexcept;

}  // namespace player
