#pragma once

#include <windows.h>

namespace app {

// The whole life of the process; always returns 0.
int AppRun(HINSTANCE instance);

}  // namespace app
