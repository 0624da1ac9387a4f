#pragma once
// CControlUI: the base of every element of a window's control tree.

#include <cstdint>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "duilib/ui_defs.h"

namespace DuiLib {

// What a screen reader is told about a control, in MSAA terms: a role
// (ROLE_SYSTEM_*; 0 = not shown itself, its children stand in its place), a
// name, a value (an outline item's level, a list's count), a description and
// the states the control itself knows (STATE_SYSTEM_*). The toolkit adds
// focused, focusable, unavailable and invisible from the control's flags.
struct TAccessibleInfo {
  long role = 0;
  std::wstring name;
  std::wstring value;
  std::wstring description;
  unsigned long state = 0;
};

class CControlUI {
 public:
  CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;
  virtual ~CControlUI();

  // Identity.
  virtual std::wstring_view GetClass() const;
  virtual void* GetInterface(std::wstring_view name);
  const std::wstring& GetName() const noexcept { return m_sName; }
  void SetName(std::wstring_view name) { m_sName = name; }

  // Tree and window.
  CPaintManagerUI* GetManager() const noexcept { return m_pManager; }
  virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
  CControlUI* GetParent() const noexcept { return m_pParent; }

  // Text.
  virtual const std::wstring& GetText() const { return m_sText; }
  virtual void SetText(std::wstring_view text);
  const std::wstring& GetToolTip() const noexcept { return m_sToolTip; }
  void SetToolTip(std::wstring_view text) { m_sToolTip = text; }

  // Look.
  DWORD GetBkColor() const noexcept { return m_dwBackColor; }
  void SetBkColor(DWORD argb);
  const std::wstring& GetBkImage() const noexcept { return m_sBkImage; }
  void SetBkImage(std::wstring_view desc);
  DWORD GetBorderColor() const noexcept { return m_dwBorderColor; }
  void SetBorderColor(DWORD argb);
  int GetBorderSize() const noexcept { return m_nBorderSize; }
  void SetBorderSize(int size);

  // Position and size.
  const RECT& GetPos() const noexcept { return m_rcItem; }
  virtual void SetPos(RECT rc, bool bNeedInvalidate = true);
  int GetWidth() const noexcept { return m_rcItem.right - m_rcItem.left; }
  int GetHeight() const noexcept { return m_rcItem.bottom - m_rcItem.top; }
  RECT GetPadding() const noexcept { return m_rcPadding; }
  void SetPadding(RECT rc);
  // For a floating control: its rectangle relative to the parent's top-left.
  RECT GetFloatPos() const noexcept { return m_rcFloat; }
  void SetFloatPos(RECT rc);
  int GetFixedWidth() const noexcept { return m_cxyFixed.cx; }
  void SetFixedWidth(int cx);
  int GetFixedHeight() const noexcept { return m_cxyFixed.cy; }
  void SetFixedHeight(int cy);
  int GetMinWidth() const noexcept { return m_cxyMin.cx; }
  void SetMinWidth(int cx);
  int GetMaxWidth() const noexcept { return m_cxyMax.cx; }
  void SetMaxWidth(int cx);
  int GetMinHeight() const noexcept { return m_cxyMin.cy; }
  void SetMinHeight(int cy);
  int GetMaxHeight() const noexcept { return m_cxyMax.cy; }
  void SetMaxHeight(int cy);
  // The size this control wants within the space offered; 0 in a dimension
  // means "stretch".
  virtual SIZE EstimateSize(SIZE szAvailable);

  // State.
  bool IsVisible() const noexcept { return m_bVisible && m_bInternVisible; }
  bool IsOwnVisible() const noexcept { return m_bVisible; }
  virtual void SetVisible(bool bVisible = true);
  // Visibility imposed by an ancestor; the control's own flag is kept.
  virtual void SetInternVisible(bool bVisible = true);
  bool IsEnabled() const noexcept { return m_bEnabled; }
  virtual void SetEnabled(bool bEnable = true);
  // A control that is not mouse-enabled is transparent to hit tests: the
  // mouse reaches what lies under it (for a container, its children still
  // take the mouse).
  bool IsMouseEnabled() const noexcept { return m_bMouseEnabled; }
  void SetMouseEnabled(bool bEnable = true) noexcept { m_bMouseEnabled = bEnable; }
  bool IsKeyboardEnabled() const noexcept { return m_bKeyboardEnabled; }
  void SetKeyboardEnabled(bool bEnable = true) noexcept { m_bKeyboardEnabled = bEnable; }
  bool IsFocused() const noexcept { return m_bFocused; }
  virtual void SetFocus();
  bool IsFloat() const noexcept { return m_bFloat; }
  void SetFloat(bool bFloat = true);

  // Caller data.
  const std::wstring& GetUserData() const noexcept { return m_sUserData; }
  void SetUserData(std::wstring_view text) { m_sUserData = text; }
  UINT_PTR GetTag() const noexcept { return m_pTag; }
  void SetTag(UINT_PTR tag) noexcept { m_pTag = tag; }
  int64_t GetInt64Data() const noexcept { return m_i64Data; }
  void SetInt64Data(int64_t value) noexcept { m_i64Data = value; }

