// A copy of the program in a folder where someone has put DLLs under the
// names of system DLLs it uses that are not KnownDLLs. Wine is told to prefer
// a native copy of each (as Windows always would), so it searches the
// program's folder as Windows does: none of them may ever be loaded, while
// the program starts, checks a link (bcrypt), starts its engine (mfplat,
// d3d11), paints (gdiplus, msimg32) and closes as usual.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "play_list_file.h"
#include "shell_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kPlantedNames[] = {L"msimg32", L"version", L"bcrypt",  L"comctl32",
                                            L"gdiplus", L"d3d11",   L"mfplat"};

std::wstring NativeOverrides() {
  std::wstring overrides = L"WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe=d;";
  for (const wchar_t* name : kPlantedNames) overrides += std::wstring(name) + L",";
  overrides.back() = L'=';
  return overrides + L"n,b";
}

TEST(PlantedDllTest, DllsBesideTheProgramUnderSystemNamesAreNeverLoaded) {
  ASSERT_TRUE(e2e::MainWindows().empty());
  test_support::ScopedTempFolder folder(L"planted");
  const fs::path built = fs::path(e2e::ProgramPath()).parent_path();
  const fs::path copy(folder.path());
  std::error_code error;
  for (const wchar_t* file : {L"OrvaPlay.exe", L"OrvaPlayer.dll"}) fs::copy_file(built / file, copy / file, error);
  fs::copy(built / L"skin", copy / L"skin", fs::copy_options::recursive, error);
  for (const wchar_t* name : kPlantedNames)
    ASSERT_TRUE(fs::copy_file(built / L"orva_planted_library.dll", copy / (std::wstring(name) + L".dll"), error))
        << error.message();

  DeleteFileW(e2e::PlayListPath().c_str());
  const std::wstring link = e2e::MakeTestLink(7, 3, "planted.mp4");
  e2e::ShellProcess process((copy / L"OrvaPlay.exe").wstring(), L"--ProtocolPlay \"" + link + L"\"",
                            NativeOverrides());
  ASSERT_TRUE(process.started());
  HWND window = e2e::WaitForMainWindow(process.id(), 30000);
  EXPECT_NE(window, nullptr) << "the copy did not start";
  if (window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(process.WaitForExit(20000), 0);
  }
  for (const wchar_t* name : kPlantedNames) {
    EXPECT_FALSE(fs::exists(copy / (std::wstring(name) + L".dll.ran")))
        << fs::path(name).string() << ".dll beside the program was loaded";
  }
  EXPECT_NE(e2e::ReadFileBytes(e2e::PlayListPath()).find("planted.mp4"), std::string::npos)
      << "the link was not checked and filed";
  DeleteFileW(e2e::PlayListPath().c_str());
}

}  // namespace
