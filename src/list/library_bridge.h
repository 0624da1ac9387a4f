#pragma once
// Connects the library store to the rest of the shell: the real link parser,
// the playback engine of the player module, and the engine's video records.

#include "library/play_engine.h"
#include "player/player_api.h"

class CVideoManage;

namespace app::list {

// Installs the link parser and the engine getter into the store.
void InstallLibraryServices(CVideoManage* store);

// The fields of an engine record that the store reads.
class PlayerVideoInfo final : public IPlayerVideoInfo {
 public:
  explicit PlayerVideoInfo(const player::IPlayerVideo* record) noexcept : record_(record) {}
  int GetState() const override;
  int GetKind() const override;
  std::wstring GetPath() const override;
  int GetTime() const override;
  std::wstring GetFolderText() const override;

 private:
  const player::IPlayerVideo* record_;
};

// The store's play record as the engine takes it.
player::PlayRecord ToEngineRecord(const PlayRecord& record);

}  // namespace app::list
