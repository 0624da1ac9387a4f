#include "app/command_line_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::LaunchRequest;

// Records which one-job action ran; the grammar accepts texts starting "ok".
struct Fakes {
  std::vector<std::wstring> calls;
  int install_result = 0;
  app::LaunchActions actions() {
    app::LaunchActions a;
    a.matches_link_grammar = [](std::wstring_view link) { return link.substr(0, 2) == L"ok"; };
    a.install_complete = [this](const std::wstring& path) {
      calls.push_back(L"install " + path);
      return install_result;
    };
    a.run_auxiliary = [this](HINSTANCE, int mode) { calls.push_back(L"aux " + std::to_wstring(mode)); };
    return a;
  }
};

struct Case {
  std::vector<std::wstring> args;
  bool handled;
  int kind;
  std::wstring link;
  std::wstring call;  // the one-job action expected, or empty
};

TEST(CommandLineParserTest, ShapesOfALaunch) {
  const std::wstring exe = L"C:\\OrvaPlay\\OrvaPlay.exe";
  const Case cases[] = {
      {{exe}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"--ProtocolPlay", L"ok-link"}, false, app::LAUNCH_PROTOCOL_PLAY, L"ok-link", L""},
      {{exe, L"--protocolplay", L"ok-link"}, false, app::LAUNCH_PROTOCOL_PLAY, L"ok-link", L""},
      {{exe, L"--WebPlugPlay", L"ok-link"}, false, app::LAUNCH_WEB_PLUG_PLAY, L"ok-link", L""},
      {{exe, L"--WEBPLUGPLAY", L"ok-link"}, false, app::LAUNCH_WEB_PLUG_PLAY, L"ok-link", L""},
      {{exe, L"--WebPlugPlay", L"bad-link"}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"--ProtocolPlay", L"ok-link", L"extra"}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"--ProtocolPlay"}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"--Other", L"ok-link"}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"--installcomplete"}, true, app::LAUNCH_NORMAL, L"", L"install"},
      {{exe, L"--HeartBeat"}, true, app::LAUNCH_NORMAL, L"", L"aux 1"},
      {{exe, L"--showmini"}, true, app::LAUNCH_NORMAL, L"", L"aux 2"},
      {{exe, L"--ShowMini", L"x"}, false, app::LAUNCH_NORMAL, L"", L""},
      {{exe, L"something.mp4"}, false, app::LAUNCH_NORMAL, L"", L""},
  };
  for (const Case& c : cases) {
    Fakes fakes;
    LaunchRequest request;
    request.kind = 99;
    const bool handled = app::ParseArguments(c.args, nullptr, fakes.actions(), &request);
    const std::wstring label = c.args.size() > 1 ? c.args[1] : L"(none)";
    EXPECT_EQ(handled, c.handled) << label;
    EXPECT_EQ(request.kind, c.kind) << label;
    EXPECT_EQ(request.link, c.link) << label;
    if (c.call.empty()) {
      EXPECT_TRUE(fakes.calls.empty()) << label;
    } else {
      ASSERT_EQ(fakes.calls.size(), 1u) << label;
      EXPECT_EQ(fakes.calls[0].substr(0, c.call.size()), c.call) << label;
    }
  }
}

TEST(CommandLineParserTest, InstallCompletionGetsTheProgramsOwnPath) {
  Fakes fakes;
  LaunchRequest request;
  app::ParseArguments({L"x", L"--InstallComplete"}, nullptr, fakes.actions(), &request);
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  ASSERT_EQ(fakes.calls.size(), 1u);
  EXPECT_EQ(fakes.calls[0], std::wstring(L"install ") + own);
}

// The installer stops with a message on a non-zero code: a scheme that could
// not be registered must not end as success.
TEST(CommandLineParserTest, InstallCompletionEndsWithTheCodeOfItsJob) {
  for (const int result : {0, app::kExitInstallIncomplete}) {
    Fakes fakes;
    fakes.install_result = result;
    LaunchRequest request;
    int exit_code = -1;
    EXPECT_TRUE(app::ParseArguments({L"x", L"--InstallComplete"}, nullptr, fakes.actions(), &request, &exit_code));
    EXPECT_EQ(exit_code, result);
  }
}

TEST(CommandLineParserTest, RealGrammarDecidesTheProtocolLaunch) {
  LaunchRequest request;
  const auto actions = app::DefaultLaunchActions();
  // Group 1 digits, record and check text, name: the command line checks the
  // grammar only, so a wrong check text still counts.
  const std::wstring grammatical = L"ORVAHD://123456789012/ABC/DEF/clip.mp4";
  app::ParseArguments({L"x", L"--ProtocolPlay", grammatical}, nullptr, actions, &request);
  EXPECT_EQ(request.kind, app::LAUNCH_PROTOCOL_PLAY);
  EXPECT_EQ(request.link, grammatical);
  app::ParseArguments({L"x", L"--ProtocolPlay", L"http://example.com/a.mp4"}, nullptr, actions, &request);
  EXPECT_EQ(request.kind, app::LAUNCH_NORMAL);
}

}  // namespace
