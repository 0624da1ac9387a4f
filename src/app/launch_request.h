#pragma once
// What the command line asks of this launch, when it is not a one-job launch.

#include <string>

namespace app {

enum LaunchKind : int {
  LAUNCH_NORMAL = 0,
  LAUNCH_PROTOCOL_PLAY = 1,
  LAUNCH_WEB_PLUG_PLAY = 2,
};

struct LaunchRequest {
  int kind = LAUNCH_NORMAL;
  std::wstring link;  // exactly as given; empty for LAUNCH_NORMAL
};

}  // namespace app
