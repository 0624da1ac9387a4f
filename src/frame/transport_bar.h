#pragma once
// CTransportBarUI: the bar under the picture. Before each layout it lets go
// of the optional parts that would leave the seek bar too narrow to use, and
// takes them back when there is room again.

#include "duilib/container.h"

class CTransportBarUI : public DuiLib::CHorizontalLayoutUI {
 public:
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;

 private:
  void FitParts(const RECT& rc);
};
