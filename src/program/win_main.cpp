#include <windows.h>

#include "app/app_run.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return app::AppRun(instance); }
