#pragma once
// CListUI: a vertical list of selectable items; CListContainerElementUI: an
// item that is itself a container of controls. Items reach the list through
// IListOwnerUI and the list reaches items through IListItemUI.

#include <string>

#include "duilib/container.h"

namespace DuiLib {

// How the list draws its items; shared by every item of one list.
struct TListInfoUI {
  int nFont = -1;
  UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
  RECT rcTextPadding{};
  DWORD dwTextColor = 0xFF000000;
  DWORD dwBkColor = 0;
  std::wstring sBkImage;
  bool bAlternateBk = false;
  DWORD dwSelectedTextColor = 0xFF000000;
  DWORD dwSelectedBkColor = 0xFFC1E3FF;
  std::wstring sSelectedImage;
  DWORD dwHotTextColor = 0xFF000000;
  DWORD dwHotBkColor = 0xFFE9F5FF;
  std::wstring sHotImage;
  DWORD dwDisabledTextColor = 0xFFCCCCCC;
  DWORD dwDisabledBkColor = 0xFFFFFFFF;
  DWORD dwLineColor = 0;
  bool bShowHtml = false;
};

class IListOwnerUI {
 public:
  virtual TListInfoUI* GetListInfo() = 0;
  virtual int GetCurSel() const = 0;
  virtual bool SelectItem(int iIndex, bool bTakeFocus = false) = 0;
  virtual void DoEvent(TEventUI& event) = 0;

 protected:
  ~IListOwnerUI() = default;
};

class IListItemUI {
 public:
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int iIndex) = 0;
  virtual IListOwnerUI* GetOwner() = 0;
  virtual void SetOwner(CControlUI* pOwner) = 0;
  virtual bool IsSelected() const = 0;
  virtual bool Select(bool bSelect = true) = 0;
  virtual void DrawItemText(HDC hDC, const RECT& rcItem) = 0;

 protected:
  ~IListItemUI() = default;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
 public:
  CListUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // A row of header controls shown above the items; hide it when unused.
  CHorizontalLayoutUI* GetHeader() noexcept { return &m_header; }

  // IContainerUI: items that answer "ListItem" get this list as owner and
  // their index.
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;
  bool SetItemIndex(CControlUI* pControl, int iIndex) override;

  // IListOwnerUI
  TListInfoUI* GetListInfo() override { return &m_listInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int iIndex, bool bTakeFocus = false) override;
  void DoEvent(TEventUI& event) override;

  int FindSelectable(int iIndex, bool bForward = true) const override;
  void EnsureVisible(int iIndex);
  // The focus ring goes round the selected item, inside the list.
  bool GetFocusRingRect(RECT& rc) override;
  void PageUp() override;
  void PageDown() override;
  // With scroll-select on, the wheel moves the selection instead of the view.
  bool GetScrollSelect() const noexcept { return m_bScrollSelect; }
  void SetScrollSelect(bool bScrollSelect) noexcept { m_bScrollSelect = bScrollSelect; }

  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void RescaleDpi(int oldDpi, int newDpi) override;
  CControlUI* FindControl(const FindControlTest& test, unsigned flags, POINT pt = {}) override;

 private:
  void ReindexFrom(int iIndex);
  int HeaderHeight();

  int m_nAppliedHeader = 0;  // header height currently added to the top inset

  CHorizontalLayoutUI m_header;
  TListInfoUI m_listInfo;
  int m_iCurSel = -1;
  bool m_bScrollSelect = false;
};

class CListContainerElementUI : public CContainerUI, public IListItemUI {
 public:
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // IListItemUI
  int GetIndex() const override { return m_iIndex; }
  void SetIndex(int iIndex) override { m_iIndex = iIndex; }
  IListOwnerUI* GetOwner() override { return m_pOwner; }
  void SetOwner(CControlUI* pOwner) override;
  bool IsSelected() const override { return m_bSelected; }
  bool Select(bool bSelect = true) override;
  void DrawItemText(HDC hDC, const RECT& rcItem) override;

  bool IsHot() const noexcept { return m_bHot; }
  // Sends "itemactivate"; false when the item cannot act.
  bool Activate() override;
  // Items touch their neighbours: the ring goes just inside the item.
  bool GetFocusRingRect(RECT& rc) override;
  void SetVisible(bool bVisible = true) override;
  void SetEnabled(bool bEnable = true) override;
  void DoEvent(TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  // Background by state from the owner's list information.
  virtual void DrawItemBk(HDC hDC, const RECT& rcItem);

 protected:
  int m_iIndex = -1;
  bool m_bSelected = false;
  bool m_bHot = false;
  IListOwnerUI* m_pOwner = nullptr;
};

}  // namespace DuiLib
