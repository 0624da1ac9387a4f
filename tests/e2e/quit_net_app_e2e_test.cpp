// The "QuitNetApp" setting as the companion program sees it: after the
// player's window closes, the companion is asked to quit only when the
// setting is on.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "shell_process.h"

namespace {

constexpr wchar_t kCompanionClass[] = L"OrvaNet Companion 3F6A0C2E-8B14-4D7F-A95C-0E2D7B91C4A8";

std::wstring SettingsFile() {
  wchar_t roaming[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, roaming, CSIDL_APPDATA, FALSE);
  const std::wstring folder = std::wstring(roaming) + L"\\ZivaDududa";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\OrvaNet.ini";
}

class Companion {
 public:
  Companion() {
    std::wstring path = e2e::ProgramPath();
    path = path.substr(0, path.rfind(L'\\') + 1) + L"OrvaNet.exe";
    std::wstring command = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &info)) {
      CloseHandle(info.hThread);
      process_ = info.hProcess;
    }
    for (int i = 0; i < 200 && !FindWindowW(kCompanionClass, nullptr); ++i) Sleep(50);
  }
  ~Companion() {
    if (!process_) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
    CloseHandle(process_);
  }
  bool running() const { return FindWindowW(kCompanionClass, nullptr) != nullptr; }
  bool ExitsWithin(DWORD ms) const { return process_ && WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }

 private:
  HANDLE process_ = nullptr;
};

struct Case {
  const wchar_t* value;  // null: no key at all
  bool asked_to_quit;
};

TEST(QuitNetAppTest, CompanionIsAskedToQuitOnlyWhenTheSettingIsOn) {
  const Case cases[] = {{L"1", true}, {L"0", false}, {nullptr, false}, {L"yes", false}};
  for (const Case& c : cases) {
    const std::wstring settings = SettingsFile();
    DeleteFileW(settings.c_str());
    if (c.value) WritePrivateProfileStringW(L"app", L"QuitNetApp", c.value, settings.c_str());

    Companion companion;
    ASSERT_TRUE(companion.running());
    e2e::ShellProcess player(L"");
    HWND window = e2e::WaitForMainWindow(player.id(), 20000);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(player.WaitForExit(20000), 0);

    const wchar_t* label = c.value ? c.value : L"(missing)";
    if (c.asked_to_quit) {
      EXPECT_TRUE(companion.ExitsWithin(10000)) << label;
    } else {
      EXPECT_FALSE(companion.ExitsWithin(1000)) << label;
      EXPECT_TRUE(companion.running()) << label;
    }
  }
  DeleteFileW(SettingsFile().c_str());
}

}  // namespace
