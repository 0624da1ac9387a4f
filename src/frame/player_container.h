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

  // What a person does with the mouse on the picture (the engine's window
  // lets the mouse through to here). A click is told only once the
  // double-click time has passed without a second click, so that a double
  // click does not also pause.
  struct PictureInput {
    std::function<void()> click;
    std::function<void()> double_click;
    std::function<void(int notches)> wheel;  // positive: away from the user
    std::function<void()> mouse_moved;
  };
  void SetPictureInput(PictureInput input) { input_ = std::move(input); }

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(DuiLib::TEventUI& event) override;

 private:
  EngineSource engine_;
  PictureInput input_;
  bool click_pending_ = false;
  int wheel_rest_ = 0;  // part of a notch from a fine-grained wheel
};
