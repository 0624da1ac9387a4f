#pragma once
// What the rest of the shell may ask of each module, by interface. The
// modules themselves (ui/, play/, list/) implement these; callers look them
// up through the typed lookups of module_mgr.h and never include an
// implementation.

#include <string>

#include "module/module.h"
#include "player/player_api.h"

class ILocalPanel;
namespace DuiLib { class CPaintManagerUI; }

namespace app {

namespace ui {
// The UI module: changes what the main window shows.
class IUIMgr : public IModule {
 public:
  virtual void SetVideoName(std::wstring name) = 0;
  virtual void SetListHidden(bool hidden) = 0;
  virtual void SetWindowMode(int mode) = 0;
  virtual int GetWindowMode() = 0;
  virtual void SetTopMost(bool on) = 0;
  virtual bool IsTopMost() = 0;
  // The engine reported a change of playback state: the transport bar reads
  // the engine again.
  virtual void OnPlayerStateChanged() {}
  // Playback went on from |seconds| instead of the start: the picture says so.
  virtual void ShowResumeNotice(int seconds) { (void)seconds; }
};
}  // namespace ui

namespace play {
// The player module: the one playback engine instance.
class IPlayerMgr : public IModule {
 public:
  virtual IPlayerInstance* GetPlayer() = 0;
};
}  // namespace play

namespace list {
// The list module: front door to the video library.
class IListMgr : public IModule {
 public:
  virtual ILocalPanel* CreatePanel(DuiLib::CPaintManagerUI* paint_manager) = 0;
  virtual void DestroyPanel() = 0;
  virtual void ReportPlayedVideo(player::IPlayerVideo* video) = 0;
  virtual void ReplacePlayedVideo(player::IPlayerVideo* video) = 0;
  virtual void AddLink(const std::wstring& link) = 0;
  virtual void PlayByPath(const std::wstring& path) = 0;
  virtual void AddWebLink(const wchar_t* link) = 0;
  virtual void OpenAddFiles() = 0;
  // The transport's previous and next, in the library's play order.
  virtual bool HasPreviousVideo() { return false; }
  virtual bool HasNextVideo() { return false; }
  virtual void PlayPreviousVideo() {}
  virtual void PlayNextVideo() {}
  // The playing video is at |seconds|: keep that as its resume position (or
  // the start, near its end) and save it.
  virtual void KeepPlayPosition(int seconds) { (void)seconds; }
  // Whether the list's selected row is a folder (left and right open and
  // close it there).
  virtual bool IsFolderRowSelected() { return false; }
  // The playing video is at |seconds| now: its row shows it.
  virtual void ShowPlayingPosition(int seconds) { (void)seconds; }
};
}  // namespace list

}  // namespace app
