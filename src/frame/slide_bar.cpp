#include "frame/slide_bar.h"

#include <oleacc.h>

#include <algorithm>

#include "duilib/accessible_control.h"
#include "duilib/gdi_handles.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace {

// The look's numbers at 96 DPI: a 4 px track, 6 px under the cursor, a
// 12 px round thumb shown on hover; the hover text in a small box above.
constexpr int kTrackHeight = 4;
constexpr int kHotTrackHeight = 6;
constexpr int kThumbSize = 12;
constexpr int kHoverBoxHeight = 18;
constexpr int kHoverBoxPadding = 6;
constexpr DWORD kPlayedColour = 0xFF3287FB;
constexpr DWORD kRestColour = 0xFF3A3735;
constexpr DWORD kThumbColour = 0xFFE6E3E0;
constexpr DWORD kHoverBoxColour = 0xFF34312F;
constexpr DWORD kHoverTextColour = 0xFFE6E3E0;

RECT CentredBand(const RECT& rc, int left, int right, int height) {
  const int middle = (rc.top + rc.bottom) / 2;
  return RECT{left, middle - height / 2, right, middle - height / 2 + height};
}

}  // namespace

int64_t SlideValueAt(int x, int left, int right, int64_t range) noexcept {
  if (range <= 0 || right <= left) return 0;
  const int clamped = std::clamp(x, left, right);
  return static_cast<int64_t>(clamped - left) * range / (right - left);
}

int SlidePixelOf(int64_t value, int left, int right, int64_t range) noexcept {
  if (range <= 0 || right <= left) return left;
  const int64_t clamped = std::clamp<int64_t>(value, 0, range);
  return left + static_cast<int>(clamped * (right - left) / range);
}

void* CSlideBarUI::GetInterface(std::wstring_view name) {
  if (name == L"SlideBar") return this;
  // A usable bar is a Tab stop (the paint manager passes disabled ones by).
  if (name == L"TabStop") return this;
  return CControlUI::GetInterface(name);
}

void CSlideBarUI::SetRange(int64_t range) noexcept {
  range = std::max<int64_t>(range, 0);
  if (range == range_) return;
  range_ = range;
  value_ = std::min(value_, range_);
  Invalidate();
  AnnounceValue();
}

void CSlideBarUI::SetValue(int64_t value) noexcept {
  if (dragging_) return;
  value = std::clamp<int64_t>(value, 0, range_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
  AnnounceValue();
}

void CSlideBarUI::SetReaderText(std::wstring name, ValueText value) {
  reader_name_ = std::move(name);
  reader_value_ = std::move(value);
  announced_value_ = ReaderValue();
}

std::wstring CSlideBarUI::ReaderValue() const { return reader_value_ ? reader_value_(value_) : std::to_wstring(value_); }

void CSlideBarUI::AnnounceValue() {
  std::wstring now = ReaderValue();
  if (now == announced_value_) return;
  announced_value_ = std::move(now);
  DuiLib::NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE, this);
}

void CSlideBarUI::DescribeAccessible(DuiLib::TAccessibleInfo& info) {
  info.role = ROLE_SYSTEM_SLIDER;
  info.name = reader_name_.empty() ? GetToolTip() : reader_name_;
  info.value = ReaderValue();
}

bool CSlideBarUI::GetFocusRingRect(RECT& rc) {
  // Around the track and its thumb, not the whole height of the bar.
  const RECT& pos = GetPos();
  const int half = ScaleSkin(kThumbSize) / 2 + ScaleSkin(3);
  const int middle = (pos.top + pos.bottom) / 2;
  rc = RECT{pos.left, std::max(static_cast<int>(pos.top), middle - half), pos.right,
            std::min(static_cast<int>(pos.bottom), middle + half)};
  return true;
}

int CSlideBarUI::TrackLeft() const noexcept { return GetPos().left + ScaleSkin(kThumbSize / 2); }
int CSlideBarUI::TrackRight() const noexcept {
  return std::max(TrackLeft(), static_cast<int>(GetPos().right - ScaleSkin(kThumbSize / 2)));
}

int64_t CSlideBarUI::HoverValue() const noexcept { return SlideValueAt(hover_x_, TrackLeft(), TrackRight(), range_); }

