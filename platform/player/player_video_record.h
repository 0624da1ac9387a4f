#pragma once
// The engine's player video record: one unchanging snapshot per state report.

#include <atomic>
#include <cstdint>
#include <string>

#include "player/player_api.h"

namespace player {

// What the engine knows of the item it plays, copied into each snapshot.
struct PlayItem {
  int32_t kind = kKindEmpty;
  std::wstring texts[kTextCount];

  // A deep copy made by this module, so no caller memory is kept.
  static PlayItem CopyOf(const PlayRecord& record);
};

struct PlaySnapshot {
  int32_t state = kStateNone;
  int32_t duration_seconds = 0;
  int32_t position_seconds = 0;
  int32_t video_width = 0;
  int32_t video_height = 0;
  int32_t error_code = 0;
  int32_t fail_reason = kFailNone;
};

class PlayerVideoRecord final : public IPlayerVideo {
 public:
  // Returns a record holding one reference.
  static PlayerVideoRecord* Create(const PlayItem& item, const PlaySnapshot& snapshot);

  int32_t GetState() const noexcept override { return snapshot_.state; }
  int32_t GetKind() const noexcept override { return item_.kind; }
  uint32_t AddRef() const noexcept override;
  void GetPath(ITextSink* out) const noexcept override { GetText(kTextPath, out); }
  uint32_t Release() const noexcept override;
  void GetName(ITextSink* out) const noexcept override { GetText(kTextName, out); }
  int32_t GetDuration() const noexcept override { return snapshot_.duration_seconds; }
  int32_t GetPosition() const noexcept override { return snapshot_.position_seconds; }
  int32_t GetTime() const noexcept override;
  int32_t GetVideoWidth() const noexcept override { return snapshot_.video_width; }
  int32_t GetVideoHeight() const noexcept override { return snapshot_.video_height; }
  int32_t GetErrorCode() const noexcept override { return snapshot_.error_code; }
  void GetText(int32_t index, ITextSink* out) const noexcept override;
  int32_t GetFailReason() const noexcept override { return snapshot_.fail_reason; }
  void Reserved15() const noexcept override {}
  void Reserved16() const noexcept override {}
  void Reserved17() const noexcept override {}
  void Reserved18() const noexcept override {}
  void Reserved19() const noexcept override {}
  void Reserved20() const noexcept override {}
  void Reserved21() const noexcept override {}
  void GetFolderText(ITextSink* out) const noexcept override { GetText(kTextFolder, out); }

 private:
  PlayerVideoRecord(const PlayItem& item, const PlaySnapshot& snapshot);
  ~PlayerVideoRecord();

  const PlayItem item_;
  const PlaySnapshot snapshot_;
  mutable std::atomic<uint32_t> references_{1};
};

}  // namespace player
