// The shipped programs carry the version the about box shows.
#include <gtest/gtest.h>

#include "apputil/mini_version.h"
#include "shell_process.h"

namespace {

TEST(VersionResourceTest, ProgramsCarryTheProductVersion) {
  const std::wstring player = e2e::ProgramPath();
  const std::wstring folder = player.substr(0, player.rfind(L'\\') + 1);
  for (const std::wstring& path : {player, folder + L"OrvaNet.exe"}) {
    CMiniVersion version(path);
    ASSERT_TRUE(version.Init()) << path;
    EXPECT_EQ(version.GetProductVersionString(), L"1.0.0.0") << path;
  }
}

}  // namespace
