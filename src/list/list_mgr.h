#pragma once
// The list module: front door to the video library for the rest of the shell.

#include <string>

#include "module/module.h"
#include "notify/notify_types.h"
#include "player/player_api.h"

namespace DuiLib { class CPaintManagerUI; }
class CLocalPanel;

namespace app::list {

class IListMgr : public IModule {
 public:
  virtual CLocalPanel* CreatePanel(DuiLib::CPaintManagerUI* paint_manager) = 0;
  virtual void DestroyPanel() = 0;
  virtual void ReportPlayedVideo(player::IPlayerVideo* video) = 0;
  virtual void ReplacePlayedVideo(player::IPlayerVideo* video) = 0;
  virtual void AddLink(const std::wstring& link) = 0;
  virtual void PlayByPath(const std::wstring& path) = 0;
  virtual void AddWebLink(const wchar_t* link) = 0;
  virtual void OpenAddFiles() = 0;
};

// Hears the engine's video reports on the DATA thread and hands them on to
// the UI thread.
class CLocalListEvent : public notify::INotify {
 public:
  void OnNotify(notify::EventType type, base::scoped_refptr<notify::EventArgs> args) override;
  void HandleEventOnUI(notify::EventType type, const base::scoped_refptr<notify::EventArgs>& args);
};

class ListMgr : public IListMgr {
 public:
  ListMgr();
  ~ListMgr() override;

  void Init() override;
  void Uninit() override {}
  CLocalPanel* CreatePanel(DuiLib::CPaintManagerUI* paint_manager) override;
  void DestroyPanel() override;
  void ReportPlayedVideo(player::IPlayerVideo* video) override;
  void ReplacePlayedVideo(player::IPlayerVideo* video) override;
  void AddLink(const std::wstring& link) override;
  void PlayByPath(const std::wstring& path) override;
  void AddWebLink(const wchar_t* link) override;
  void OpenAddFiles() override;

  CLocalListEvent* listener() const noexcept { return listener_.get(); }

 private:
  CLocalPanel* panel_ = nullptr;
  base::scoped_refptr<CLocalListEvent> listener_;
};

}  // namespace app::list
