#pragma once
// The play-mode button's images and tooltip for each play mode.

#include <string>

namespace locallist {

struct PlayModeLook {
  std::wstring normal_image;
  std::wstring hot_image;
  std::wstring pushed_image;
  std::wstring tooltip;
};

// False (and the look untouched) for a value that is none of the six modes.
bool PlayModeLookFor(int mode, PlayModeLook& look);

}  // namespace locallist
