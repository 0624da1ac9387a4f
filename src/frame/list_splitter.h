#pragma once
// The splitter between the picture and the list: a thin band along the list
// container's left edge. Over it the cursor turns into the east-west arrows;
// dragging it makes the list wider or narrower, within ClampListWidth.
// Watches the main window's messages as a message filter of its manager.

#include <windows.h>

#include "duilib/duilib.h"

class CListSplitter : public DuiLib::IMessageFilterUI {
 public:
  CListSplitter(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* list_container) noexcept
      : manager_(manager), list_(list_container) {}

  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  bool IsDragging() const noexcept { return dragging_; }

 private:
  bool InBand(POINT client_point) const;
  void EndDrag();

  DuiLib::CPaintManagerUI& manager_;
  DuiLib::CControlUI* list_;
  bool dragging_ = false;
  int drag_start_x_ = 0;
  int drag_start_width_ = 0;
};
