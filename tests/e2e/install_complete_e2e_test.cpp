// "--InstallComplete" as the installer runs it. Under Wine HKCU classes are
// not merged into HKEY_CLASSES_ROOT and folder access lists are not stored,
// so the registry values are what can be checked.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell_process.h"

namespace {

std::wstring ReadClassesValue(const wchar_t* key, const wchar_t* name) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

TEST(InstallCompleteTest, RegistersTheLinkSchemeAndExitsWithoutAWindow) {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"orvahd");
  const std::wstring program = e2e::ProgramPath();
  for (int run = 0; run < 2; ++run) {  // a second run leaves the same values
    e2e::ShellProcess process(L"--InstallComplete");
    ASSERT_TRUE(process.started());
    EXPECT_EQ(process.WaitForExit(30000), 0);
    EXPECT_TRUE(e2e::MainWindows().empty());

    EXPECT_EQ(ReadClassesValue(L"orvahd", nullptr), L"orvahd协议");
    EXPECT_EQ(ReadClassesValue(L"orvahd", L"URL Protocol"), program);
    EXPECT_EQ(ReadClassesValue(L"orvahd\\DefaultIcon", nullptr), program + L",-0");
    EXPECT_EQ(ReadClassesValue(L"orvahd\\shell\\open\\command", nullptr),
              L"\"" + program + L"\" --ProtocolPlay \"%1\"");
  }
}

}  // namespace

namespace {

TEST(InteractiveStartTest, RegistersTheLinkSchemeOnceTheWindowIsUp) {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"orvahd");
  e2e::ShellProcess player(L"");
  HWND window = e2e::WaitForMainWindow(player.id(), 20000);
  ASSERT_NE(window, nullptr);
  std::wstring command;
  for (int i = 0; i < 100; ++i) {
    command = ReadClassesValue(L"orvahd\\shell\\open\\command", nullptr);
    if (command != L"<missing>") break;
    Sleep(50);
  }
  EXPECT_EQ(command, L"\"" + e2e::ProgramPath() + L"\" --ProtocolPlay \"%1\"");
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(player.WaitForExit(20000), 0);
}

}  // namespace
