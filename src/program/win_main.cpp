#include <windows.h>

#include "program/app_run.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return app::AppRun(instance); }
