#include "apputil/mini_version.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniVersionTest, ReadsASystemLibrarysVersionAndRefusesMissingFiles) {
  wchar_t system_dir[MAX_PATH] = {};
  GetSystemDirectoryW(system_dir, MAX_PATH);
  CMiniVersion kernel(std::wstring(system_dir) + L"\\kernel32.dll");
  ASSERT_TRUE(kernel.Init());
  WORD parts[4] = {};
  ASSERT_TRUE(kernel.GetProductVersion(parts));
  EXPECT_GT(parts[0], 0);
  EXPECT_FALSE(kernel.GetProductVersionString().empty());

  CMiniVersion missing(L"C:\\no\\such\\file.exe");
  EXPECT_FALSE(missing.Init());
  EXPECT_FALSE(missing.GetProductVersion(parts));
  EXPECT_TRUE(missing.GetProductVersionString().empty());
}

}  // namespace
