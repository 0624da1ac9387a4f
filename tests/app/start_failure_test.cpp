// The text a start that cannot make its main window shows.
#include "app/start_failure.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/temp_folder.h"

namespace {

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

TEST(StartFailureTextTest, NamesTheMissingLayoutBesideTheProgramOrTheOneThatCouldNotBeRead) {
  test_support::ScopedTempFolder root(L"start-failure");
  const std::wstring program = root.Join(L"OrvaPlay\\");
  CreateDirectoryW(program.c_str(), nullptr);
  const std::wstring parent_skin = root.Join(L"skin");
  CreateDirectoryW(parent_skin.c_str(), nullptr);
  const std::wstring broken = parent_skin + L"\\skin.xml";
  HANDLE file = CreateFileW(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  const struct {
    const char* label;
    std::wstring skin_folder;
    std::wstring named;
    const wchar_t* reason;
  } cases[] = {
      // No skin anywhere: the start fell back to the parent's, which is gone too.
      {"missing", program + L"..\\..\\skin", program + L"skin\\skin.xml", L"找不到界面文件"},
      {"missing beside", program + L"skin", program + L"skin\\skin.xml", L"找不到界面文件"},
      {"present but unusable", program + L"..\\skin", broken, L"界面文件无法读取"},
  };
  for (const auto& c : cases) {
    const std::wstring text = app::StartFailureText(c.skin_folder, program);
    EXPECT_TRUE(Contains(text, c.named)) << c.label;
    EXPECT_TRUE(Contains(text, c.reason)) << c.label;
    EXPECT_FALSE(Contains(text, L"..")) << c.label << ": the path is not plain";
  }
}

}  // namespace
