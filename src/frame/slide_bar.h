#pragma once
// CSlideBarUI: a thin horizontal bar with a value in [0, range], for the
// seek bar and the volume of the transport bar. Click to jump, drag to
// follow the cursor; under the cursor it shows what the value there would
// read (the time for the seek bar). Notifications: "slidetrack" while the
// button is down (wParam = the value under the cursor), "slidechanged" when
// it is let go (the value taken). Screen readers see a slider with a name
// and its value as text, told when that text changes (so a playing video's
// bar speaks up once a second, not on every tick); Tab reaches it while it is
// usable, and the window's keys move it.

#include <cstdint>
#include <functional>
#include <string>

#include "duilib/control.h"

inline constexpr wchar_t kNotifySlideTrack[] = L"slidetrack";
inline constexpr wchar_t kNotifySlideChanged[] = L"slidechanged";

// The value at x on a track from |left| to |right| (pixels), clamped.
int64_t SlideValueAt(int x, int left, int right, int64_t range) noexcept;
// Where |value| sits on that track.
int SlidePixelOf(int64_t value, int left, int right, int64_t range) noexcept;

class CSlideBarUI : public DuiLib::CControlUI {
 public:
  using ValueText = std::function<std::wstring(int64_t value)>;

  std::wstring_view GetClass() const override { return L"SlideBarUI"; }
  void* GetInterface(std::wstring_view name) override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void DescribeAccessible(DuiLib::TAccessibleInfo& info) override;
  bool GetFocusRingRect(RECT& rc) override;

  void SetRange(int64_t range) noexcept;
  int64_t GetRange() const noexcept { return range_; }
  // Ignored while the user drags: the bar follows the hand, not the engine.
  void SetValue(int64_t value) noexcept;
  int64_t GetValue() const noexcept { return value_; }
  bool IsDragging() const noexcept { return dragging_; }
  bool IsHot() const noexcept { return hot_; }
  // What to show under the cursor; nothing when unset.
  void SetValueText(ValueText text) { value_text_ = std::move(text); }
  // What a reader hears: the bar's name and its value as text (the seek
  // bar's "1:23 / 4:56", the volume's "50%").
  void SetReaderText(std::wstring name, ValueText value);
  std::wstring ReaderValue() const;
  // The value under the cursor while it is over the bar (or dragging).
  int64_t HoverValue() const noexcept;
  // The track's ends in client pixels.
  int TrackLeft() const noexcept;
  int TrackRight() const noexcept;

 private:
  void Track(POINT pt, const wchar_t* notify);
  // Tells readers when the value's text changed since they were last told.
  void AnnounceValue();

  int64_t range_ = 0;
  int64_t value_ = 0;
  int hover_x_ = 0;
  bool hot_ = false;
  bool dragging_ = false;
  ValueText value_text_;
  std::wstring reader_name_;
  ValueText reader_value_;
  std::wstring announced_value_;
};
