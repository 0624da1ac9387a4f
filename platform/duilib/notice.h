#pragma once
// CNoticeUI ("Notice" in skin XML): one line that tells the user what just
// happened, without a modal box, and goes by itself after a few seconds. It
// may carry one link at its right ("撤销", "打开") that runs an action and
// closes the notice. A newer notice replaces the one showing. Its colours
// come from the skin: bkcolor, bordercolor, textcolor and linkcolor.

#include <functional>
#include <string>

#include "duilib/label.h"

namespace DuiLib {

class CNoticeUI : public CLabelUI {
 public:
  static constexpr UINT kDefaultShowMs = 4000;
  // The control's timer (kEventTimer's wParam) that hides it.
  static constexpr UINT kHideTimer = 1;

  CNoticeUI();
  ~CNoticeUI() override;

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // Shows text (and the link, when link_text is not empty) for show_ms.
  void Show(std::wstring_view text, std::wstring_view link_text = {}, std::function<void()> action = {},
            UINT show_ms = kDefaultShowMs);
  // Hides the notice; its link no longer acts.
  void Dismiss();

  const std::wstring& GetLinkText() const noexcept { return m_sLinkText; }
  // Where the link was drawn at the last paint (empty without a link).
  RECT GetLinkRect() const noexcept { return m_rcLink; }
  DWORD GetLinkColor() const noexcept { return m_dwLinkColor; }
  // How long the notice showing was asked to stay.
  UINT GetShowMs() const noexcept { return m_uShowMs; }

  void DoEvent(TEventUI& event) override;
  void PaintBkColor(HDC hDC) override;
  void PaintText(HDC hDC) override;
  void PaintBorder(HDC hDC) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;

 private:
  void DrawIn(HDC hDC, RECT& rc, std::wstring_view text, DWORD color, UINT style) const;

  std::wstring m_sLinkText;
  std::function<void()> m_fnAction;
  DWORD m_dwLinkColor = 0xFF3287FB;
  RECT m_rcLink{};
  UINT m_uShowMs = 0;
};

}  // namespace DuiLib
