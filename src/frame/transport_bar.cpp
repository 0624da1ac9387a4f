#include "frame/transport_bar.h"

#include "duilib/dpi.h"
#include "duilib/paint_manager.h"
#include "frame/transport_fit.h"

namespace {

constexpr std::wstring_view kSeekBar = L"SeekBar";
constexpr std::wstring_view kVolumeBar = L"VolumeBar";
constexpr std::wstring_view kTimeText = L"TimeText";

int OuterWidth(DuiLib::CControlUI* control, SIZE available) {
  const RECT pad = control->GetPadding();
  return control->EstimateSize(available).cx + pad.left + pad.right;
}

}  // namespace

std::wstring_view CTransportBarUI::GetClass() const { return L"TransportBarUI"; }

void* CTransportBarUI::GetInterface(std::wstring_view name) {
  if (name == L"TransportBar") return this;
  return CHorizontalLayoutUI::GetInterface(name);
}

void CTransportBarUI::SetPos(RECT rc, bool bNeedInvalidate) {
  FitParts(rc);
  CHorizontalLayoutUI::SetPos(rc, bNeedInvalidate);
}

void CTransportBarUI::FitParts(const RECT& rc) {
  const RECT inset = GetInset();
  const SIZE available{rc.right - rc.left - inset.left - inset.right, rc.bottom - rc.top - inset.top - inset.bottom};
  transport_fit::Widths widths;
  widths.bar = available.cx;
  DuiLib::CControlUI* volume = nullptr;
  DuiLib::CControlUI* time = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    DuiLib::CControlUI* c = GetItemAt(i);
    if (!c || c->IsFloat()) continue;
    const std::wstring_view name = c->GetName();
    if (name == kVolumeBar) {
      volume = c;
      widths.volume = OuterWidth(c, available);
    } else if (name == kTimeText) {
      time = c;
      widths.time = OuterWidth(c, available);
    } else if (name == kSeekBar) {
      const RECT pad = c->GetPadding();
      widths.seek_pad = pad.left + pad.right;
    } else if (c->IsVisible()) {
      widths.fixed += OuterWidth(c, available);
    }
  }
  if (!volume || !time) return;
  const int dpi = GetManager() ? GetManager()->GetDpi() : DuiLib::kDefaultDpi;
  widths.min_seek = DuiLib::ScaleByDpi(transport_fit::kMinSeekWidth, dpi);
  const transport_fit::Fit fit = transport_fit::FitTransport(widths);
  // Only a change asks for another layout.
  if (volume->IsVisible() != fit.volume) volume->SetVisible(fit.volume);
  if (time->IsVisible() != fit.time) time->SetVisible(fit.time);
}
