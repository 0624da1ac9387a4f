// CTreeListUI: layout of the rows, scrolling and painting.
//
// Every listed row has a slot (its place relative to the content top) worked
// out when the rows are rebuilt. A layout finds the rows that meet the view
// by binary search over the slots, so a scroll step costs the rows in view,
// not the length of the list; only the rows in view get live controls.

#include <algorithm>
#include <climits>

#include "base/check_ui_thread.h"
#include "duilib/paint_manager.h"
#include "duilib/scrollbar.h"
#include "treelist/tree_list_ui.h"

namespace DuiLib {

using base::CheckUiThread;

namespace {

bool BarVisible(const CScrollBarUI* bar) noexcept { return bar && bar->IsVisible(); }

LONG ToCoordinate(long long value) noexcept {
  // Rows far from the view keep a rectangle that fits the coordinate type.
  return static_cast<LONG>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

void CTreeListUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CheckUiThread();
  // The rows built and placed here ask for no further layout.
  RefillScope refill(*this);
  m_items.clear();
  CControlUI::SetPos(rc, bNeedInvalidate);
  if (rows_.empty()) {
    HideRowsOutOf({});
    first_shown_ = -1;
    shown_count_ = 0;
    return;
  }
  LayoutRows();
  m_items.clear();
  // Hooks may change the list while rows are built: walk a copy.
  const auto shown = shown_nodes_;
  for (const auto& node : shown) {
    if (!node->shown || !node->parent) continue;  // hidden or removed by a hook meanwhile
    if (!node->rowInstance && !node->templateName.empty()) {
      if (CTreeListUITemplateInfo* row = GetTemplateMgr()->AcquireInstance(node->templateName)) {
        AttachRow(node->id, row);
        // A row the node did not take is handed back, never left registered.
        if (RowOf(node.get()) != row) GetTemplateMgr()->ReleaseInstance(row);
      }
    }
    CTreeListUITemplateInfo* row = RowOf(node.get());
    if (!row || !row->GetControl()) continue;
    m_items.push_back(row->GetControl());
    row->GetControl()->SetPos(node->rowRect, bNeedInvalidate);
  }
  // A hook removed listed rows while they were placed: place them once more
  // without the gaps (a layout request made inside this one is not heard).
  if (slots_dirty_ && !relaying_out_) {
    relaying_out_ = true;
    SetPos(rc, bNeedInvalidate);
    relaying_out_ = false;
  }
  if (selection_untold_.event != ReaderSelectionEvent::kNone || focus_untold_) NotifySelectionToReaders(true);
  if (expand_untold_) NotifyExpandToReaders();
}

CTreeListUI::Area CTreeListUI::RowsArea() const {
  Area area{};
  area.rc = RectShrink(m_rcItem, m_rcInset);
  const bool vertical = BarVisible(m_pVerticalScrollBar);
  const bool horizontal = BarVisible(m_pHorizontalScrollBar);
  if (vertical) area.rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (horizontal) area.rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  area.width = area.rc.right - area.rc.left;
  if (horizontal) area.width += m_pHorizontalScrollBar->GetScrollRange();
  area.start_y = area.rc.top - (vertical ? m_pVerticalScrollBar->GetScrollPos() : 0);
  area.start_x = area.rc.left - (horizontal ? m_pHorizontalScrollBar->GetScrollPos() : 0);
  return area;
}

RECT CTreeListUI::RowRectAt(std::size_t index, const Area& area) const {
  const CTreeListUINode* node = rows_[index];
  const RECT padding = node->prototype->GetPadding();
  int width = node->prototype->GetFixedWidth();
  if (width == 0) width = area.width - padding.left - padding.right;
  const long long left = area.start_x + padding.left;
  const long long top = area.start_y + slots_[index].top;
  return RECT{ToCoordinate(left), ToCoordinate(top), ToCoordinate(left + width),
              ToCoordinate(top + node->rowSize.cy)};
}

void CTreeListUI::RebuildSlotsIfNeeded() {
  if (!slots_dirty_ && slots_child_padding_ == m_iChildPadding && slots_.Size() == rows_.size()) return;
  slots_.Clear();
  slots_.Reserve(rows_.size());
  for (const CTreeListUINode* node : rows_) AddSlot(node);
  slots_dirty_ = false;
  slots_child_padding_ = m_iChildPadding;
}

void CTreeListUI::AddSlot(const CTreeListUINode* node) {
  // Hidden and floating prototypes, and removed entries, take no place.
  CControlUI* prototype = node ? node->prototype : nullptr;
  if (!prototype || !prototype->IsVisible() || prototype->IsFloat()) {
    slots_.AddSkipped();
    return;
  }
  const RECT padding = prototype->GetPadding();
  slots_.AddRow(padding.top, node->rowSize.cy, padding.bottom, m_iChildPadding);
}

void CTreeListUI::LayoutRows() {
  CheckUiThread();
  RebuildSlotsIfNeeded();
  const Area area = RowsArea();
  PlaceRows(area);
  // A range that no longer holds the position (rows removed near the end)
  // clamps it, and the container lays the rows out again at the clamped one.
  ProcessScrollBar(area.rc, 0, static_cast<int>(std::clamp<long long>(slots_.TotalHeight(), 0, INT_MAX)));
}

void CTreeListUI::PlaceRows(const Area& area) {
  first_shown_ = -1;
  shown_count_ = 0;
  std::vector<CAutoRefPtr<CTreeListUINode>> now;
  const auto [first, last] = slots_.RowsOverlapping(m_rcItem.top - area.start_y, m_rcItem.bottom - area.start_y);
  for (std::size_t i = first; i < last; ++i) {
    CTreeListUINode* node = rows_[i];
    if (!node || !slots_[i].placed) continue;
    node->rowRect = RowRectAt(i, area);
    if (RectIsEmpty(node->rowRect) || !RectsIntersect(node->rowRect, m_rcItem)) continue;
    if (first_shown_ < 0) first_shown_ = static_cast<int>(i);
    ++shown_count_;
    now.emplace_back(node);
  }
  HideRowsOutOf(now);
  for (const auto& node : now) {
    const bool was = node->shown;
    node->shown = true;
    OnRowShownChanged(!was, node->id, true);
  }
  shown_nodes_ = std::move(now);
}

void CTreeListUI::HideRowsOutOf(const std::vector<CAutoRefPtr<CTreeListUINode>>& shown) {
  const auto before = std::move(shown_nodes_);
  shown_nodes_.clear();
  for (const auto& node : before) {
    if (std::find(shown.begin(), shown.end(), node) != shown.end()) continue;
    if (node->rowInstance) ReleaseRow(node.get());
    const bool was = node->shown;
    node->shown = false;
    // A node that left the tree meanwhile gets no hook.
    if (was && node->parent) OnRowShownChanged(true, node->id, false);
  }
}

void CTreeListUI::EnsureNodeVisible(TreeNodeId id) {
  CheckUiThread();
  CTreeListUINode* node = FindNode(id);
  if (!node || !IsLaidOut(node)) return;
  RebuildSlotsIfNeeded();
  if (!slots_[node->rowIndex].placed) return;
  // Where the row sits now, also when a rebuild has not been laid out yet.
  const RECT row = RowRectAt(node->rowIndex, RowsArea());
  const LONG view_top = m_rcItem.top + m_rcInset.top;
  LONG view_bottom = m_rcItem.bottom - m_rcInset.bottom;
  if (BarVisible(m_pHorizontalScrollBar)) view_bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  if (row.top >= view_top && row.bottom < view_bottom - 50) return;
  LONG delta = 0;
  if (row.top < view_top) delta = row.top - view_top;
  if (row.bottom > view_bottom - 50) delta = row.bottom - view_bottom;
  SIZE pos = GetScrollPos();
  pos.cy += delta;
  SetScrollPos(pos);
}

void CTreeListUI::SetScrollPos(SIZE szPos) {
  CheckUiThread();
  const SIZE before = GetScrollPos();
  if (BarVisible(m_pVerticalScrollBar)) m_pVerticalScrollBar->SetScrollPos(szPos.cy);
  if (BarVisible(m_pHorizontalScrollBar)) m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
  const SIZE after = GetScrollPos();
  // Rows are never moved here: the next layout places them.
  if (after.cx != before.cx || after.cy != before.cy) NeedUpdate();
}

int CTreeListUI::LineStep() const {
  if (!m_pManager) return 8;
  const TFontInfo* font = m_pManager->GetDefaultFontInfo();
  return (font ? font->tm.tmHeight : 0) + 8;
}

void CTreeListUI::LineUp(int nLines) {
  CheckUiThread();
  SIZE pos = GetScrollPos();
  pos.cy -= LineStep() * nLines;
  SetScrollPos(pos);
}

void CTreeListUI::LineDown(int nLines) {
  CheckUiThread();
  SIZE pos = GetScrollPos();
  pos.cy += LineStep() * nLines;
  SetScrollPos(pos);
}

void CTreeListUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CheckUiThread();
  RECT paint = rcPaint;
  paint.top = m_rcItem.top;
  CVerticalLayoutUI::DoPaint(hDC, paint);
}

}  // namespace DuiLib
