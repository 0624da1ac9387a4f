// Where the link scheme is registered: "--InstallComplete", run elevated by
// the installer, writes the machine's classes; a normal start writes only the
// current user's, so a copy started from a user-writable folder never
// becomes what other users' links start. (Under Wine HKEY_CLASSES_ROOT is the
// machine's classes and the user's are not merged into it, so each key is
// read where it was written.)
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell_process.h"

namespace {

// Below HKEY_LOCAL_MACHINE for the machine, HKEY_CURRENT_USER for the user.
constexpr wchar_t kSchemeKey[] = L"Software\\Classes\\orvahd";

std::wstring ReadValue(HKEY root, const std::wstring& key, const wchar_t* name) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof(buffer);
  if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

bool KeyExists(HKEY root, const wchar_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

void ForgetBothRegistrations() {
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSchemeKey);
  RegDeleteTreeW(HKEY_CURRENT_USER, kSchemeKey);
}

void ExpectTheScheme(HKEY root, const std::wstring& scheme, const std::wstring& program) {
  EXPECT_EQ(ReadValue(root, scheme, nullptr), L"orvahd协议");
  EXPECT_EQ(ReadValue(root, scheme, L"URL Protocol"), program);
  EXPECT_EQ(ReadValue(root, scheme + L"\\DefaultIcon", nullptr), program + L",-0");
  EXPECT_EQ(ReadValue(root, scheme + L"\\shell\\open\\command", nullptr),
            L"\"" + program + L"\" --ProtocolPlay \"%1\"");
}

TEST(InstallCompleteTest, RegistersTheLinkSchemeForTheMachineAndExitsWithoutAWindow) {
  ForgetBothRegistrations();
  const std::wstring program = e2e::ProgramPath();
  for (int run = 0; run < 2; ++run) {  // a second run leaves the same values
    e2e::ShellProcess process(L"--InstallComplete");
    ASSERT_TRUE(process.started());
    EXPECT_EQ(process.WaitForExit(30000), 0);
    EXPECT_TRUE(e2e::MainWindows().empty());
    ExpectTheScheme(HKEY_LOCAL_MACHINE, kSchemeKey, program);
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, L"orvahd\\shell\\open\\command", nullptr),
              L"\"" + program + L"\" --ProtocolPlay \"%1\"");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSchemeKey));
  }
  ForgetBothRegistrations();
}

TEST(InteractiveStartTest, RegistersTheLinkSchemeForTheUserOnlyOnceTheWindowIsUp) {
  ForgetBothRegistrations();
  e2e::ShellProcess player(L"");
  HWND window = e2e::WaitForMainWindow(player.id(), 20000);
  ASSERT_NE(window, nullptr);
  const std::wstring command_key = std::wstring(kSchemeKey) + L"\\shell\\open\\command";
  for (int i = 0; i < 100 && ReadValue(HKEY_CURRENT_USER, command_key, nullptr) == L"<missing>"; ++i) Sleep(50);
  ExpectTheScheme(HKEY_CURRENT_USER, kSchemeKey, e2e::ProgramPath());
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(player.WaitForExit(20000), 0);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kSchemeKey)) << "a normal start wrote the machine's classes";
  ForgetBothRegistrations();
}

}  // namespace
