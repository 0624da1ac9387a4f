#pragma once
// The UI module: lets code outside the main window change what it shows,
// through the process-wide main frame; a default while there is none.

#include <string>

#include "module/module_contracts.h"

namespace app::ui {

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
  void OnPlayerStateChanged() override;
  void ShowResumeNotice(int seconds) override;
};

}  // namespace app::ui
