// The settings, about and add-link dialogs from the shipped skin: the
// setting through the file, the versions of the built programs, a long
// pasted link.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_paths.h"
#include "apputil/mini_version.h"
#include "dialog_fixture.h"
#include "dialogs/about_dlg.h"
#include "dialogs/add_url_dlg.h"
#include "dialogs/my_check_box.h"
#include "dialogs/setting_dlg.h"
#include "support/temp_folder.h"

namespace dialogs_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::wstring QuitNetAppInFile(const std::wstring& file) {
  wchar_t value[16] = {};
  ::GetPrivateProfileStringW(L"app", L"QuitNetApp", L"<none>", value, 16, file.c_str());
  return value;
}

class SettingsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    app::AppPaths::Get().InitForTesting(data_.path(), CPaintManagerUI::GetInstancePath());
    file_ = app::AppPaths::Get().GetSettingsFile();
  }
  void WriteSetting(const char* value) {
    std::ofstream(std::filesystem::path(file_), std::ios::binary) << "[app]\r\nQuitNetApp=" << value << "\r\n[system]\r\nmedia_dir=C:\\media\r\n";
  }
  // Runs the settings dialog; action acts on it while it is shown.
  UINT RunSettings(const std::function<void(CSettingDlg&, CMyCheckBox*)>& action) {
    CSettingDlg dlg;
    WhileModal([&] {
      auto* box = static_cast<CMyCheckBox*>(dlg.FindControl(L"ChkQuitNetApp"));
      opened_checked_ = box && box->IsChecked();
      action(dlg, box);
    });
    return dlg.Run(owner_->GetHWND());
  }

  test_support::ScopedTempFolder data_{L"dialogs"};
  std::wstring file_;
  bool opened_checked_ = false;
};

TEST_F(SettingsTest, TheSettingRoundTripsThroughTheFile) {
  WriteSetting("1");
  auto uncheckAndSave = [](CSettingDlg& dlg, CMyCheckBox* box) {
    ASSERT_NE(box, nullptr);
    ClickControl(dlg.GetHWND(), dlg.Manager().FindSubControlByName(box, L"textrange"));
    EXPECT_FALSE(box->IsChecked());
    ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnOK"));
  };
  EXPECT_EQ(RunSettings(uncheckAndSave), 1u);
  EXPECT_TRUE(opened_checked_);
  EXPECT_EQ(QuitNetAppInFile(file_), L"0");
  EXPECT_FALSE(app::AppPaths::Get().IsQuitNetAppOn());

  auto checkAndSave = [](CSettingDlg& dlg, CMyCheckBox* box) {
    ASSERT_NE(box, nullptr);
    ClickControl(dlg.GetHWND(), dlg.Manager().FindSubControlByName(box, L"normalrange"));
    ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnOK"));
  };
  EXPECT_EQ(RunSettings(checkAndSave), 1u);
  EXPECT_FALSE(opened_checked_);
  EXPECT_EQ(QuitNetAppInFile(file_), L"1");
  // The rest of the file is kept.
  wchar_t media[64] = {};
  ::GetPrivateProfileStringW(L"system", L"media_dir", L"", media, 64, file_.c_str());
  EXPECT_STREQ(media, L"C:\\media");
}

TEST_F(SettingsTest, CancelAndCloseLeaveTheFileAlone) {
  WriteSetting("1");
  const std::string before = ReadBytes(file_);
  for (const wchar_t* button : {L"btnCancel", L"btnClose"}) {
    auto uncheckAndLeave = [button](CSettingDlg& dlg, CMyCheckBox* box) {
      ASSERT_NE(box, nullptr);
      ClickControl(dlg.GetHWND(), dlg.Manager().FindSubControlByName(box, L"checkrange"));
      EXPECT_FALSE(box->IsChecked());
      ClickControl(dlg.GetHWND(), dlg.FindControl(button));
    };
    EXPECT_EQ(RunSettings(uncheckAndLeave), 1u) << button;
    EXPECT_EQ(ReadBytes(file_), before) << button;
  }
}

