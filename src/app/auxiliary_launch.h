#pragma once
// The one-job launches that show the engine library's own windows.

#include <windows.h>

namespace app {

// Mode 1 heartbeat, 2 mini window. Returns when the auxiliary object's window
// loop has ended, or at once when there is no engine library or it refuses.
void RunAuxiliaryMode(HINSTANCE instance, int mode);

}  // namespace app
