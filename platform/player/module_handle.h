#pragma once
// The module handle of the library itself (not of the program that loaded it).

#include <windows.h>

namespace player {

HINSTANCE ThisModule() noexcept;

}  // namespace player