void CSlideBarUI::Track(POINT pt, const wchar_t* notify) {
  hover_x_ = pt.x;
  value_ = SlideValueAt(pt.x, TrackLeft(), TrackRight(), range_);
  Invalidate();
  AnnounceValue();
  if (m_pManager) m_pManager->SendNotify(this, notify, static_cast<WPARAM>(value_), 0);
}

void CSlideBarUI::DoEvent(DuiLib::TEventUI& event) {
  const bool usable = IsEnabled() && range_ > 0;
  switch (event.Type) {
    case DuiLib::kEventMouseEnter:
      hot_ = true;
      hover_x_ = event.ptMouse.x;
      Invalidate();
      return;
    case DuiLib::kEventMouseLeave:
      hot_ = false;
      Invalidate();
      return;
    case DuiLib::kEventMouseMove:
      hover_x_ = event.ptMouse.x;
      if (dragging_) {
        dragging_ = false;  // Track sets the value even while dragging
        Track(event.ptMouse, kNotifySlideTrack);
        dragging_ = true;
      } else {
        Invalidate();
      }
      return;
    case DuiLib::kEventButtonDown:
    case DuiLib::kEventDblClick:
      if (!usable) return;
      Track(event.ptMouse, kNotifySlideTrack);
      dragging_ = true;
      if (m_pManager) m_pManager->SetCapture();
      return;
    case DuiLib::kEventButtonUp:
      if (!dragging_) return;
      dragging_ = false;
      if (m_pManager) m_pManager->ReleaseCapture();
      Track(event.ptMouse, kNotifySlideChanged);
      return;
    default:
      CControlUI::DoEvent(event);
  }
}

void CSlideBarUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CControlUI::DoPaint(hDC, rcPaint);
  const RECT& rc = GetPos();
  const bool usable = IsEnabled() && range_ > 0;
  const bool lifted = usable && (hot_ || dragging_);
  const int left = TrackLeft();
  const int right = TrackRight();
  const int height = ScaleSkin(lifted ? kHotTrackHeight : kTrackHeight);
  const RECT track = CentredBand(rc, left, right, height);
  DuiLib::CRenderEngine::DrawColor(hDC, track, kRestColour);
  if (!usable) return;
  const int at = SlidePixelOf(value_, left, right, range_);
  if (at > left) DuiLib::CRenderEngine::DrawColor(hDC, RECT{left, track.top, at, track.bottom}, kPlayedColour);
  if (!lifted) return;

  const int thumb = ScaleSkin(kThumbSize);
  const RECT knob = CentredBand(rc, at - thumb / 2, at - thumb / 2 + thumb, thumb);
  DuiLib::UniqueHandle<HBRUSH> brush(::CreateSolidBrush(DuiLib::CRenderEngine::ToColorRef(kThumbColour)));
  DuiLib::UniqueHandle<HPEN> pen(::CreatePen(PS_NULL, 0, 0));
  {
    DuiLib::ScopedSelect select_brush(hDC, brush.get());
    DuiLib::ScopedSelect select_pen(hDC, pen.get());
    ::Ellipse(hDC, knob.left, knob.top, knob.right + 1, knob.bottom + 1);
  }

  if (!value_text_) return;
  const std::wstring text = value_text_(dragging_ ? value_ : HoverValue());
  if (text.empty()) return;
  const SIZE size = DuiLib::CRenderEngine::GetTextSize(hDC, m_pManager, text, -1, DT_SINGLELINE);
  const int box_width = size.cx + 2 * ScaleSkin(kHoverBoxPadding);
  const int box_height = ScaleSkin(kHoverBoxHeight);
  const int centre = dragging_ ? at : std::clamp(hover_x_, left, right);
  const int box_left = std::clamp(centre - box_width / 2, static_cast<int>(rc.left),
                                  std::max(static_cast<int>(rc.left), static_cast<int>(rc.right) - box_width));
  const int box_bottom = track.top - ScaleSkin(2);
  RECT box{box_left, std::max(static_cast<int>(rc.top), box_bottom - box_height), box_left + box_width, box_bottom};
  DuiLib::CRenderEngine::DrawColor(hDC, box, kHoverBoxColour);
  DuiLib::CRenderEngine::DrawText(hDC, m_pManager, box, text, kHoverTextColour, -1,
                                  DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}
