#pragma once
// The list module: front door to the video library for the rest of the shell.

#include <memory>
#include <string>
#include <vector>

#include "locallist/local_panel.h"
#include "module/module_contracts.h"
#include "notify/notify_types.h"
#include "player/player_api.h"

namespace app::list {

// Hears the engine's video reports on the DATA thread and hands them on to
// the UI thread.
class CLocalListEvent : public notify::INotify {
 public:
  void OnNotify(notify::EventType type, base::scoped_refptr<notify::EventArgs> args) override;
  void HandleEventOnUI(notify::EventType type, const base::scoped_refptr<notify::EventArgs>& args);
};

class ListMgr : public IListMgr {
 public:
  // Where panels come from; until the list area exists there is none.
  static void SetPanelFactory(LocalPanelFactory factory);

  ListMgr();
  ~ListMgr() override;

  void Init() override;
  void Uninit() override {}
  ILocalPanel* CreatePanel(DuiLib::CPaintManagerUI* paint_manager) override;
  void DestroyPanel() override;
  void ReportPlayedVideo(player::IPlayerVideo* video) override;
  void ReplacePlayedVideo(player::IPlayerVideo* video) override;
  void AddLink(const std::wstring& link) override;
  void PlayByPath(const std::wstring& path) override;
  void AddWebLink(const wchar_t* link) override;
  void OpenAddFiles() override;
  bool HasPreviousVideo() override;
  bool HasNextVideo() override;
  void PlayPreviousVideo() override;
  void PlayNextVideo() override;
  void KeepPlayPosition(int seconds) override;
  void ShowPlayingPosition(int seconds) override;
  bool IsFolderRowSelected() override;

  CLocalListEvent* listener() const noexcept { return listener_.get(); }
  ILocalPanel* panel() const noexcept { return panel_.get(); }

 private:
  std::unique_ptr<ILocalPanel> panel_;
  // Panels replaced by a later CreatePanel: not deleted while the module
  // lives, since their window may still show them.
  std::vector<std::unique_ptr<ILocalPanel>> replaced_panels_;
  base::scoped_refptr<CLocalListEvent> listener_;
};

}  // namespace app::list