  // Repaint and relayout requests. Setters that change nothing request
  // nothing.
  void Invalidate();
  bool IsUpdateNeeded() const noexcept { return m_bUpdateNeeded; }
  void NeedUpdate();
  void NeedParentUpdate();
  // True while this control or an ancestor is refilling its children inside
  // its own SetPos (see CContainerUI::RefillScope); layout requests are then
  // answered by the SetPos already running.
  bool IsInRefill() const noexcept;

  // Lifecycle. Init runs once, when the control first joins an initialised
  // tree of a window (SetManager with bInit).
  bool IsInited() const noexcept { return m_bInited; }
  virtual void Init();
  virtual void DoInit();
  // Lets a row control drop what its window registered for it (and for the
  // controls inside it) before reuse or destruction.
  virtual void ReleaseTemplate();
  // Runs the action of the control (a click); false when it cannot act.
  virtual bool Activate();

  // Screen readers. DescribeAccessible fills what the control knows of
  // itself (the toolkit's default goes by the control's kind); a parent may
  // say more of its children (a tree list: level, expanded, selected).
  virtual void DescribeAccessible(TAccessibleInfo& info);
  virtual void DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info);
  // Where the keyboard focus ring goes while this control has the focus:
  // by default 2 px outside the control; false for none. A list rings its
  // selected row.
  virtual bool GetFocusRingRect(RECT& rc);
  // The child id readers are given for this control in its window; unique
  // in the process and never reused.
  long GetAccessibleId() const noexcept { return m_nAccessibleId; }

  // Input: Event runs the subscribers of OnEvent, then DoEvent. Mouse and
  // key events a control does not use go on to its parent's DoEvent.
  void Event(TEventUI& event);
  virtual void DoEvent(TEventUI& event);

  // Attributes from the skin. Lengths in them are for 96 DPI and are scaled
  // to the window's DPI when the control already has its manager (as the
  // builder arranges).
  virtual void SetAttribute(std::wstring_view name, std::wstring_view value);
  // Moves the control's lengths from one DPI to another (the window went to
  // a display of another DPI); the manager lays the tree out afterwards.
  virtual void RescaleDpi(int oldDpi, int newDpi);
  // A list of name="value" pairs as in the skin (single or double quotes).
  void ApplyAttributeList(std::wstring_view list);

  // Depth-first search; see FindFlags.
  virtual CControlUI* FindControl(const FindControlTest& test, unsigned flags, POINT pt = {});

  // A length of the skin in the window's pixels.
  int ScaleSkin(int value) const noexcept;
  RECT ScaleSkin(const RECT& rc) const noexcept;

  // Painting into the window's off-screen buffer.
  virtual void DoPaint(HDC hDC, const RECT& rcPaint);
  virtual void PaintBkColor(HDC hDC);
  virtual void PaintBkImage(HDC hDC);
  virtual void PaintStatusImage(HDC hDC);
  virtual void PaintText(HDC hDC);
  virtual void PaintBorder(HDC hDC);
  // Draws an image description over the control (or over rcDest); false
  // when it cannot. Parsed descriptions are kept by the control.
  bool DrawImage(HDC hDC, std::wstring_view desc, std::wstring_view modify = {});
  bool DrawImage(HDC hDC, const RECT& rcDest, std::wstring_view desc, std::wstring_view modify = {});

  CEventSource OnInit;
  CEventSource OnDestroy;
  CEventSource OnSize;
  CEventSource OnEvent;
  CEventSource OnNotify;

 protected:
  CPaintManagerUI* m_pManager = nullptr;
  CControlUI* m_pParent = nullptr;
  std::wstring m_sName;
  std::wstring m_sText;
  std::wstring m_sToolTip;
  std::wstring m_sUserData;
  std::wstring m_sBkImage;
  UINT_PTR m_pTag = 0;
  int64_t m_i64Data = 0;
  RECT m_rcItem{};
  RECT m_rcPadding{};
  RECT m_rcFloat{};
  RECT m_rcPaint{};
  SIZE m_cxyFixed{};
  SIZE m_cxyMin{};
  SIZE m_cxyMax{9999, 9999};
  DWORD m_dwBackColor = 0;
  DWORD m_dwBorderColor = 0;
  int m_nBorderSize = 0;
  bool m_bVisible = true;
  bool m_bInternVisible = true;
  bool m_bEnabled = true;
  bool m_bMouseEnabled = true;
  bool m_bKeyboardEnabled = true;
  bool m_bFocused = false;
  bool m_bFloat = false;
  bool m_bUpdateNeeded = true;
  bool m_bInited = false;  // Init has run (it runs once per control)
  int m_nRefillDepth = 0;  // open refill scopes of this container
  // The last rectangle this control invalidated, and with which manager and
  // paint serial: asking again for the same rectangle before that paint adds
  // nothing but a round trip to the window server.
  CPaintManagerUI* m_pInvalidManager = nullptr;
  unsigned long long m_nInvalidPaintSerial = 0;
  RECT m_rcInvalidated{};
  long m_nAccessibleId = 0;

 private:
  struct ParsedImage;
  const ParsedImage* ParseImageOnce(std::wstring_view desc, std::wstring_view modify);
  std::vector<std::unique_ptr<ParsedImage>> m_parsedImages;
};

}  // namespace DuiLib
