// The installer as a user meets it, silently (/S) as deployment tools run
// it: install, start, upgrade, refuse while running, uninstall. Every Wine
// process is an elevated administrator, so the elevation prompt and the
// program folder's access list cannot be seen here.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/single_instance.h"
#include "app/window_identity.h"
#include "base/scoped_handle.h"
#include "installer_under_test.h"
#include "machine_state.h"
#include "netcore/net_app.h"
#include "process_run.h"

namespace installer_test {
namespace {

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvaPlay";
constexpr wchar_t kLinkSchemeKey[] = L"orvahd";
constexpr wchar_t kUserLinkSchemeKey[] = L"Software\\Classes\\orvahd";
constexpr DWORD kInstallerTimeoutMs = 120000;
constexpr DWORD kWindowTimeoutMs = 30000;

// A library as the user's disk holds it, Chinese names, CRLF and all.
constexpr char kLibrary[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Root>\r\n"
    "\t<LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"\" />\r\n"
    "\t<FolderId FolderPath=\"D:\\\xE7\x94\xB5\xE5\xBD\xB1\" LastPlayVideo=\"D:\\\xE7\x94\xB5\xE5\xBD\xB1\\a.mp4\">\r\n"
    "\t\t<VideoId VideoName=\"a.mp4\" VideoPath=\"D:\\\xE7\x94\xB5\xE5\xBD\xB1\\a.mp4\" Played=\"1\" PlayPostion=\"42\" />\r\n"
    "\t</FolderId>\r\n"
    "</Root>\r\n";
constexpr char kSettings[] = "[app]\r\nQuitNetApp=1\r\n[system]\r\nmedia_dir=D:\\media\r\n";

std::wstring ProgramFolder() { return ProgramFilesFolder() + L"\\OrvaPlay"; }
std::wstring ProgramExe() { return ProgramFolder() + L"\\OrvaPlay.exe"; }
std::wstring StartMenuShortcut() { return CommonProgramsFolder() + L"\\欧瓦影音.lnk"; }
std::wstring DesktopShortcut() { return CommonDesktopFolder() + L"\\欧瓦影音.lnk"; }

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Names of the files that are missing, extra or different, so a failure
// says which file without printing megabytes.
std::vector<std::wstring> Differences(const FolderContents& expected, const FolderContents& actual) {
  std::vector<std::wstring> names;
  for (const auto& [name, bytes] : expected) {
    auto found = actual.find(name);
    if (found == actual.end()) names.push_back(L"missing " + name);
    else if (found->second != bytes) names.push_back(L"changed " + name);
  }
  for (const auto& entry : actual)
    if (!expected.count(entry.first)) names.push_back(L"extra " + entry.first);
  return names;
}

std::string Printable(const std::vector<std::wstring>& names) {
  std::string text;
  for (const std::wstring& name : names) text += std::string(name.begin(), name.end()) + "; ";
  return text;
}

class InstallerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

  void TearDown() override {
    // A failed case leaves nothing behind for the next one.
    for (HWND window = FindWindowW(app::kMainWindowClassName, nullptr); window;
         window = FindWindowW(app::kMainWindowClassName, nullptr)) {
      if (!CloseAndWait(window, kWindowTimeoutMs)) break;
    }
    if (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) Uninstall();
  }

  static long Install(const wchar_t* setup) {
    return RunToEnd(L"\"" + WindowsPath(setup) + L"\" /S", kInstallerTimeoutMs);
  }

  // The quiet command Programs and Features offers.
  static long Uninstall() {
    const auto command = ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString");
    return command ? RunToEnd(*command, kInstallerTimeoutMs) : -1;
  }

  static FolderContents StagedFiles() { return ReadFolder(WindowsPath(kStagedFiles)); }

  static void ExpectProgramFilesAreTheStagedOnes() {
    FolderContents installed = ReadFolder(ProgramFolder());
    EXPECT_EQ(installed.erase(L"Uninstall.exe"), 1u);
    const auto differences = Differences(StagedFiles(), installed);
    EXPECT_TRUE(differences.empty()) << Printable(differences);
  }

  static void ExpectNothingOfTheInstallationLeft() {
    EXPECT_FALSE(Exists(ProgramFolder()));
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(Exists(DesktopShortcut()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kLinkSchemeKey));
    // What a start of the installed program registered for this user.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserLinkSchemeKey));
  }

  static void WriteUserData() {
    WriteBytes(UserDataFolder() + L"\\play_list.xml", kLibrary);
    WriteBytes(UserDataFolder() + L"\\OrvaNet.ini", kSettings);
  }
};

TEST_F(InstallerTest, FreshInstallPutsFilesEntryLinkSchemeAndShortcutsInPlace) {
  ASSERT_FALSE(StagedFiles().empty());
  ASSERT_EQ(Install(kSetupExe), 0);
  ExpectProgramFilesAreTheStagedOnes();

  const std::wstring folder = ProgramFolder();
  const std::wstring exe = ProgramExe();
  const struct {
    const wchar_t* name;
    std::wstring value;
  } entry[] = {
      {L"DisplayName", L"欧瓦影音"},
      {L"DisplayVersion", kDisplayVersion},
      {L"Publisher", L"ZivaDududa"},
      {L"DisplayIcon", exe + L",0"},
      {L"InstallLocation", folder},
      {L"UninstallString", L"\"" + folder + L"\\Uninstall.exe\""},
      {L"QuietUninstallString", L"\"" + folder + L"\\Uninstall.exe\" /S"},
  };
  for (const auto& value : entry)
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, value.name).value_or(L"<missing>"), value.value)
        << std::string(value.name, value.name + wcslen(value.name));
  unsigned long long bytes = 0;
  const FolderContents installed = ReadFolder(folder);
  for (const auto& file : installed) bytes += file.second.size();
  const DWORD size_kb = ReadNumber(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize").value_or(0);
  EXPECT_NEAR(static_cast<double>(size_kb), bytes / 1024.0, installed.size() + 1.0);

  // --InstallComplete ran from the installed program.
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, kLinkSchemeKey, L"URL Protocol").value_or(L""), exe);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, L"orvahd\\DefaultIcon", nullptr).value_or(L""), exe + L",-0");
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, L"orvahd\\shell\\open\\command", nullptr).value_or(L""),
            L"\"" + exe + L"\" --ProtocolPlay \"%1\"");

  // The icon Explorer, the shortcuts and the entry show.
  for (const std::wstring& path : {exe, WindowsPath(kSetupExe), folder + L"\\Uninstall.exe"})
    EXPECT_GE(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u) << "no icon";

  EXPECT_TRUE(SamePath(ShortcutTarget(StartMenuShortcut()), exe)) << "Start menu";
  EXPECT_TRUE(SamePath(ShortcutTarget(DesktopShortcut()), exe)) << "desktop";
}

