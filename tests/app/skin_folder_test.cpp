#include "app/skin_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(SkinFolderTest, PrefersTheSkinBesideTheProgramElseTheParentsSkin) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring base = std::wstring(temp) + L"orva_skin_" + std::to_wstring(GetCurrentProcessId());
  const std::wstring program = base + L"\\bin\\";
  CreateDirectoryW(base.c_str(), nullptr);
  CreateDirectoryW(program.c_str(), nullptr);

  EXPECT_EQ(app::ChooseSkinFolder(program), program + L"..\\skin");
  CreateDirectoryW((program + L"skin").c_str(), nullptr);
  EXPECT_EQ(app::ChooseSkinFolder(program), program + L"skin");

  RemoveDirectoryW((program + L"skin").c_str());
  RemoveDirectoryW(program.c_str());
  RemoveDirectoryW(base.c_str());
}

TEST(SkinFolderTest, AnOverlongProgramPathIsCutNotOverrun) {
  const std::wstring program = L"C:\\" + std::wstring(400, L'a') + L"\\";
  const std::wstring chosen = app::ChooseSkinFolder(program);
  EXPECT_LT(chosen.size(), static_cast<size_t>(MAX_PATH));
}

}  // namespace
