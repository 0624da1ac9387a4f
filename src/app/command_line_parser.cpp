#include "app/command_line_parser.h"

#include <shellapi.h>

#include <memory>

#include "app/auxiliary_launch.h"
#include "app/link_parser.h"
#include "app/app_constants.h"
#include "app/system_registration.h"

namespace app {
namespace {

bool EqualsIgnoringCase(const std::wstring& a, const wchar_t* b) {
  return ::CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The one-job switches compare with the user's locale, as they always have.
bool EqualsByLocale(const std::wstring& a, const wchar_t* b) {
  return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b, -1) == CSTR_EQUAL;
}

struct LocalFreeDeleter {
  void operator()(wchar_t** p) const noexcept { ::LocalFree(p); }
};

// The installer runs this elevated, once everything is in place. The
// program folder keeps the access list it inherited: no grant, since a file
// an ordinary user could drop there would run in the next administrator's
// start of the program.
int CompleteInstall(const std::wstring&) {
  return RegisterUrlProtocolForMachine(kUrlProtocolDescription) ? 0 : kExitInstallIncomplete;
}

}  // namespace

LaunchActions DefaultLaunchActions() {
  LaunchActions actions;
  actions.matches_link_grammar = [](std::wstring_view link) { return MatchesLinkGrammar(link); };
  actions.install_complete = &CompleteInstall;
  actions.run_auxiliary = &RunAuxiliaryMode;
  return actions;
}

bool ParseArguments(const std::vector<std::wstring>& args, HINSTANCE instance,
                    const LaunchActions& actions, LaunchRequest* request, int* exit_code) {
  *request = LaunchRequest{};
  if (exit_code) *exit_code = 0;
  if (args.size() == 3) {
    int kind = LAUNCH_NORMAL;
    if (EqualsIgnoringCase(args[1], L"--ProtocolPlay")) {
      kind = LAUNCH_PROTOCOL_PLAY;
    } else if (EqualsIgnoringCase(args[1], L"--WebPlugPlay")) {
      kind = LAUNCH_WEB_PLUG_PLAY;
    }
    if (kind != LAUNCH_NORMAL && actions.matches_link_grammar &&
        actions.matches_link_grammar(args[2])) {
      request->kind = kind;
      request->link = args[2];
    }
    return false;
  }
  if (args.size() == 2) {
    if (EqualsByLocale(args[1], L"--InstallComplete")) {
      wchar_t path[MAX_PATH] = {};
      ::GetModuleFileNameW(nullptr, path, MAX_PATH);
      const int code = actions.install_complete ? actions.install_complete(path) : 0;
      if (exit_code) *exit_code = code;
      return true;
    }
    int mode = 0;
    if (EqualsByLocale(args[1], L"--HeartBeat")) mode = 1;
    if (EqualsByLocale(args[1], L"--ShowMini")) mode = 2;
    if (mode != 0) {
      if (actions.run_auxiliary) actions.run_auxiliary(instance, mode);
      return true;
    }
  }
  return false;
}

bool ParseCommandLine(HINSTANCE instance, LaunchRequest* request, int* exit_code) {
  *request = LaunchRequest{};
  if (exit_code) *exit_code = 0;
  int count = 0;
  std::vector<std::wstring> args;
  {
    // Freed before any one-job launch runs its loop.
    std::unique_ptr<wchar_t*, LocalFreeDeleter> argv(::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!argv) return false;
    for (int i = 0; i < count; ++i) args.emplace_back(argv.get()[i]);
  }
  return ParseArguments(args, instance, DefaultLaunchActions(), request, exit_code);
}

}  // namespace app