TEST_F(InstallerTest, InstalledProgramStartsFromItsStartMenuShortcut) {
  ASSERT_EQ(Install(kSetupExe), 0);
  ASSERT_TRUE(OpenAsUser(StartMenuShortcut()));
  HWND window = WaitForWindow(app::kMainWindowClassName, kWindowTimeoutMs);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(SamePath(WindowProgram(window), ProgramExe())) << "started from elsewhere";
  EXPECT_TRUE(CloseAndWait(window, kWindowTimeoutMs));
}

TEST_F(InstallerTest, UpgradeKeepsTheLibraryAndUninstallTakesBackEverythingElse) {
  ASSERT_EQ(Install(kPreviousSetupExe), 0);
  ASSERT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion").value_or(L""),
            kPreviousDisplayVersion);
  WriteUserData();
  const FolderContents user_data = ReadFolder(UserDataFolder());
  ASSERT_EQ(user_data.size(), 2u);
  // What an older release may have shipped: other bytes, a skin file since
  // retired; and its companion still running.
  WriteBytes(ProgramFolder() + L"\\OrvaPlayer.dll", "an older engine");
  WriteBytes(ProgramFolder() + L"\\skin\\retired.xml", "<Window/>");
  ASSERT_TRUE(OpenAsUser(ProgramFolder() + L"\\OrvaNet.exe"));
  ASSERT_NE(WaitForWindow(netcore::kCompanionWindowClass, kWindowTimeoutMs, Shown::kOrHidden), nullptr);

  ASSERT_EQ(Install(kSetupExe), 0);
  EXPECT_EQ(FindWindowW(netcore::kCompanionWindowClass, nullptr), nullptr) << "companion left running";
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion").value_or(L""), kDisplayVersion);
  ExpectProgramFilesAreTheStagedOnes();
  EXPECT_TRUE(Differences(user_data, ReadFolder(UserDataFolder())).empty()) << "upgrade touched the library";

  ASSERT_EQ(Uninstall(), 0);
  ExpectNothingOfTheInstallationLeft();
  const auto differences = Differences(user_data, ReadFolder(UserDataFolder()));
  EXPECT_TRUE(differences.empty()) << Printable(differences);
}

