#pragma once
// The list view's receiver for the button notifications of the dialogs it
// opens (the open-file message box, the add-link dialog).

#include "duilib/ui_defs.h"

class IItemClick {
 public:
  virtual void OnItemClick(DuiLib::TNotifyUI& msg) = 0;

 protected:
  ~IItemClick() = default;
};
