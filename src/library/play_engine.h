#pragma once
// The store's narrow view of the playback engine: the two calls it makes when
// playing, and the fields it reads from the engine's current-video report.

#include <array>
#include <functional>
#include <string>

// Kind of an item of the local list, in play records and reports.
inline constexpr int kLocalListItemKind = 9;

// What the engine is told to play: kind (0 in an empty record) and eight texts:
// path, name, folder path of the entry being played, five empty.
struct PlayRecord {
  int kind = 0;
  std::array<std::wstring, 8> texts;
  bool operator==(const PlayRecord&) const = default;
};

class IPlayEngine {
 public:
  virtual ~IPlayEngine() = default;
  virtual void SetNavigation(bool has_previous, const PlayRecord& next) = 0;
  virtual void Play(const PlayRecord& record) = 0;
  // Moves the item that just started to |seconds|; false when the engine
  // cannot (then it plays from the start).
  virtual bool ResumeAt(int seconds) {
    (void)seconds;
    return false;
  }
};

// Whether a video left at |position| of |duration| seconds is worth going on
// from: not at the start, and not in its last 5 % or last 10 s (which count
// as seen to the end). An unknown duration (0) keeps any position.
bool IsResumePosition(int position, int duration) noexcept;

// The engine's report of its current item.
class IPlayerVideoInfo {
 public:
  virtual ~IPlayerVideoInfo() = default;
  virtual int GetState() const = 0;
  virtual int GetKind() const = 0;
  virtual std::wstring GetPath() const = 0;
  // Seconds: the duration when playback started, else the current position.
  virtual int GetTime() const = 0;
  // Not empty when the item belongs to a folder.
  virtual std::wstring GetFolderText() const = 0;
  // Why a failed item failed (PlayFailReason); 0 when not known.
  virtual int GetFailReason() const { return 0; }
};

// Why the engine could not play an item, as it reports it with a failure.
enum PlayFailReason : int {
  PlayFailUnknown = 0,
  PlayFailUnsupported = 1,
  PlayFailCorrupt = 2,
  PlayFailUnreachable = 3,
  PlayFailMissing = 4,
};

// What the user is told of a failure.
inline const wchar_t* PlayFailReasonText(int reason) noexcept {
  switch (reason) {
    case PlayFailUnsupported: return L"文件无法播放：格式不受支持";
    case PlayFailCorrupt: return L"文件已损坏";
    case PlayFailUnreachable: return L"无法连接到地址";
    case PlayFailMissing: return L"文件不存在";
    default: return L"文件无法播放";
  }
}

// Returns the engine instance, creating it on first use; null when there is none.
using PlayEngineGetter = std::function<IPlayEngine*()>;
