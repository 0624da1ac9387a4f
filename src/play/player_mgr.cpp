#include "play/player_mgr.h"

#include <utility>

#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/played_video_event.h"
#include "player/player_loader.h"

namespace app::play {

// The engine reports on the UI thread; the bus carries each report on to
// its listeners on the DATA thread.
class PlayerMgr::StateRelay final : public player::IPlayerStateObserver {
 public:
  void OnPlayerStateChanged(const player::IPlayerVideo* record) noexcept override {
    if (!record) return;
    // The transport bar follows at once, on this (the UI) thread.
    if (ui::IUIMgr* ui = GetUIMgr()) ui->OnPlayerStateChanged();
    auto* bus = dynamic_cast<notify::INotifyMgr*>(GetModule(MODULE_NOTIFY));
    if (!bus) return;
    bus->NotifyEvent(notify::EVENT_PLAYED_VIDEO_UPDATE,
                     base::MakeRefCounted<PlayedVideoEventArgs>(record->GetState()));
  }
};

EngineLibrary DefaultEngineLibrary() {
  // One library per process, loaded by the first request for an engine.
  static player::PlayerLibrary library;
  EngineLibrary engine;
  engine.create = []() -> IPlayerInstance* {
    if (!library.IsLoaded() && !library.LoadBesideProgram()) return nullptr;
    return library.CreatePlayerInstance(nullptr);
  };
  engine.destroy = [](IPlayerInstance* instance) { library.DestoryPlayerInstance(instance); };
  return engine;
}

PlayerMgr::PlayerMgr() : PlayerMgr(DefaultEngineLibrary()) {}

PlayerMgr::PlayerMgr(EngineLibrary library)
    : library_(std::move(library)), relay_(std::make_unique<StateRelay>()) {}

PlayerMgr::~PlayerMgr() {
  // Modules are uninitialised before they go; this only covers a module
  // dropped without Uninit so the engine never outlives its observer.
  Uninit();
}

IPlayerInstance* PlayerMgr::GetPlayer() {
  if (!instance_ && library_.create) {
    instance_ = library_.create();
    if (instance_) instance_->SetStateObserver(relay_.get());
  }
  return instance_;
}

void PlayerMgr::Uninit() {
  if (!instance_) return;
  instance_->SetStateObserver(nullptr);
  if (library_.destroy) library_.destroy(instance_);
  instance_ = nullptr;
}

}  // namespace app::play
