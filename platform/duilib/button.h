#pragma once
// CButtonUI: a label that reacts to the mouse, with an image and text colour
// per state; a left click sends "click". COptionUI: a button that stays
// selected, one per group.

#include "duilib/label.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  bool Activate() override;
  void SetEnabled(bool bEnable = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void PaintText(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;

  const std::wstring& GetNormalImage() const noexcept { return m_sNormalImage; }
  void SetNormalImage(std::wstring_view desc);
  const std::wstring& GetHotImage() const noexcept { return m_sHotImage; }
  void SetHotImage(std::wstring_view desc);
  const std::wstring& GetPushedImage() const noexcept { return m_sPushedImage; }
  void SetPushedImage(std::wstring_view desc);
  const std::wstring& GetFocusedImage() const noexcept { return m_sFocusedImage; }
  void SetFocusedImage(std::wstring_view desc);
  const std::wstring& GetDisabledImage() const noexcept { return m_sDisabledImage; }
  void SetDisabledImage(std::wstring_view desc);
  DWORD GetHotTextColor() const noexcept { return m_dwHotTextColor; }
  void SetHotTextColor(DWORD argb) noexcept { m_dwHotTextColor = argb; }
  DWORD GetPushedTextColor() const noexcept { return m_dwPushedTextColor; }
  void SetPushedTextColor(DWORD argb) noexcept { m_dwPushedTextColor = argb; }
  DWORD GetHotBkColor() const noexcept { return m_dwHotBkColor; }
  void SetHotBkColor(DWORD argb) noexcept { m_dwHotBkColor = argb; }

  bool IsHot() const noexcept { return m_bHot; }
  bool IsPushed() const noexcept { return m_bPushed; }

 protected:
  bool m_bHot = false;
  bool m_bPushed = false;  // left button held down on the control
  bool m_bPushedInside = false;
  std::wstring m_sNormalImage;
  std::wstring m_sHotImage;
  std::wstring m_sPushedImage;
  std::wstring m_sFocusedImage;
  std::wstring m_sDisabledImage;
  DWORD m_dwHotTextColor = 0;
  DWORD m_dwPushedTextColor = 0;
  DWORD m_dwHotBkColor = 0;
};

class COptionUI : public CButtonUI {
 public:
  ~COptionUI() override;

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  bool Activate() override;
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintText(HDC hDC) override;

  bool IsSelected() const noexcept { return m_bSelected; }
  // Selecting an option of a group unselects the others of that group in
  // the same window; sends "selectchanged" when the state changes.
  void Selected(bool bSelected, bool bNotify = true);
  const std::wstring& GetGroup() const noexcept { return m_sGroupName; }
  void SetGroup(std::wstring_view group) { m_sGroupName = group; }
  const std::wstring& GetSelectedImage() const noexcept { return m_sSelectedImage; }
  void SetSelectedImage(std::wstring_view desc);
  DWORD GetSelectedTextColor() const noexcept { return m_dwSelectedTextColor; }
  void SetSelectedTextColor(DWORD argb) noexcept { m_dwSelectedTextColor = argb; }

 private:
  bool m_bSelected = false;
  std::wstring m_sGroupName;
  std::wstring m_sSelectedImage;
  std::wstring m_sSelectedHotImage;
  DWORD m_dwSelectedTextColor = 0;
};

}  // namespace DuiLib
