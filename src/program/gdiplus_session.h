#pragma once
// GDI+ for the whole run: its token lives in one process-wide slot guarded by
// a lock, and one image object is kept alive until shutdown.

namespace app {

void StartGdiplus();
// Shuts GDI+ down if it was started; the token is cleared.
void ShutdownGdiplus();
// Destroys the image kept since start-up.
void ReleaseKeptImage();

}  // namespace app
