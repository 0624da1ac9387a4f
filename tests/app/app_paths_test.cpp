#include "app/app_paths.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "base/atomic_file.h"

namespace {

std::wstring PrivateFolder(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

TEST(AppPathsTest, JoinAddsOneSeparatorOnlyWhereNeeded) {
  struct Case { const wchar_t* left; const wchar_t* right; const wchar_t* joined; };
  const Case cases[] = {
      {L"C:\\Users\\u\\AppData\\Roaming", L"ZivaDududa", L"C:\\Users\\u\\AppData\\Roaming\\ZivaDududa"},
      {L"C:\\dir\\", L"file.xml", L"C:\\dir\\file.xml"},
      {L"C:\\dir/", L"file.xml", L"C:\\dir/file.xml"},
      {L"C:", L"file.xml", L"C:file.xml"},
      {L"C:\\dir", L"\\file.xml", L"C:\\dir\\file.xml"},
      {L"", L"file.xml", L"file.xml"},
      {L"C:\\dir", L"", L"C:\\dir"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::AppPaths::JoinPath(c.left, c.right), c.joined) << c.left;
}

TEST(AppPathsTest, FilesLiveInTheApplicationDataFolder) {
  app::AppPaths paths;
  paths.Init();
  wchar_t roaming[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, roaming, CSIDL_APPDATA, FALSE));
  EXPECT_EQ(paths.GetAppDataDir(), std::wstring(roaming) + L"\\ZivaDududa");
  EXPECT_EQ(paths.GetPlayListFile(), std::wstring(roaming) + L"\\ZivaDududa\\play_list.xml");
  EXPECT_EQ(paths.GetSettingsFile(), std::wstring(roaming) + L"\\ZivaDududa\\OrvaNet.ini");
  EXPECT_NE(GetFileAttributesW(paths.GetAppDataDir().c_str()), INVALID_FILE_ATTRIBUTES);
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring folder(own);
  EXPECT_EQ(paths.GetProgramDir(), folder.substr(0, folder.rfind(L'\\')));
}

TEST(AppPathsTest, QuitNetAppValues) {
  app::AppPaths paths;
  const std::wstring folder = PrivateFolder(L"orva_settings_");
  paths.InitForTesting(folder, L"C:\\");
  DeleteFileW(paths.GetSettingsFile().c_str());
  EXPECT_FALSE(paths.IsQuitNetAppOn()) << "no settings file";

  struct Case { const wchar_t* text; bool on; };
  const Case cases[] = {{L"1", true}, {L"2", true}, {L" 1", true}, {L"0", false},
                        {L"-1", false}, {L"yes", false}, {L"", false}, {L"12abc", true}};
  for (const Case& c : cases) {
    WritePrivateProfileStringW(L"app", L"QuitNetApp", c.text, paths.GetSettingsFile().c_str());
    EXPECT_EQ(paths.IsQuitNetAppOn(), c.on) << c.text;
  }
  paths.SetQuitNetApp(false);
  wchar_t written[16] = {};
  GetPrivateProfileStringW(L"app", L"QuitNetApp", L"missing", written, 16, paths.GetSettingsFile().c_str());
  EXPECT_STREQ(written, L"0");
  paths.SetQuitNetApp(true);
  EXPECT_TRUE(paths.IsQuitNetAppOn());
  DeleteFileW(paths.GetSettingsFile().c_str());
  RemoveDirectoryW(folder.c_str());
}

// The setting is written through a copy that replaces the file whole: the
// file is never seen half-written, the rest of it is kept, and no copy is
// left behind.
TEST(AppPathsTest, TheSettingReplacesTheFileWholeAndKeepsTheRest) {
  app::AppPaths paths;
  const std::wstring folder = PrivateFolder(L"orva_settings_whole_");
  paths.InitForTesting(folder, L"C:\\");
  const std::wstring file = paths.GetSettingsFile();
  DeleteFileW(file.c_str());
  paths.SetQuitNetApp(true);  // creates the file
  EXPECT_TRUE(paths.IsQuitNetAppOn());
  WritePrivateProfileStringW(L"system", L"media_dir", L"D:\\films", file.c_str());

  std::wstring seen_copy;
  bool old_value_still_there = false;
  base::SetBeforeReplaceHookForTesting([&](const std::wstring& copy) {
    seen_copy = copy;
    old_value_still_there = paths.IsQuitNetAppOn();  // the file itself is not yet touched
  });
  paths.SetQuitNetApp(false);
  base::SetBeforeReplaceHookForTesting(nullptr);
  EXPECT_EQ(seen_copy.rfind(file + L".tmp-", 0), 0u) << "the setting was not written through a copy";
  EXPECT_TRUE(old_value_still_there);
  EXPECT_FALSE(paths.IsQuitNetAppOn());
  EXPECT_EQ(paths.GetMediaDir(), L"D:\\films");
  EXPECT_EQ(GetFileAttributesW(seen_copy.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(AppPathsTest, PlayerAudioRoundTripsAndReadsBadValuesSafely) {
  app::AppPaths paths;
  const std::wstring folder = PrivateFolder(L"orva_settings_audio_");
  paths.InitForTesting(folder, L"C:\\");
  const std::wstring file = paths.GetSettingsFile();
  DeleteFileW(file.c_str());
  EXPECT_EQ(paths.GetPlayerAudio(), (app::AppPaths::PlayerAudio{100, false}));  // no file yet

  paths.SetQuitNetApp(true);
  paths.SetPlayerAudio({35, true});
  EXPECT_EQ(paths.GetPlayerAudio(), (app::AppPaths::PlayerAudio{35, true}));
  EXPECT_TRUE(paths.IsQuitNetAppOn());  // the rest of the file stays

  struct BadValue {
    const wchar_t* volume;
    const wchar_t* mute;
    app::AppPaths::PlayerAudio read;
  };
  const BadValue cases[] = {
      {L"250", L"1", {100, true}}, {L"-3", L"0", {0, false}}, {L"loud", L"yes", {100, false}}, {L"", L"2", {100, false}}};
  for (const BadValue& c : cases) {
    WritePrivateProfileStringW(L"player", L"volume", c.volume, file.c_str());
    WritePrivateProfileStringW(L"player", L"mute", c.mute, file.c_str());
    EXPECT_EQ(paths.GetPlayerAudio(), c.read) << c.volume << L" " << c.mute;
  }
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
