#pragma once
// The UI module: lets code outside the main window change what it shows,
// through the process-wide main frame; a default while there is none.

#include <string>

#include "module/module.h"

namespace app::ui {

class IUIMgr : public IModule {
 public:
  virtual void SetVideoName(std::wstring name) = 0;
  virtual void SetListHidden(bool hidden) = 0;
  virtual void SetWindowMode(int mode) = 0;
  virtual int GetWindowMode() = 0;
  virtual void SetTopMost(bool on) = 0;
  virtual bool IsTopMost() = 0;
};

class UIMgr : public IUIMgr {
 public:
  // What GetWindowMode answers without a main frame: not a display mode.
  static constexpr int kNoFrameWindowMode = 7;

  void Init() override {}
  void Uninit() override {}
  void SetVideoName(std::wstring name) override;
  void SetListHidden(bool hidden) override;
  void SetWindowMode(int mode) override;
  int GetWindowMode() override;
  void SetTopMost(bool on) override;
  bool IsTopMost() override;
};

}  // namespace app::ui
