#pragma once
// CScrollBarUI: a track with a draggable thumb, owned by a container.

#include "duilib/control.h"
#include "duilib/dpi.h"

namespace DuiLib {

class CContainerUI;

class CScrollBarUI : public CControlUI {
 public:
  CScrollBarUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  CContainerUI* GetOwner() const noexcept { return m_pOwner; }
  void SetOwner(CContainerUI* pOwner) noexcept { m_pOwner = pOwner; }
  bool IsHorizontal() const noexcept { return m_bHorizontal; }
  void SetHorizontal(bool bHorizontal = true);
  int GetScrollRange() const noexcept { return m_nRange; }
  void SetScrollRange(int nRange);
  int GetScrollPos() const noexcept { return m_nScrollPos; }
  // Clamped to [0, range]; tells the owner when the position changed.
  void SetScrollPos(int nPos);
  int GetLineSize() const noexcept { return m_nLineSize; }
  void SetLineSize(int nSize) noexcept { m_nLineSize = nSize > 0 ? nSize : 1; }
  RECT GetThumbRect() const noexcept { return m_rcThumb; }

  // The default thickness follows the window's DPI until the skin gives one.
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  void RescaleDpi(int oldDpi, int newDpi) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;

 private:
  void UpdateThumb();
  int PageSize() const noexcept;

  CContainerUI* m_pOwner = nullptr;
  bool m_bHorizontal = false;
  bool m_bDefaultThickness = true;
  int m_nThicknessDpi = kDefaultDpi;  // the DPI the default thickness is for
  int m_nRange = 100;
  int m_nScrollPos = 0;
  int m_nLineSize = 8;
  RECT m_rcThumb{};
  bool m_bDragging = false;
  bool m_bHot = false;
  POINT m_ptDragStart{};
  int m_nDragStartPos = 0;
  DWORD m_dwThumbColor = 0xFF8A8A8A;
  DWORD m_dwThumbHotColor = 0xFFB0B0B0;
  std::wstring m_sThumbImage;
  std::wstring m_sThumbHotImage;
};

}  // namespace DuiLib
