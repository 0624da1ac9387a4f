// CTreeListUI: input on the list and its rows, the hot row, the wheel.

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "base/check_ui_thread.h"
#include "duilib/paint_manager.h"
#include "duilib/scrollbar.h"
#include "treelist/tree_list_ui.h"

namespace DuiLib {

using base::CheckUiThread;

void CTreeListUI::DoEvent(TEventUI& event) {
  CheckUiThread();
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pParent) {
      m_pParent->DoEvent(event);
    } else {
      CVerticalLayoutUI::DoEvent(event);
    }
    return;
  }
  if (event.Type == kEventSetFocus) {
    m_bFocused = true;
    return;
  }
  if (event.Type == kEventKillFocus) {
    m_bFocused = false;
    return;
  }
  // Every control of a live row carries its node's id.
  const TreeNodeId node = event.pSender ? static_cast<TreeNodeId>(event.pSender->GetInt64Data()) : 0;
  if (event.Type == kEventMouseEnter) SetHotNode(node);
  if (event.Type == kEventKeyDown || event.Type == kEventKeyUp || event.Type == kEventChar) {
    if (event.Type != kEventKeyUp && OnRowKey(event)) return;
    CVerticalLayoutUI::DoEvent(event);
    return;
  }
  OnRowEvent(event);
  // A pressed row gives the list the keyboard, whichever part of it was hit.
  if ((event.Type == kEventButtonDown || event.Type == kEventRButtonDown) && IsKeyboardEnabled() && IsVisible() &&
      IsEnabled() && m_pManager && m_pManager->GetFocus() != this) {
    SetFocus();
  }
  // The wheel is left to OnScrollWheel, which a derived view calls.
  if (event.Type != kEventScrollWheel) CVerticalLayoutUI::DoEvent(event);
}

void CTreeListUI::OnRowEvent(TEventUI& event) {
  if (event.Type != kEventScrollWheel) return;
  CPaintManagerUI* pm = m_pManager ? m_pManager : owner_;
  HWND hwnd = pm ? pm->GetPaintWindow() : nullptr;
  if (!hwnd) return;
  // The rows moved under a cursor that did not: a mouse move at the same
  // spot, after the layout the scroll asked for, lets hover follow.
  POINT pt{};
  if (!::GetCursorPos(&pt) || !::ScreenToClient(hwnd, &pt)) return;
  ::PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

bool CTreeListUI::OnRowKey(TEventUI&) { return false; }

bool CTreeListUI::OnScrollWheel(WORD, short delta, int, int) {
  CheckUiThread();
  UINT lines = 3;
  if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
  if (lines == WHEEL_PAGESCROLL) {
    // "One screen at a time": a page per notch.
    const RECT area = RectShrink(m_rcItem, m_rcInset);
    const int page = std::max<int>(1, area.bottom - area.top);
    SIZE pos = GetScrollPos();
    pos.cy += delta >= 0 ? -page : page;
    SetScrollPos(pos);
    return true;
  }
  const int steps = static_cast<int>(lines) * std::abs(static_cast<int>(delta)) / WHEEL_DELTA;
  if (delta >= 0) {
    LineUp(steps);
  } else {
    LineDown(steps);
  }
  return true;
}

LRESULT CTreeListUI::MessageHandler(UINT uMsg, WPARAM, LPARAM lParam, bool&) {
  CheckUiThread();
  if ((uMsg != WM_MOUSEMOVE && uMsg != WM_MOUSELEAVE) || hot_node_ == 0) return 0;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (uMsg == WM_MOUSELEAVE) {
    // The message carries no point: take the cursor's, which has left the
    // window (a list placed at the window's corner would otherwise keep its
    // hot row).
    HWND hwnd = owner_ ? owner_->GetPaintWindow() : nullptr;
    if (!hwnd || !::GetCursorPos(&pt) || !::ScreenToClient(hwnd, &pt)) pt = POINT{};
  }
  CheckHotNodeLeave(pt);
  return 0;
}

void CTreeListUI::CheckHotNodeLeave(POINT pt) {
  RECT client = m_rcItem;
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
    client.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) client.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (!RectContains(client, pt)) SetHotNode(0);
}

void CTreeListUI::SetHotNode(TreeNodeId id) {
  if (id == hot_node_) return;
  const TreeNodeId old = hot_node_;
  hot_node_ = id;
  OnHotNodeChanged(old, id);
}

}  // namespace DuiLib