TEST_F(InstallerTest, RefusesToInstallOrUninstallWhileTheProgramRuns) {
  ASSERT_EQ(Install(kSetupExe), 0);
  ASSERT_TRUE(OpenAsUser(ProgramExe()));
  HWND window = WaitForWindow(app::kMainWindowClassName, kWindowTimeoutMs);
  ASSERT_NE(window, nullptr);
  // A second install that went ahead would put the shortcut back.
  ASSERT_TRUE(DeleteFileW(DesktopShortcut().c_str()));

  EXPECT_EQ(Install(kSetupExe), 2);  // aborted, before any change
  EXPECT_FALSE(Exists(DesktopShortcut()));
  EXPECT_TRUE(IsWindow(window));

  Uninstall();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(Exists(ProgramExe()));
  EXPECT_TRUE(Exists(StartMenuShortcut()));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

  EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software\\Classes\\orvahd\\shell\\open\\command", nullptr).value_or(L""),
            L"\"" + ProgramExe() + L"\" --ProtocolPlay \"%1\"")
      << "the started program did not register the scheme for its user";
  ASSERT_TRUE(CloseAndWait(window, kWindowTimeoutMs));
  ASSERT_EQ(Uninstall(), 0);
  ExpectNothingOfTheInstallationLeft();
}

// What another process holds while the installer must not go ahead.
TEST_F(InstallerTest, StopsAtOnceWhileAnotherInstallerOrAnUnseenInstanceRuns) {
  const struct {
    const char* holder;
    const wchar_t* mutex;
  } cases[] = {
      {"a second installer", L"Global\\OrvaPlay Setup 9C51E0B2-7A3D-4E8F-B6C4-2D9F1A7E5B30"},
      {"the program in another user's session", app::kSingleInstanceMutexName},
  };
  for (const auto& held : cases) {
    SCOPED_TRACE(held.holder);
    base::win::ScopedHandle mutex(CreateMutexW(nullptr, TRUE, held.mutex));
    ASSERT_TRUE(mutex.valid());
    EXPECT_EQ(Install(kSetupExe), 2);
    EXPECT_FALSE(Exists(ProgramFolder()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  }
}

TEST_F(InstallerTest, UninstallKeepsALinkSchemeAnotherCopyRegistered) {
  ASSERT_EQ(Install(kSetupExe), 0);
  // A portable copy started since registers the scheme for itself.
  const std::wstring portable = L"D:\\Portable\\OrvaPlay\\OrvaPlay.exe";
  WriteText(HKEY_CLASSES_ROOT, kLinkSchemeKey, L"URL Protocol", portable);
  WriteText(HKEY_CLASSES_ROOT, L"orvahd\\shell\\open\\command", nullptr,
            L"\"" + portable + L"\" --ProtocolPlay \"%1\"");

  ASSERT_EQ(Uninstall(), 0);
  EXPECT_FALSE(Exists(ProgramFolder()));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, kLinkSchemeKey, L"URL Protocol").value_or(L""), portable);
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kLinkSchemeKey);
}

}  // namespace
}  // namespace installer_test
