// Screenshots of every dialog of the shipped skin over a dark owner, each
// shown as its opener shows it.

#include <gtest/gtest.h>

#include "app/app_paths.h"
#include "dialog_fixture.h"
#include "dialogs/about_dlg.h"
#include "dialogs/add_url_dlg.h"
#include "dialogs/my_check_box.h"
#include "dialogs/prompt_dialog.h"
#include "dialogs/setting_dlg.h"
#include "support/temp_folder.h"

namespace dialogs_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
namespace real_input = duilib_test::real_input;

class ScreenshotDialogs : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    app::AppPaths::Get().InitForTesting(data_.path(), CPaintManagerUI::GetInstancePath());
  }
  // The dialog's own window (its rounded corners show the owner behind).
  static void Shot(HWND dialog, const std::wstring& name) {
    duilib_test::Repaint(dialog);
    EXPECT_TRUE(duilib_test::SaveScreenshot(dialog, name));
  }
  test_support::ScopedTempFolder data_{L"shots"};
};

class ClosingNotify : public INotifyUI {
 public:
  explicit ClosingNotify(CWindowWnd* dlg) : dlg_(dlg) {}
  void Notify(TNotifyUI& msg) override {
    if (msg.sType == kNotifyClick) dlg_->Close(1);
  }

 private:
  CWindowWnd* dlg_;
};

TEST_F(ScreenshotDialogs, MessageBoxes) {
  const struct {
    const wchar_t* text;
    const wchar_t* name;
    PromptAction action;
  } prompts[] = {
      {L"本地列表为空，无需操作。\n", L"dialog_message_empty_list", PromptAction::kPlain},
      {L"您确定要清空播放列表吗？\n", L"dialog_message_clear_list", PromptAction::kDestructive},
  };
  for (const auto& [text, name, action] : prompts) {
    CCommondlg dlg(kPromptLayout);
    ClosingNotify owner(&dlg);
    const std::wstring shot = name;
    WhileModal([&] {
      // The default button as the pointer rests on it.
      const POINT ok = CentreOf(dlg.FindControl(L"btnOK"));
      real_input::MoveTo(dlg.GetHWND(), ok.x, ok.y);
      Shot(dlg.GetHWND(), shot);
      dlg.Close(1);
    });
    EXPECT_EQ(ShowPrompt(dlg, owner_->GetHWND(), &owner, text, action), 1u);
  }
}

TEST_F(ScreenshotDialogs, AddLink) {
  CAddURLDlg dlg;
  ClosingNotify owner(&dlg);
  WhileModal([&] {
    real_input::Type(L"https://media.example.com/movies/trailer-2026.mp4");
    Shot(dlg.GetHWND(), L"dialog_add_link");
    dlg.Close(1);
  });
  EXPECT_EQ(dlg.Run(owner_->GetHWND(), &owner), 1u);
}

TEST_F(ScreenshotDialogs, Settings) {
  app::AppPaths::Get().SetQuitNetApp(true);
  CSettingDlg dlg;
  WhileModal([&] {
    Shot(dlg.GetHWND(), L"dialog_settings_checked");
    auto* box = static_cast<CMyCheckBox*>(dlg.FindControl(L"ChkQuitNetApp"));
    ClickControl(dlg.GetHWND(), dlg.Manager().FindSubControlByName(box, L"textrange"));
    Shot(dlg.GetHWND(), L"dialog_settings_unchecked_hover");
    dlg.Close(1);
  });
  dlg.Run(owner_->GetHWND());
}

TEST_F(ScreenshotDialogs, About) {
  CAboutDlg dlg;
  WhileModal([&] {
    const POINT link = CentreOf(dlg.FindControl(L"weblink"));
    real_input::MoveTo(dlg.GetHWND(), link.x, link.y);
    Shot(dlg.GetHWND(), L"dialog_about");
    dlg.Close(1);
  });
  dlg.Run(owner_->GetHWND());
}

}  // namespace
}  // namespace dialogs_test
