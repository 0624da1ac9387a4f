#include "locallist/row_surface.h"

#include <algorithm>

#include "duilib/control.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "locallist/power_local_list.h"

namespace locallist {

namespace {
// At 96 DPI: the bar's width and its gap from the row's left edge; it is
// half as tall as the row, centred.
constexpr int kBarWidth = 3;
constexpr int kBarLeft = 1;
}  // namespace

RowSurface SurfaceOfRow(const DuiLib::CControlUI& row, const CPowerLocalListUI* list) {
  const auto id = static_cast<TreeNodeId>(row.GetInt64Data());
  const bool selected = list && id != 0 && list->IsNodeSelected(id);
  const bool hovered = list && id != 0 && list->GetHotNode() == id;
  return ComputeRowSurface(row.GetBkColor(), selected, hovered);
}

void PaintRowSurface(HDC hdc, const DuiLib::CControlUI& row, const RECT& paint, const RowSurface& surface) {
  const RECT rc = row.GetPos();
  DuiLib::CRenderEngine::DrawColor(hdc, paint, surface.fill);
  if (!surface.selection_bar) return;
  const DuiLib::CPaintManagerUI* manager = row.GetManager();
  const int width = manager ? manager->Scale(kBarWidth) : kBarWidth;
  const int left = rc.left + (manager ? manager->Scale(kBarLeft) : kBarLeft);
  const int height = std::max<int>(1, (rc.bottom - rc.top) / 2);
  const int top = rc.top + ((rc.bottom - rc.top) - height) / 2;
  const RECT bar{left, top, left + width, top + height};
  RECT visible{};
  if (::IntersectRect(&visible, &bar, &paint)) DuiLib::CRenderEngine::DrawColor(hdc, visible, kRowSelectionBar);
}

}  // namespace locallist
