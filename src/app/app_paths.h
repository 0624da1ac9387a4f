#pragma once
// Where the shell keeps its files: the per-user application-data folder with
// the play-list and settings files, and the program's own folder.

#include <string>
#include <string_view>

namespace app {

class AppPaths {
 public:
  // The single process-wide object; four empty paths until Init().
  static AppPaths& Get();

  // Fills the paths and creates the application-data folder (failures ignored).
  void Init();
  // Tests point the shell at a folder of their own.
  void InitForTesting(std::wstring_view app_data_dir, std::wstring_view program_dir);

  std::wstring GetAppDataDir() const { return app_data_dir_; }
  std::wstring GetPlayListFile() const { return play_list_file_; }
  std::wstring GetSettingsFile() const { return settings_file_; }
  std::wstring GetProgramDir() const { return program_dir_; }

  // "QuitNetApp" in section "app" of the settings file: on when greater than 0.
  bool IsQuitNetAppOn() const;
  void SetQuitNetApp(bool on) const;
  // "media_dir" in section "system"; empty when unset.
  std::wstring GetMediaDir() const;

  // The player's volume and mute, kept across starts in section "player":
  // "volume" 0-100 (100 when unset or unreadable, clamped otherwise) and
  // "mute" 0 or 1.
  struct PlayerAudio {
    int volume = 100;
    bool muted = false;
    bool operator==(const PlayerAudio&) const = default;
  };
  PlayerAudio GetPlayerAudio() const;
  void SetPlayerAudio(PlayerAudio audio) const;

  static std::wstring_view WebPageUrl() noexcept;

  // Appends a separator unless left is empty, ends in '\\', '/' or ':', or
  // right starts with one; an empty right part changes nothing.
  static std::wstring JoinPath(std::wstring_view left, std::wstring_view right);

 private:
  void FillFiles();

  std::wstring app_data_dir_;
  std::wstring play_list_file_;
  std::wstring settings_file_;
  std::wstring program_dir_;
};

}  // namespace app
