#pragma once
// CContainerUI: a control that holds child controls, with inset, child
// padding and optional scroll bars. Children fill the inset area unless
// they float.

#include <vector>

#include "duilib/control.h"
#include "duilib/invalidate_batch.h"

namespace DuiLib {

class CScrollBarUI;

class CContainerUI : public CControlUI, public IContainerUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // IContainerUI
  CControlUI* GetItemAt(int iIndex) const override;
  int GetItemIndex(CControlUI* pControl) const override;
  bool SetItemIndex(CControlUI* pControl, int iIndex) override;
  int GetCount() const override;
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  // Remove and RemoveAt destroy the child when automatic destruction is on.
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;

  // Opened by a container inside its own SetPos to rebuild its child list
  // (a virtual list refilling its rows for the new position): Add, AddAt,
  // Remove, RemoveAt and RemoveAll, and the size setters of the children,
  // request no new layout while it is open; the container lays its children
  // out before that SetPos ends. What they invalidate meanwhile reaches the
  // window as one request when the scope ends.
  class RefillScope {
   public:
    explicit RefillScope(CContainerUI& container) noexcept
        : m_container(container), m_batch(container.GetManager()) {
      ++m_container.m_nRefillDepth;
    }
    ~RefillScope() { --m_container.m_nRefillDepth; }
    RefillScope(const RefillScope&) = delete;
    RefillScope& operator=(const RefillScope&) = delete;

   private:
    CContainerUI& m_container;
    const CInvalidateBatchUI m_batch;
  };

  // Takes a child out without destroying it, whatever the automatic
  // destruction: the manager forgets it (hover, focus, timers), it has no
  // parent any more, and the caller owns it. False when it is no child.
  bool TakeOut(CControlUI* pControl);
  // The child list itself; a caller that takes an entry out owns it.
  std::vector<CControlUI*>& GetItems() noexcept { return m_items; }
  bool IsAutoDestroy() const noexcept { return m_bAutoDestroy; }
  void SetAutoDestroy(bool bAuto) noexcept { m_bAutoDestroy = bAuto; }
  bool IsDelayedDestroy() const noexcept { return m_bDelayedDestroy; }
  void SetDelayedDestroy(bool bDelayed) noexcept { m_bDelayedDestroy = bDelayed; }
  RECT GetInset() const noexcept { return m_rcInset; }
  void SetInset(RECT rc);
  int GetChildPadding() const noexcept { return m_iChildPadding; }
  void SetChildPadding(int padding);
  bool IsMouseChildEnabled() const noexcept { return m_bMouseChildEnabled; }
  void SetMouseChildEnabled(bool bEnable = true) noexcept { m_bMouseChildEnabled = bEnable; }

  // First child (at or after index going forward, at or before it going
  // backward) that is visible and enabled and can be selected; -1 if none.
  virtual int FindSelectable(int iIndex, bool bForward = true) const;
  // Searches the subtree for a control whose name equals name exactly.
  CControlUI* FindSubControlEx(std::wstring_view name);

  // Scrolling.
  void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
  CScrollBarUI* GetVerticalScrollBar() const noexcept { return m_pVerticalScrollBar; }
  CScrollBarUI* GetHorizontalScrollBar() const noexcept { return m_pHorizontalScrollBar; }
  virtual SIZE GetScrollPos() const;
  virtual SIZE GetScrollRange() const;
  virtual void SetScrollPos(SIZE szPos);
  virtual void LineUp(int nLines = 1);
  virtual void LineDown(int nLines = 1);
  virtual void PageUp();
  virtual void PageDown();
  virtual void HomeUp();
  virtual void EndDown();
  virtual void LineLeft();
  virtual void LineRight();
  // Shows, hides and sizes the scroll bars for content of the given size in
  // the area rc (which already excludes the bars).
  virtual void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);

  // CControlUI
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;
  void DoEvent(TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void RescaleDpi(int oldDpi, int newDpi) override;
  CControlUI* FindControl(const FindControlTest& test, unsigned flags, POINT pt = {}) override;

 protected:
  // The area children are laid out in: the control's rectangle without
  // inset and visible scroll bars.
  RECT GetContentRect() const;
  // Places a floating child relative to this container's top-left.
  void SetFloatChildPos(CControlUI* pControl);
  void LayoutScrollBars(const RECT& rc);
  void DestroyChild(CControlUI* pControl);

  std::vector<CControlUI*> m_items;
  RECT m_rcInset{};
  int m_iChildPadding = 0;
  bool m_bAutoDestroy = true;
  bool m_bDelayedDestroy = true;
  bool m_bMouseChildEnabled = true;
  CScrollBarUI* m_pVerticalScrollBar = nullptr;
  CScrollBarUI* m_pHorizontalScrollBar = nullptr;
  int m_nLineSize = 0;  // 0: the default font's height + 8
  int m_nScrollRelayouts = 0;
};

// Children stacked top to bottom; a child with no fixed height shares the
// height left by the fixed ones.
class CVerticalLayoutUI : public CContainerUI {
 public:
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};

// Children placed left to right; a child with no fixed width shares the
// width left by the fixed ones.
class CHorizontalLayoutUI : public CContainerUI {
 public:
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};

}  // namespace DuiLib