TEST_F(SettingsTest, WithoutASettingsFileTheBoxOpensUnchecked) {
  EXPECT_EQ(RunSettings([](CSettingDlg& dlg, CMyCheckBox*) {
              ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnCancel"));
            }),
            1u);
  EXPECT_FALSE(opened_checked_);
  EXPECT_EQ(::GetFileAttributesW(file_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(AboutText, BothVersionsInOrderTheNetworkOneAfterItsBlank) {
  const WORD v2105[4] = {2, 1, 0, 5};
  const WORD zero[4] = {0, 0, 0, 0};
  const WORD big[4] = {10, 0, 19041, 65535};
  EXPECT_EQ(FormatVersionText(v2105, v2105), L"主程序:V2.1.0.5 网络程序:V2.1.0.5");
  EXPECT_EQ(FormatVersionText(big, zero), L"主程序:V10.0.19041.65535 网络程序:V0.0.0.0");
}

class AboutTest : public DialogTest {
 protected:
  std::wstring ShownVersions(const std::wstring& programDir) {
    app::AppPaths::Get().InitForTesting(data_.path(), programDir);
    CAboutDlg dlg;
    std::wstring text;
    WhileModal([&] {
      text = dlg.FindControl(L"versioninfo")->GetText();
      ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnOK"));
    });
    EXPECT_EQ(dlg.Run(owner_->GetHWND()), 1u);
    return text;
  }
  test_support::ScopedTempFolder data_{L"about"};
};

std::wstring ProjectVersion() {
  return std::to_wstring(ORVA_TEST_VERSION_MAJOR) + L"." + std::to_wstring(ORVA_TEST_VERSION_MINOR) + L"." +
         std::to_wstring(ORVA_TEST_VERSION_PATCH) + L".0";
}

TEST_F(AboutTest, ShowsTheVersionsOfTheBuiltPrograms) {
  const std::wstring bin = CPaintManagerUI::GetInstancePath();
  ASSERT_NE(::GetFileAttributesW((bin + L"OrvaPlay.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_NE(::GetFileAttributesW((bin + L"OrvaNet.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ShownVersions(bin.substr(0, bin.size() - 1)),
            L"主程序:V" + ProjectVersion() + L" 网络程序:V" + ProjectVersion());
}

TEST_F(AboutTest, EachVersionComesFromItsOwnProgram) {
  test_support::ScopedTempFolder programs(L"programs");
  const std::wstring bin = CPaintManagerUI::GetInstancePath();
  const std::wstring fake = bin + L"dialogs_fake_program.exe";  // product version 2.1.0.5
  const std::wstring shell = programs.Join(L"OrvaPlay.exe");
  const std::wstring network = programs.Join(L"OrvaNet.exe");
  ASSERT_TRUE(::CopyFileW((bin + L"OrvaPlay.exe").c_str(), shell.c_str(), FALSE));
  // Without the network program its version reads 0.0.0.0.
  EXPECT_EQ(ShownVersions(programs.path()), L"主程序:V" + ProjectVersion() + L" 网络程序:V0.0.0.0");
  ASSERT_TRUE(::CopyFileW(fake.c_str(), network.c_str(), FALSE));
  EXPECT_EQ(ShownVersions(programs.path()), L"主程序:V" + ProjectVersion() + L" 网络程序:V2.1.0.5");
  ASSERT_TRUE(::CopyFileW(fake.c_str(), shell.c_str(), FALSE));
  EXPECT_EQ(ShownVersions(programs.path()), L"主程序:V2.1.0.5 网络程序:V2.1.0.5");
  // A program file without a version resource reads 0.0.0.0 too.
  std::ofstream(std::filesystem::path(shell), std::ios::binary | std::ios::trunc) << "not a program";
  EXPECT_EQ(ShownVersions(programs.path()), L"主程序:V0.0.0.0 网络程序:V2.1.0.5");
}

// The add-link dialog with a link already in its edit, as after a reopen.
class PrefilledAddURLDlg : public CAddURLDlg {
 protected:
  void InitWindow() override {
    CAddURLDlg::InitWindow();
    FindControl(L"addr_edit")->SetText(L"http://example.com/old.mp4");
  }
};

// The local list's part: on OK it reads the link, then closes the dialog.
class LinkReader : public INotifyUI {
 public:
  explicit LinkReader(CAddURLDlg* dlg) : dlg_(dlg) {}
  void Notify(TNotifyUI& msg) override {
    if (msg.sType != kNotifyClick) return;
    if (msg.pSender->GetName() == L"btnOK") link = dlg_->GetLink();
    dlg_->Close(1);
  }
  std::wstring link;

 private:
  CAddURLDlg* dlg_;
};

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(::GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  ::GlobalUnlock(mem);
  ::SetClipboardData(CF_UNICODETEXT, mem);
  ::CloseClipboard();
}

TEST_F(DialogTest, AddLinkOpensWithItsTextSelectedAndTakesALongPastedLink) {
  std::wstring longLink = L"https://cdn.example.com/video/";
  while (longLink.size() < 5000) longLink += L"a1b2c3d4e5";  // longer than an edit takes by default
  longLink += L".m3u8";
  PutOnClipboard(longLink);

  PrefilledAddURLDlg dlg;
  LinkReader reader(&dlg);
  HWND focus = nullptr;
  HWND native = nullptr;
  DWORD selStart = 1, selEnd = 0;
  WhileModal([&] {
    auto* edit = static_cast<CEditUI*>(dlg.FindControl(L"addr_edit"));
    native = edit->GetNativeWindow();
    focus = ::GetFocus();
    ::SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    real_input::KeyWithModifier(VK_CONTROL, 'V');  // replaces the selected text
    PumpFor(100);
    ClickControl(dlg.GetHWND(), dlg.FindControl(L"btnOK"));
  });
  EXPECT_EQ(dlg.Run(owner_->GetHWND(), &reader), 1u);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(focus, native);
  EXPECT_EQ(selStart, 0u);
  EXPECT_EQ(selEnd, std::wstring(L"http://example.com/old.mp4").size());
  EXPECT_EQ(reader.link.size(), longLink.size());
  EXPECT_EQ(reader.link, longLink);
}

TEST_F(DialogTest, AddLinkWithoutCommondlgIsNotRunModally) {
  class Bare : public CAddURLDlg {};
  Bare dlg;
  LinkReader reader(&dlg);
  CPaintManagerUI::SetResourcePath(scratch_->Dir());  // a skin without the add-link layout
  duilib_test::LogCatcher log;
  EXPECT_EQ(dlg.Run(owner_->GetHWND(), &reader), 0u);
  EXPECT_TRUE(::IsWindow(dlg.GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(owner_->GetHWND()));
}

}  // namespace
}  // namespace dialogs_test
