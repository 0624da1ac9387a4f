// Loading the engine library at run time: a missing or broken library means
// no engine, never a crash; a good one can be unloaded and loaded again.

#include <gtest/gtest.h>

#include <string>

#include "player_test_support.h"

namespace player_test {
namespace {

std::wstring SystemFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\" + name;
}

struct BadLibraryCase {
  const char* name;
  std::wstring path;
};

void PrintTo(const BadLibraryCase& bad, std::ostream* out) { *out << bad.name; }

class BadLibraryTest : public ::testing::TestWithParam<BadLibraryCase> {};

TEST_P(BadLibraryTest, GivesNoEngine) {
  player::PlayerLibrary library;
  EXPECT_FALSE(library.LoadFrom(GetParam().path));
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_EQ(library.CreatePlayerInstance(nullptr), nullptr);
  EXPECT_EQ(library.GetADMgrObj(), nullptr);
  library.DestoryPlayerInstance(nullptr);  // harmless
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, BadLibraryTest,
    ::testing::Values(BadLibraryCase{"Missing", player::PlayerLibrary::ProgramFolder() + L"NoSuchPlayer.dll"},
                      BadLibraryCase{"NotAnImage", MediaPath(L"corrupt.mp4")},
                      BadLibraryCase{"EmptyFile", MediaPath(L"empty.mp4")},
                      // A real DLL without the engine's exports.
                      BadLibraryCase{"WithoutExports", SystemFile(L"version.dll")},
                      // Bare names would go through the DLL search path: refused.
                      BadLibraryCase{"RelativeName", std::wstring(player::kPlayerLibraryName)},
                      BadLibraryCase{"RelativePath", std::wstring(L".\\") + player::kPlayerLibraryName},
                      BadLibraryCase{"Empty", L""}),
    [](const ::testing::TestParamInfo<BadLibraryCase>& info) { return std::string(info.param.name); });

TEST(PlayerLibraryTest, LoadsBesideTheProgramAndSurvivesReloading) {
  player::PlayerLibrary library;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(library.LoadBesideProgram());
    ASSERT_NE(library.GetADMgrObj(), nullptr);
    IPlayerInstance* engine = library.CreatePlayerInstance(nullptr);
    ASSERT_NE(engine, nullptr);
    // The engine's windows must work in the second round too, when the
    // library may sit at another address.
    HostWindow host;
    EXPECT_EQ(engine->Attach(host.hwnd(), nullptr), 1);
    engine->SetVideoRect(0, 0, 64, 36);
    HWND video = engine->GetVideoWindow();
    ASSERT_NE(video, nullptr);
    InvalidateRect(video, nullptr, TRUE);
    PumpFor(100);  // paints through the window procedure
    library.DestoryPlayerInstance(engine);
    EXPECT_FALSE(IsWindow(video));
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
  }
}

TEST(PlayerLibraryTest, EachCreateGivesItsOwnInstance) {
  player::PlayerLibrary library;
  ASSERT_TRUE(library.LoadBesideProgram());
  IPlayerInstance* first = library.CreatePlayerInstance(nullptr);
  IPlayerInstance* second = library.CreatePlayerInstance(nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  library.DestoryPlayerInstance(first);
  library.DestoryPlayerInstance(second);
}

}  // namespace
}  // namespace player_test
