// A copy of the program without its skin, as a damaged installation holds
// it: the start says which file is missing in a system message box, frees
// the instance mutex at once (so the next start is not handed over to a
// window that never comes) and ends with an error code once the box is
// dismissed, as a person would, with a click on its button.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell_process.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace {

namespace fs = std::filesystem;
namespace input = duilib_test::real_input;

struct Found {
  DWORD process_id;
  HWND window;
};

HWND FindMessageBox(DWORD process_id) {
  Found found{process_id, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* f = reinterpret_cast<Found*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (owner != f->process_id || std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        f->window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// The texts of a dialog's children of one class, in order.
std::vector<std::pair<HWND, std::wstring>> Children(HWND dialog, const wchar_t* class_name) {
  std::vector<std::pair<HWND, std::wstring>> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, class_name) != 0) continue;
    wchar_t text[1024] = {};
    GetWindowTextW(child, text, 1024);
    children.emplace_back(child, text);
  }
  return children;
}

TEST(MissingSkinTest, ScreenshotTheStartNamesTheMissingFileFreesTheMutexAndEndsWithAnError) {
  ASSERT_TRUE(e2e::MainWindows().empty());
  test_support::ScopedTempFolder folder(L"noskin");
  const fs::path copy = fs::path(folder.path()) / L"OrvaPlay";
  ASSERT_TRUE(fs::create_directory(copy));
  const fs::path built = fs::path(e2e::ProgramPath()).parent_path();
  for (const wchar_t* file : {L"OrvaPlay.exe", L"OrvaPlayer.dll"})
    ASSERT_TRUE(fs::copy_file(built / file, copy / file)) << fs::path(file).string();

  e2e::ShellProcess process((copy / L"OrvaPlay.exe").wstring(), L"", L"ORVA_UNUSED=1");
  ASSERT_TRUE(process.started());
  HWND box = nullptr;
  for (int i = 0; i < 300 && !(box = FindMessageBox(process.id())); ++i) Sleep(100);
  ASSERT_NE(box, nullptr) << "no message box; exit code " << process.WaitForExit(0);

  std::wstring text;
  for (const auto& [window, child_text] : Children(box, L"Static")) text += child_text;
  const std::wstring missing = (copy / L"skin" / L"skin.xml").wstring();
  EXPECT_NE(text.find(missing), std::wstring::npos) << "the box does not name " << fs::path(missing).string();
  EXPECT_TRUE(e2e::MainWindows().empty()) << "a main window was made without a skin";
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, e2e::kSingleInstanceMutex);
  EXPECT_EQ(mutex, nullptr) << "the instance mutex is held while the box is shown";
  if (mutex) CloseHandle(mutex);

  EXPECT_TRUE(duilib_test::SaveScreenshot(box, L"missing_skin_message_box"));
  const auto buttons = Children(box, L"Button");
  ASSERT_FALSE(buttons.empty());
  RECT rc{};
  GetClientRect(buttons.front().first, &rc);
  input::Click(buttons.front().first, rc.right / 2, rc.bottom / 2);
  EXPECT_EQ(process.WaitForExit(20000), 3) << "the start did not end with its error code";
}

}  // namespace
