#include "duilib/focus_ring.h"

#include <oleacc.h>
#include <objidl.h>  // WIN32_LEAN_AND_MEAN leaves out what GDI+ needs
#include <gdiplus.h>

#include <algorithm>

#include "duilib/accessible_control.h"
#include "duilib/control.h"
#include "duilib/paint_manager.h"

namespace DuiLib {
namespace {

// The rectangle a ring is repainted with: the ring and its smoothed edge.
RECT RepaintRect(const RECT& ring) {
  RECT rc = ring;
  ::InflateRect(&rc, 1, 1);
  return rc;
}

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r, float radius) {
  const float d = std::min({radius * 2, r.Width, r.Height});
  if (d <= 0) {
    path.AddRectangle(r);
    return;
  }
  path.AddArc(r.X, r.Y, d, d, 180, 90);
  path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
  path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
  path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
  path.CloseFigure();
}

}  // namespace

void CPaintManagerUI::ShowFocusCues(bool bShow) {
  if (m_bFocusCues == bShow) return;
  m_bFocusCues = bShow;
  RefreshFocusRing(this);
}

bool FocusRingRect(CPaintManagerUI* pm, RECT* ring) {
  if (!pm || !pm->GetRoot() || !pm->AreFocusCuesShown()) return false;
  CControlUI* focus = pm->GetFocus();
  if (!focus) {
    // A menu takes the arrows at its root list without a focused control.
    CControlUI* root = pm->GetRoot();
    if (!root->GetInterface(L"IListOwner")) return false;
    focus = root;
  } else if (!(DescribeForReader(*focus).state & STATE_SYSTEM_FOCUSABLE)) {
    return false;  // a label that a click focused takes no keys
  }
  if (!focus->IsVisible()) return false;
  RECT rc{};
  if (!focus->GetFocusRingRect(rc) || ::IsRectEmpty(&rc)) return false;
  *ring = rc;
  return true;
}

void PaintFocusRing(CPaintManagerUI* pm, HDC hdc, const RECT& rcPaint) {
  RECT ring{};
  const bool shown = FocusRingRect(pm, &ring);
  pm->SetPaintedFocusRing(shown ? ring : RECT{});
  const RECT touched = RepaintRect(ring);
  RECT visible{};
  if (!shown || !::IntersectRect(&visible, &touched, &rcPaint)) return;
  Gdiplus::Graphics graphics(hdc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetClip(Gdiplus::Rect(rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top));
  const float width = static_cast<float>(pm->Scale(kFocusRingWidth));
  // The pen is centred on its path: the path runs half a pen inside the ring.
  const Gdiplus::RectF path_rect(static_cast<float>(ring.left) + width / 2, static_cast<float>(ring.top) + width / 2,
                                 static_cast<float>(ring.right - ring.left) - width,
                                 static_cast<float>(ring.bottom - ring.top) - width);
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, path_rect, static_cast<float>(pm->Scale(kFocusRingRadius)));
  Gdiplus::Pen pen(Gdiplus::Color(kFocusRingColor), width);
  graphics.DrawPath(&pen, &path);
}

void RefreshFocusRing(CPaintManagerUI* pm) {
  if (!pm || !pm->GetPaintWindow()) return;
  RECT now{};
  if (!FocusRingRect(pm, &now)) now = RECT{};
  const RECT was = pm->GetPaintedFocusRing();
  if (::EqualRect(&now, &was)) return;
  if (!::IsRectEmpty(&was)) pm->Invalidate(RepaintRect(was));
  if (!::IsRectEmpty(&now)) pm->Invalidate(RepaintRect(now));
}

}  // namespace DuiLib
