// Vertical and horizontal layouts: one algorithm along either axis.

#include <algorithm>
#include <vector>

#include "duilib/container.h"
#include "duilib/scrollbar.h"

namespace DuiLib {

namespace {

struct Axis {
  bool vertical;
  long& Main(SIZE& s) const { return vertical ? s.cy : s.cx; }
  long& Cross(SIZE& s) const { return vertical ? s.cx : s.cy; }
  long Main(const RECT& r) const { return vertical ? r.bottom - r.top : r.right - r.left; }
  long Cross(const RECT& r) const { return vertical ? r.right - r.left : r.bottom - r.top; }
  long PadBefore(const RECT& p) const { return vertical ? p.top : p.left; }
  long PadAfter(const RECT& p) const { return vertical ? p.bottom : p.right; }
  long CrossPadBefore(const RECT& p) const { return vertical ? p.left : p.top; }
  long CrossPadAfter(const RECT& p) const { return vertical ? p.right : p.bottom; }
  int MinMain(const CControlUI* c) const { return vertical ? c->GetMinHeight() : c->GetMinWidth(); }
  int MaxMain(const CControlUI* c) const { return vertical ? c->GetMaxHeight() : c->GetMaxWidth(); }
  int MinCross(const CControlUI* c) const { return vertical ? c->GetMinWidth() : c->GetMinHeight(); }
  int MaxCross(const CControlUI* c) const { return vertical ? c->GetMaxWidth() : c->GetMaxHeight(); }
};

struct Slot {
  CControlUI* control;
  long main;      // resolved size along the axis
  long cross;     // requested cross size, 0 = fill
  bool stretch;   // shares the space left by the fixed children
};

long Clamp(long v, int lo, int hi) { return std::max<long>(lo, std::min<long>(v, std::max(lo, hi))); }

// Lays out children of a box along one axis; returns the content extent
// along the axis and the largest cross extent.
SIZE LayoutLine(const Axis& axis, std::vector<CControlUI*>& items, const RECT& area, SIZE scroll, int childPadding) {
  SIZE available{area.right - area.left, area.bottom - area.top};
  std::vector<Slot> slots;
  long fixedTotal = 0;
  for (CControlUI* c : items) {
    if (!c->IsVisible() || c->IsFloat()) continue;
    SIZE sz = c->EstimateSize(available);
    Slot slot{c, axis.Main(sz), axis.Cross(sz), axis.Main(sz) == 0};
    if (!slot.stretch) {
      slot.main = Clamp(slot.main, axis.MinMain(c), axis.MaxMain(c));
      fixedTotal += slot.main;
    }
    const RECT pad = c->GetPadding();
    fixedTotal += axis.PadBefore(pad) + axis.PadAfter(pad);
    slots.push_back(slot);
  }
  if (!slots.empty()) fixedTotal += childPadding * static_cast<long>(slots.size() - 1);

  // Share what is left among stretching children; one that hits its
  // minimum or maximum keeps that size and leaves the rest to the others.
  long remaining = std::max<long>(0, axis.Main(area) - fixedTotal);
  std::vector<Slot*> open;
  for (auto& s : slots)
    if (s.stretch) open.push_back(&s);
  bool settled = false;
  while (!open.empty() && !settled) {
    settled = true;
    const long share = remaining / static_cast<long>(open.size());
    for (auto it = open.begin(); it != open.end(); ++it) {
      Slot* s = *it;
      const long clamped = Clamp(share, axis.MinMain(s->control), axis.MaxMain(s->control));
      if (clamped != share) {
        s->main = clamped;
        remaining = std::max<long>(0, remaining - clamped);
        open.erase(it);
        settled = false;
        break;
      }
    }
  }
  if (!open.empty()) {
    const long share = remaining / static_cast<long>(open.size());
    long extra = remaining - share * static_cast<long>(open.size());
    for (Slot* s : open) {
      s->main = share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
  }

  long pos = (axis.vertical ? area.top - scroll.cy : area.left - scroll.cx);
  const long crossStart = (axis.vertical ? area.left - scroll.cx : area.top - scroll.cy);
  long extent = 0;
  long crossExtent = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    const RECT pad = s.control->GetPadding();
    long cross = s.cross == 0 ? axis.Cross(area) - axis.CrossPadBefore(pad) - axis.CrossPadAfter(pad) : s.cross;
    cross = Clamp(cross, axis.MinCross(s.control), axis.MaxCross(s.control));
    const long start = pos + axis.PadBefore(pad);
    const long crossPos = crossStart + axis.CrossPadBefore(pad);
    RECT rc = axis.vertical ? RECT{crossPos, start, crossPos + cross, start + s.main}
                            : RECT{start, crossPos, start + s.main, crossPos + cross};
    s.control->SetPos(rc);
    const long step = axis.PadBefore(pad) + s.main + axis.PadAfter(pad);
    pos += step + childPadding;
    extent += step + (i > 0 ? childPadding : 0);
    crossExtent = std::max(crossExtent, cross + axis.CrossPadBefore(pad) + axis.CrossPadAfter(pad));
  }
  return axis.vertical ? SIZE{crossExtent, extent} : SIZE{extent, crossExtent};
}

}  // namespace

std::wstring_view CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

void* CVerticalLayoutUI::GetInterface(std::wstring_view name) {
  if (name == L"VerticalLayout") return this;
  return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  const CInvalidateBatchUI batch(GetManager());  // one repaint request for all children
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT area = GetContentRect();
  const SIZE needed = LayoutLine(Axis{true}, m_items, area, GetScrollPos(), m_iChildPadding);
  for (CControlUI* c : m_items)
    if (c->IsVisible() && c->IsFloat()) SetFloatChildPos(c);
  ProcessScrollBar(area, m_pHorizontalScrollBar ? needed.cx : 0, needed.cy);
}

std::wstring_view CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

void* CHorizontalLayoutUI::GetInterface(std::wstring_view name) {
  if (name == L"HorizontalLayout") return this;
  return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  const CInvalidateBatchUI batch(GetManager());  // one repaint request for all children
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT area = GetContentRect();
  const SIZE needed = LayoutLine(Axis{false}, m_items, area, GetScrollPos(), m_iChildPadding);
  for (CControlUI* c : m_items)
    if (c->IsVisible() && c->IsFloat()) SetFloatChildPos(c);
  ProcessScrollBar(area, needed.cx, m_pVerticalScrollBar ? needed.cy : 0);
}

}  // namespace DuiLib
