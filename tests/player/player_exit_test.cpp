// A process whose engine would not shut down is not held up by it and still
// ends with its own exit code. The child is this test program run again with
// a held-back shutdown injected (the engine keeps playing meanwhile): the
// instance's end abandons that engine after its bounded wait, the library is
// unloaded, and the process ends while the shutdown is still held, or after
// it finished late. The hold is in this library's thread, not inside the
// media stack, so a deadlock within Wine's media engine is not reproduced
// here; the stress test meets those.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/scoped_handle.h"
#include "player_test_support.h"

namespace player_test {
namespace {

constexpr wchar_t kChildFlag[] = L"ORVA_PLAYER_EXIT_CHILD";
constexpr wchar_t kHoldVariable[] = L"ORVA_PLAYER_TEST_SHUTDOWN_HOLD_MS";
constexpr wchar_t kPumpVariable[] = L"ORVA_PLAYER_EXIT_CHILD_PUMP_MS";
constexpr int kChildExitCode = 42;
constexpr int kChildSetupFailed = 3;
constexpr int kChildWaitedTooLong = 4;

bool IsChild() { return GetEnvironmentVariableW(kChildFlag, nullptr, 0) != 0; }

DWORD ChildPumpMs() {
  wchar_t text[16] = {};
  const DWORD length = GetEnvironmentVariableW(kPumpVariable, text, 16);
  return length > 0 && length < 16 ? static_cast<DWORD>(wcstoul(text, nullptr, 10)) : 0;
}

[[noreturn]] void EndChild(int code) {
  std::fflush(stdout);
  std::exit(code);  // the ordinary way out: static destructors, then the DLLs
}

TEST(AbandonedEngineExitChild, PlaysThenEndsWhileItsEngineIsStuck) {
  if (!IsChild()) GTEST_SKIP() << "run by AbandonedEngineExit";
  int code = kChildSetupFailed;
  {
    player::PlayerLibrary library;
    RecordingObserver observer;
    HostWindow host;
    IPlayerInstance* engine = library.LoadBesideProgram() ? library.CreatePlayerInstance(nullptr) : nullptr;
    if (!engine) EndChild(kChildSetupFailed);
    engine->SetStateObserver(&observer);
    engine->Attach(host.hwnd(), nullptr);
    engine->SetVideoRect(0, 0, 320, 180);
    engine->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
    if (!observer.WaitFor(player::kStateStarted, 15000)) EndChild(kChildSetupFailed);
    const ULONGLONG start = GetTickCount64();
    library.DestoryPlayerInstance(engine);  // waits 2 s, then abandons the engine
    const ULONGLONG took = GetTickCount64() - start;
    std::printf("destroying the instance took %llu ms\n", took);
    code = took < 3000 ? kChildExitCode : kChildWaitedTooLong;
  }  // the library is unloaded here, with the engine's shutdown still held
  PumpFor(ChildPumpMs());
  EndChild(code);
}

struct StuckCase {
  const char* name;
  const wchar_t* hold_ms;  // how long the engine's shutdown is held back
  const wchar_t* pump_ms;  // how long the child runs on after unloading the library
};

// Both outlast the instance's 2 s wait: the engine is abandoned either way.
const StuckCase kStuckCases[] = {
    {"FinishesLateWhileTheProcessRunsOn", L"2600", L"1500"},
    {"StaysStuckUntilTheProcessEnds", L"60000", L"0"},
};

class AbandonedEngineExit : public ::testing::TestWithParam<StuckCase> {};

TEST_P(AbandonedEngineExit, ProcessEndsWithItsOwnCode) {
  if (IsChild()) GTEST_SKIP();
  wchar_t program[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=AbandonedEngineExitChild.*";
  SetEnvironmentVariableW(kChildFlag, L"1");
  SetEnvironmentVariableW(kHoldVariable, GetParam().hold_ms);
  SetEnvironmentVariableW(kPumpVariable, GetParam().pump_ms);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  SetEnvironmentVariableW(kChildFlag, nullptr);
  SetEnvironmentVariableW(kHoldVariable, nullptr);
  SetEnvironmentVariableW(kPumpVariable, nullptr);
  ASSERT_TRUE(started);
  base::win::ScopedHandle child(process.hProcess);
  base::win::ScopedHandle thread(process.hThread);
  ASSERT_EQ(WaitForSingleObject(child.get(), 45000), WAIT_OBJECT_0) << "the child did not end";
  DWORD exit_code = 0;
  ASSERT_TRUE(GetExitCodeProcess(child.get(), &exit_code));
  EXPECT_EQ(exit_code, static_cast<DWORD>(kChildExitCode))
      << "3: no engine; 4: the instance waited past its bound; anything else: a crash on the way out";
}

INSTANTIATE_TEST_SUITE_P(Cases, AbandonedEngineExit, ::testing::ValuesIn(kStuckCases),
                         [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
