#pragma once
// Decides what kind of launch this is: three switches do one job and end the
// process; two carry a link for the start-up and the hand-over.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/launch_request.h"

namespace app {

// The jobs the one-job launches run; tests replace them.
struct LaunchActions {
  std::function<bool(std::wstring_view link)> matches_link_grammar;
  // Returns the process's exit code: 0 done, kExitInstallIncomplete when
  // the link scheme could not be registered (the installer reports it).
  std::function<int(const std::wstring& program_path)> install_complete;
  // Runs the engine library's auxiliary object in a mode until its loop ends.
  std::function<void(HINSTANCE instance, int mode)> run_auxiliary;
};

inline constexpr int kExitInstallIncomplete = 1;

LaunchActions DefaultLaunchActions();

// True when the launch was handled here and the process must end with
// `exit_code`; otherwise `request` says what to start.
bool ParseCommandLine(HINSTANCE instance, LaunchRequest* request, int* exit_code = nullptr);
bool ParseArguments(const std::vector<std::wstring>& args, HINSTANCE instance,
                    const LaunchActions& actions, LaunchRequest* request, int* exit_code = nullptr);

}  // namespace app
