#include "app/app_paths.h"

#include <algorithm>

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"

namespace app {
namespace {
constexpr wchar_t kAppDataFolderName[] = L"ZivaDududa";
constexpr wchar_t kPlayListFileName[] = L"play_list.xml";
constexpr wchar_t kSettingsFileSuffix[] = L"\\OrvaNet.ini";
constexpr wchar_t kWebPageUrl[] = L"https://www.orvaplay.com/";

bool IsSeparator(wchar_t c) noexcept { return c == L'\\' || c == L'/'; }
}  // namespace

AppPaths& AppPaths::Get() {
  static AppPaths paths;
  return paths;
}

std::wstring AppPaths::JoinPath(std::wstring_view left, std::wstring_view right) {
  std::wstring out(left);
  if (right.empty()) return out;
  const bool left_ends_with_separator =
      !out.empty() && (IsSeparator(out.back()) || out.back() == L':');
  if (!out.empty() && !left_ends_with_separator && !IsSeparator(right.front())) out += L'\\';
  out.append(right);
  return out;
}

void AppPaths::Init() {
  if (app_data_dir_.empty()) {
    wchar_t buffer[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, FALSE);
    app_data_dir_ = JoinPath(buffer, kAppDataFolderName);
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(app_data_dir_), ignored);
  FillFiles();

  wchar_t module_path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, module_path, MAX_PATH);
  ::PathRemoveFileSpecW(module_path);
  program_dir_ = module_path;
}

void AppPaths::InitForTesting(std::wstring_view app_data_dir, std::wstring_view program_dir) {
  app_data_dir_ = app_data_dir;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(app_data_dir_), ignored);
  FillFiles();
  program_dir_ = program_dir;
}

void AppPaths::FillFiles() {
  play_list_file_ = JoinPath(app_data_dir_, kPlayListFileName);
  settings_file_ = app_data_dir_ + kSettingsFileSuffix;
}

bool AppPaths::IsQuitNetAppOn() const {
  wchar_t buffer[MAX_PATH] = {};
  ::GetPrivateProfileStringW(L"app", L"QuitNetApp", L"", buffer, MAX_PATH, settings_file_.c_str());
  // wcstol skips leading blanks and stops at the first non-digit, as the
  // setting has always been read.
  return std::wcstol(buffer, nullptr, 10) > 0;
}

void AppPaths::SetQuitNetApp(bool on) const {
  // The system's INI writer edits a copy that then replaces the file whole,
  // so a crash mid-write never leaves a torn settings file.
  base::EditFileAtomically(settings_file_, [on](const std::wstring& copy) {
    if (!::WritePrivateProfileStringW(L"app", L"QuitNetApp", on ? L"1" : L"0", copy.c_str())) return false;
    // Written through any cache the system keeps for the file.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str());
    return true;
  });
}

std::wstring AppPaths::GetMediaDir() const {
  wchar_t buffer[MAX_PATH] = {};
  ::GetPrivateProfileStringW(L"system", L"media_dir", L"", buffer, MAX_PATH, settings_file_.c_str());
  return buffer;
}

AppPaths::PlayerAudio AppPaths::GetPlayerAudio() const {
  PlayerAudio audio;
  wchar_t buffer[32] = {};
  ::GetPrivateProfileStringW(L"player", L"volume", L"", buffer, 32, settings_file_.c_str());
  wchar_t* end = nullptr;
  const long volume = std::wcstol(buffer, &end, 10);
  if (end != buffer) audio.volume = static_cast<int>(std::clamp<long>(volume, 0, 100));
  audio.muted = ::GetPrivateProfileIntW(L"player", L"mute", 0, settings_file_.c_str()) == 1;
  return audio;
}

void AppPaths::SetPlayerAudio(PlayerAudio audio) const {
  const std::wstring volume = std::to_wstring(std::clamp(audio.volume, 0, 100));
  base::EditFileAtomically(settings_file_, [&](const std::wstring& copy) {
    if (!::WritePrivateProfileStringW(L"player", L"volume", volume.c_str(), copy.c_str())) return false;
    if (!::WritePrivateProfileStringW(L"player", L"mute", audio.muted ? L"1" : L"0", copy.c_str())) return false;
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str());
    return true;
  });
}

std::wstring_view AppPaths::WebPageUrl() noexcept { return kWebPageUrl; }

}  // namespace app
