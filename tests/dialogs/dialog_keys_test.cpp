// Enter and Esc in every dialog of the shipped skin, pressed as a person
// does while the dialog runs modally: Enter presses the default button once
// (from an edit too), Esc cancels, and a button reached with Tab takes Enter
// itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "dialog_fixture.h"
#include "dialogs/about_dlg.h"
#include "dialogs/add_url_dlg.h"
#include "dialogs/prompt_dialog.h"
#include "dialogs/setting_dlg.h"
#include "support/temp_folder.h"

namespace dialogs_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

// What the local list does with its boxes: it hears every click and closes
// the box, with code 2 for OK and 1 for anything else.
class Owner : public INotifyUI {
 public:
  void Notify(TNotifyUI& msg) override {
    const std::wstring name = msg.pSender ? msg.pSender->GetName() : L"";
    heard.push_back(msg.sType + L":" + name);
    if (dialog) dialog->Close(msg.sType == kNotifyClick && name == L"btnOK" ? 2 : 1);
  }
  CWindowWnd* dialog = nullptr;
  std::vector<std::wstring> heard;
};

enum class Dialog { kClearList, kAddLink, kAbout, kSettings };

struct KeyCase {
  const char* name;
  Dialog dialog;
  std::vector<WORD> keys;     // pressed in order; VK_SHIFT + VK_TAB is written as 0
  UINT expected_code;         // the code the dialog closed with
  std::vector<std::wstring> owner_hears;
  const wchar_t* setting;     // the settings file's QuitNetApp afterwards (settings only)
};

class DialogKeysTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    app::AppPaths::Get().InitForTesting(data_.path(), CPaintManagerUI::GetInstancePath());
    settings_ = app::AppPaths::Get().GetSettingsFile();
    std::ofstream(std::filesystem::path(settings_), std::ios::binary) << "[system]\r\nmedia_dir=C:\\media\r\n";
  }

  // Presses the keys into the running dialog; a dialog that stays open
  // afterwards is closed with 99.
  void PressWhileModal(CWindowWnd& dlg, const std::vector<WORD>& keys) {
    WhileModal([&dlg, keys] {
      ASSERT_TRUE(real_input::Activate(dlg.GetHWND()));
      PumpFor(50);
      for (WORD key : keys) {
        if (!::IsWindow(dlg.GetHWND())) break;
        if (key == 0) {
          real_input::KeyWithModifier(VK_SHIFT, VK_TAB);
        } else {
          real_input::Key(key);
        }
      }
      PumpUntil([&dlg] { return !::IsWindow(dlg.GetHWND()); }, 1000);
      if (::IsWindow(dlg.GetHWND())) dlg.Close(99);
    }, 250);
  }

  UINT Run(Dialog which, const std::vector<WORD>& keys, Owner& owner) {
    const HWND parent = owner_->GetHWND();
    switch (which) {
      case Dialog::kClearList: {
        CCommondlg dlg(kPromptLayout);
        owner.dialog = &dlg;
        PressWhileModal(dlg, keys);
        return ShowPrompt(dlg, parent, &owner, L"确定要清空列表吗？", PromptAction::kDestructive);
      }
      case Dialog::kAddLink: {
        CAddURLDlg dlg;
        owner.dialog = &dlg;
        PressWhileModal(dlg, keys);
        return dlg.Run(parent, &owner);
      }
      case Dialog::kAbout: {
        CAboutDlg dlg;
        PressWhileModal(dlg, keys);
        return dlg.Run(parent);
      }
      case Dialog::kSettings: {
        CSettingDlg dlg;
        PressWhileModal(dlg, keys);
        return dlg.Run(parent);
      }
    }
    return 0;
  }

  std::wstring SettingInFile() const {
    wchar_t value[16] = {};
    ::GetPrivateProfileStringW(L"app", L"QuitNetApp", L"<none>", value, 16, settings_.c_str());
    return value;
  }

  test_support::ScopedTempFolder data_{L"dialog_keys"};
  std::wstring settings_;
};

TEST_P(DialogKeysTest, EnterPressesTheDefaultButtonOnceAndEscCancels) {
  const KeyCase& c = GetParam();
  Owner owner;
  EXPECT_EQ(Run(c.dialog, c.keys, owner), c.expected_code) << "99: the dialog stayed open";
  EXPECT_EQ(owner.heard, c.owner_hears);
  if (c.setting) {
    EXPECT_EQ(SettingInFile(), c.setting);
  }
  EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
}

using Heard = std::vector<std::wstring>;
const Heard kNothing{};
const Heard kOk{L"click:btnOK"};

INSTANTIATE_TEST_SUITE_P(
    ShippedDialogs, DialogKeysTest,
    ::testing::Values(
        KeyCase{"ClearListEnterConfirms", Dialog::kClearList, {VK_RETURN}, 2, kOk, nullptr},
        KeyCase{"ClearListEscCancels", Dialog::kClearList, {VK_ESCAPE}, 1, kNothing, nullptr},
        // Shift+Tab from no focus lands on the last stop (确定), once more
        // on 取消, which then takes Enter itself.
        KeyCase{"ClearListEnterOnAFocusedCancelCancels", Dialog::kClearList, {0, 0, VK_RETURN}, 1,
                Heard{L"click:btnCancel"}, nullptr},
        // The edit has the focus when the dialog opens.
        KeyCase{"AddLinkEnterFromTheEditPressesOk", Dialog::kAddLink, {'A', VK_RETURN}, 2, kOk, nullptr},
        KeyCase{"AddLinkEscFromTheEditCancels", Dialog::kAddLink, {'A', VK_ESCAPE}, 1, kNothing, nullptr},
        KeyCase{"AboutEnterCloses", Dialog::kAbout, {VK_RETURN}, 1, kNothing, nullptr},
        KeyCase{"AboutEscCloses", Dialog::kAbout, {VK_ESCAPE}, 1, kNothing, nullptr},
        KeyCase{"SettingsEnterSaves", Dialog::kSettings, {VK_RETURN}, 1, kNothing, L"0"},
        KeyCase{"SettingsEscLeavesTheFileAlone", Dialog::kSettings, {VK_ESCAPE}, 1, kNothing, L"<none>"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogs_test
