#pragma once
// Connects the library store to the player module: its playback engine as
// the store's IPlayEngine, and the engine's video records as the store reads
// them.

#include "library/play_engine.h"
#include "player/player_api.h"

namespace app::list {

// The player module's engine as the store plays through it; null while the
// module has no engine instance.
IPlayEngine* ModulePlayEngine();

// The fields of an engine record that the store reads.
class PlayerVideoInfo final : public IPlayerVideoInfo {
 public:
  explicit PlayerVideoInfo(const player::IPlayerVideo* record) noexcept : record_(record) {}
  int GetState() const override;
  int GetKind() const override;
  std::wstring GetPath() const override;
  int GetTime() const override;
  std::wstring GetFolderText() const override;
  int GetFailReason() const override;

 private:
  const player::IPlayerVideo* record_;
};

// The store's play record as the engine takes it.
player::PlayRecord ToEngineRecord(const PlayRecord& record);

}  // namespace app::list
