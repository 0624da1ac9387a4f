#pragma once
// Shared pieces of the engine tests: a host window standing in for the main
// window, an observer that records reports, and a message pump with a limit.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "player/player_api.h"
#include "player/player_loader.h"

namespace player_test {

// Full path of a committed test file, copied beside the tests.
std::wstring MediaPath(const std::wstring& name);

player::PlayRecord LocalRecord(const std::wstring& path, const std::wstring& folder = L"");

// Runs the thread's message loop until |done| or |timeout_ms|; true if done.
bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms);
// Runs the message loop for |ms|.
void PumpFor(DWORD ms);

std::wstring PathOf(const player::IPlayerVideo* record);
std::wstring FolderTextOf(const player::IPlayerVideo* record);

// What one report carried, read from the record during the call.
struct Report {
  int32_t state = 0;
  int32_t kind = 0;
  int32_t time = 0;
  int32_t fail_reason = 0;
  std::wstring path;
  std::wstring folder_text;
  DWORD thread = 0;
};

class RecordingObserver final : public player::IPlayerStateObserver {
 public:
  void OnPlayerStateChanged(const player::IPlayerVideo* record) noexcept override;

  std::vector<Report> reports;
  std::function<void(const player::IPlayerVideo*)> on_report;  // optional extra action

  // States in order, e.g. {3, 6}.
  std::vector<int32_t> States() const;
  bool Has(int32_t state) const;
  // Waits until a report of |state| arrives.
  bool WaitFor(int32_t state, DWORD timeout_ms);
};

// A visible top-level window standing in for the shell's main window.
class HostWindow {
 public:
  HostWindow(int width = 400, int height = 300);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND hwnd() const { return hwnd_; }
  // Destroys the window now (the main window closing before the engine goes).
  void Close();

 private:
  HWND hwnd_ = nullptr;
};

// The library loaded beside the test program, and one instance of it.
class EngineFixtureBase {
 protected:
  bool OpenEngine();
  void CloseEngine();

  player::PlayerLibrary library_;
  IPlayerInstance* engine_ = nullptr;
  RecordingObserver observer_;
};

// Mean brightness and a checksum of the pixels of |rect| in |window|'s client
// area, read back from the window DC.
struct Capture {
  bool ok = false;
  double mean = 0;       // 0..255 over all channels
  uint64_t checksum = 0;
  int non_black = 0;     // pixels with any channel above 24
};
Capture CaptureClient(HWND window, const RECT& rect);

}  // namespace player_test
