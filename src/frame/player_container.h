#pragma once
// CPlayerContainer: the video area of the main window. The engine's video
// window is a child window of the main window, not a control, so the
// container passes every new rectangle on to the engine.

#include <functional>

#include "duilib/container.h"

class IPlayerInstance;

class CPlayerContainer : public DuiLib::CContainerUI {
 public:
  // Where the engine instance comes from; by default the player module's.
  using EngineSource = std::function<IPlayerInstance*()>;

  CPlayerContainer();
  explicit CPlayerContainer(EngineSource engine);

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(DuiLib::TEventUI& event) override;

 private:
  EngineSource engine_;
};
