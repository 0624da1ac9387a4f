#pragma once
// CPaintManagerUI: one per window. Owns the control tree attached to the
// window, lays it out, paints it double-buffered, routes input to controls,
// and holds the window's resources (fonts, images, default attributes).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "duilib/dpi.h"
#include "duilib/gdi_handles.h"
#include "duilib/ui_defs.h"

namespace DuiLib {

struct TImageInfo;
class CFileDropTarget;
class IFileDropHandlerUI;

struct TFontInfo {
  UniqueHandle<HFONT> hFont;
  std::wstring sFontName;
  std::wstring sKey;  // the font's name in the skin ("skinDefault"), may be empty
  int iSize = 0;  // as in the skin: pixels at 96 DPI
  bool bBold = false;
  bool bUnderline = false;
  bool bItalic = false;
  TEXTMETRICW tm{};
};

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;
  ~CPaintManagerUI();

  // Process-wide settings.
  static void SetInstance(HINSTANCE hInst) noexcept;
  static HINSTANCE GetInstance() noexcept;
  // Folder of the program's module, ending in a path separator.
  static std::wstring GetInstancePath();
  static void SetResourcePath(std::wstring_view path);
  // The skin folder, ending in a path separator (empty when unset).
  static const std::wstring& GetResourcePath() noexcept;
  // Offers a message pulled by a UI loop to the external pre-translate
  // handlers and to the pre-message filters of the window's paint manager;
  // true means the message is consumed.
  static bool TranslateMessage(const MSG* pMsg);
  static void AddExternPreTranslateMessageHandle(IPreTranslateMessage* pHandle);
  static void RemoveExternPreTranslateMessageHandle(IPreTranslateMessage* pHandle);

  // Window.
  void Init(HWND hWnd);
  HWND GetPaintWindow() const noexcept { return m_hWndPaint; }
  SIZE GetClientSize() const;
  SIZE GetInitSize() const noexcept { return m_szInitWindowSize; }
  void SetInitSize(int cx, int cy);
  RECT GetSizeBox() const noexcept { return m_rcSizeBox; }
  void SetSizeBox(const RECT& rc) noexcept { m_rcSizeBox = rc; }
  // The caption rectangle holds insets from the client's left and right and
  // the band's top and bottom; with a caption or size box set, the manager
  // answers WM_NCHITTEST (drag on the caption, resize on the size box).
  RECT GetCaptionRect() const noexcept { return m_rcCaption; }
  void SetCaptionRect(const RECT& rc) noexcept { m_rcCaption = rc; }
  // With a round corner set, the window region follows the window's size.
  SIZE GetRoundCorner() const noexcept { return m_szRoundCorner; }
  void SetRoundCorner(int cx, int cy) noexcept { m_szRoundCorner = SIZE{cx, cy}; }
  SIZE GetMinInfo() const noexcept { return m_szMinWindow; }
  void SetMinInfo(int cx, int cy) noexcept { m_szMinWindow = SIZE{cx, cy}; }
  SIZE GetMaxInfo() const noexcept { return m_szMaxWindow; }
  void SetMaxInfo(int cx, int cy) noexcept { m_szMaxWindow = SIZE{cx, cy}; }

  // DPI. Skin lengths (sizes, paddings, fonts, the window's own sizes, image
  // destinations) are written for 96 DPI and scaled to the window's DPI when
  // they are read; lengths given to setters in code are the window's pixels.
  int GetDpi() const noexcept { return m_nDpi; }
  int Scale(int value) const noexcept { return ScaleByDpi(value, m_nDpi); }
  RECT Scale(const RECT& rc) const noexcept { return ScaleByDpi(rc, m_nDpi); }
  SIZE Scale(SIZE sz) const noexcept { return ScaleByDpi(sz, m_nDpi); }
  // Moves everything already scaled to a new DPI: fonts are made again,
  // every control's lengths and the window's own sizes are re-scaled, and
  // the tree is laid out again. WM_DPICHANGED runs it and then takes the
  // rectangle the system suggests.
  void SetDpi(int dpi);

  // Control tree.
  bool AttachDialog(CControlUI* pControl);
  CControlUI* GetRoot() const noexcept { return m_pRoot; }
  // Gives a control (and its subtree) this manager and runs their Init.
  bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
  // Forgets every reference to a control that goes away.
  void ReapObjects(CControlUI* pControl);
  CControlUI* FindControl(POINT pt) const;
  CControlUI* FindControl(std::wstring_view name) const;
  CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
  CControlUI* FindSubControlByName(CControlUI* pParent, std::wstring_view name) const;

  // Layout and painting.
  void NeedUpdate() noexcept;
  bool IsUpdateNeeded() const noexcept { return m_bUpdateNeeded; }
  // Marks a rectangle for repaint. Inside a layout pass or an open
  // CInvalidateBatchUI the rectangles are only gathered; the window gets one
  // InvalidateRect of their union when the outermost batch ends (each request
  // is a round trip to the window server).
  void Invalidate(const RECT& rcItem);
  void BeginInvalidateBatch() noexcept { ++m_nInvalidateBatch; }
  void EndInvalidateBatch();
  // Changes whenever the window may have been painted (and its update region
  // emptied); unique across managers, so a control can tell that what it
  // invalidated before is still waiting for its paint.
  unsigned long long GetPaintSerial() const noexcept { return m_nPaintSerial; }
  // InvalidateRect calls this manager has made for its window (for tests).
  unsigned GetInvalidateRequestCount() const noexcept { return m_nInvalidateRequests; }
  // The rectangle the last WM_PAINT repainted (window client coordinates).
  RECT GetLastPaintRect() const noexcept { return m_rcLastPaint; }

  // The tooltip window shown for the hovered control (null until needed).
  HWND GetTooltipWindow() const noexcept { return m_hwndTooltip; }

  // Focus, capture and hot tracking.
  CControlUI* GetFocus() const noexcept { return m_pFocus; }
  // Focus cues (the focus ring) show from a key press until the mouse is
  // pressed, as Windows shows them.
  bool AreFocusCuesShown() const noexcept { return m_bFocusCues; }
  void ShowFocusCues(bool bShow);
  // The ring drawn by the last paint (focus_ring.cpp keeps it current).
  RECT GetPaintedFocusRing() const noexcept { return m_rcFocusRing; }
  void SetPaintedFocusRing(const RECT& rc) noexcept { m_rcFocusRing = rc; }
  void SetFocus(CControlUI* pControl);
  // Tab order is the reading order (tab_order.h) of visible, enabled
  // buttons, options, edits, lists and other Tab stops; Tab and Shift+Tab
  // (pre-message stage) move along it.
  bool MoveFocusByTab(bool bForward = true);
  // The name of the button Enter presses (a dialog's OK): readers hear it
  // as the default button. Empty: none.
  void SetDefaultButtonName(std::wstring_view name) { m_sDefaultButton = name; }
  const std::wstring& GetDefaultButtonName() const noexcept { return m_sDefaultButton; }
  CControlUI* GetHotControl() const noexcept { return m_pEventHover; }
  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const noexcept { return m_bMouseCapture; }

  // Timers per control; the control receives kEventTimer with wParam = id.
  bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
  bool KillTimer(CControlUI* pControl, UINT nTimerID);
  void KillTimer(CControlUI* pControl);

  // Notifications.
  bool AddNotifier(INotifyUI* pNotifier);
  bool RemoveNotifier(INotifyUI* pNotifier);
  void SendNotify(TNotifyUI& msg, bool bAsync = false);
  void SendNotify(CControlUI* pControl, std::wstring_view type, WPARAM wParam = 0, LPARAM lParam = 0,
                  bool bAsync = false);

  // Message hooks: pre-message filters run from TranslateMessage, message
  // filters from MessageHandler, both before the manager's own handling.
  bool AddPreMessageFilter(IMessageFilterUI* pFilter);
  bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
  bool AddMessageFilter(IMessageFilterUI* pFilter);
  bool RemoveMessageFilter(IMessageFilterUI* pFilter);
  bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

  // Resources. A manager that uses a parent's resources looks there for
  // whatever it lacks itself.
  void UseParentResource(CPaintManagerUI* pParent) noexcept { m_pParentResourcePM = pParent; }
  CPaintManagerUI* GetParentResource() const noexcept { return m_pParentResourcePM; }

  DWORD GetDefaultFontColor() const noexcept { return m_dwDefaultFontColor; }
  void SetDefaultFontColor(DWORD argb) noexcept { m_dwDefaultFontColor = argb; }
  DWORD GetDefaultDisabledColor() const noexcept { return m_dwDefaultDisabledColor; }
  void SetDefaultDisabledColor(DWORD argb) noexcept { m_dwDefaultDisabledColor = argb; }
  const TFontInfo* GetDefaultFontInfo();
  void SetDefaultFont(std::wstring_view face, int size, bool bold, bool underline, bool italic);
  // Adds (or replaces) font id; key names it for lookups by name.
  HFONT AddFont(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic,
                std::wstring_view key = {});
  // Font by id; the default font when there is none.
  HFONT GetFont(int id);
  // Font by its skin name; the default font when there is none.
  HFONT GetFont(std::wstring_view key);
  const TFontInfo* GetFontInfo(int id);
  const TFontInfo* GetFontInfo(HFONT hFont);

  // Images, cached per manager by description file name.
  const TImageInfo* GetImage(std::wstring_view bitmap);
  const TImageInfo* GetImageEx(std::wstring_view bitmap, std::wstring_view type = {}, DWORD mask = 0);
  // The "name@2x.ext" file beside bitmap, or null (quietly) when there is none.
  const TImageInfo* GetDoubleSizeImage(std::wstring_view bitmap, std::wstring_view type = {}, DWORD mask = 0);
  void RemoveAllImages();

  void AddDefaultAttributeList(std::wstring_view controlName, std::wstring_view list);
  // Default attributes for an element name; empty when there are none.
  std::wstring GetDefaultAttributeList(std::wstring_view controlName) const;

  // File drops: both OLE drag and drop (a drop target registered for the
  // window; the thread must have called OleInitialize) and WM_DROPFILES go
  // to the handler with the paths and the client drop point. False when the
  // window takes no drops at all; without OLE only WM_DROPFILES arrives (and
  // that is logged). A message filter sees WM_DROPFILES first and may take
  // it. Disabled by DisableFileDrop or when the window is destroyed.
  bool EnableFileDrop(IFileDropHandlerUI* pHandler);
  void DisableFileDrop();
  IFileDropHandlerUI* GetFileDropHandler() const noexcept { return m_pFileDropHandler; }

  // Deletes a control removed from the tree once the current message is
  // done (a control may be removed from inside its own event).
  void AddDelayedCleanup(CControlUI* pControl);
  // The window's DC while a WM_PAINT is being handled; otherwise a memory DC
  // of the manager's own, for measuring text (the window's DC is never held
  // beyond painting).
  HDC GetPaintDC() const noexcept { return m_hDcPaint ? m_hDcPaint : GetMeasureDC(); }
  HDC GetMeasureDC() const noexcept;
  // The colour under the control tree (and of the window's erase): the
  // Window element's "bkcolor"; without one, the root's opaque bkcolor, else
  // white.
  DWORD GetWindowBkColor() const noexcept { return m_dwWindowBkColor; }
  void SetWindowBkColor(DWORD argb) noexcept { m_dwWindowBkColor = argb; }

 private:
  struct TimerInfo {
    CControlUI* pSender;
    UINT nLocalID;
    UINT_PTR uWinTimer;
  };
  template <typename T>
  struct HookList {
    std::vector<T*> items;
    int walking = 0;
    bool Add(T* p);
    bool Remove(T* p);
    void Compact();
  };

  static bool OfferToFilters(HookList<IMessageFilterUI>& filters, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lRes);
  // The window's own messages (paint_manager.cpp); true when handled, with
  // the result in lRes.
  bool OnAsyncWork(LRESULT& lRes);
  bool OnPostedLayout(LRESULT& lRes);
  bool OnEraseBackground(WPARAM wParam, LRESULT& lRes);
  bool OnPaint(LRESULT& lRes);
  bool OnPrintClient(WPARAM wParam, LRESULT& lRes);
  bool OnCtlColorEdit(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnSize();
  bool OnDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnGetMinMaxInfo(LPARAM lParam);
  bool OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnDestroy();
  bool OnNcDestroy();
  // Input, routed to the controls (paint_manager_input.cpp).
  bool OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnMouseHover(WPARAM wParam, LPARAM lParam);
  bool OnMouseLeave();
  bool OnLeftButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnLeftButtonUp(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnOtherButton(UINT uMsg, WPARAM wParam, LPARAM lParam);
  bool OnContextMenu(WPARAM wParam, LPARAM lParam);
  bool OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnKey(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool OnCaptureChanged(WPARAM wParam, LPARAM lParam);
  bool OnDropFiles(WPARAM wParam, LRESULT& lRes);
  void DispatchEvent(CControlUI* pControl, TEventUI& event);
  // A mouse event for pTarget with the message's wParam (its key state) and lParam.
  void DispatchMouseEvent(int type, CControlUI* pTarget, POINT pt, WPARAM wParam, LPARAM lParam);
  void UpdateLayout();
  void SetHotControl(CControlUI* pNew, POINT pt);
  void FlushAsyncNotify();
  void PostPrivate(UINT msg, bool& posted);
  bool HitTestFrame(LPARAM lParam, LRESULT& lRes);
  void ApplyRoundCorner();
  void ShowTooltip(CControlUI* pControl);
  void HideTooltip();
  TFontInfo* FindFont(int id);
  void RebuildFonts();
  void EnsureBackBuffer(HDC hdcTarget, int cx, int cy);
  void InvalidateWindow(const RECT* rc);
  static unsigned long long NextPaintSerial() noexcept;
  DWORD GetEffectiveBkColor() const noexcept;

  HWND m_hWndPaint = nullptr;
  HDC m_hDcPaint = nullptr;
  mutable UniqueHandle<HDC> m_hDcMeasure;  // made on first use
  UniqueHandle<HDC> m_hDcOffscreen;
  UniqueHandle<HBITMAP> m_hbmpOffscreen;
  HGDIOBJ m_hOldOffscreenBitmap = nullptr;
  SIZE m_szOffscreen{};
  RECT m_rcLastPaint{};
  HWND m_hwndTooltip = nullptr;
  std::wstring m_sTooltipText;
  std::wstring m_sDefaultButton;
  bool m_bTooltipAdded = false;

  CControlUI* m_pRoot = nullptr;
  bool m_bFocusCues = false;
  RECT m_rcFocusRing{};
  CControlUI* m_pFocus = nullptr;
  CControlUI* m_pEventHover = nullptr;
  CControlUI* m_pEventClick = nullptr;
  bool m_bMouseTracking = false;
  bool m_bMouseCapture = false;
  bool m_bUpdateNeeded = false;
  bool m_bFirstLayout = true;
  bool m_bInLayout = false;
  int m_nInvalidateBatch = 0;  // open batches, a layout pass included
  RECT m_rcPendingInvalid{};  // union of what the open batches gathered
  unsigned m_nInvalidateRequests = 0;
  unsigned long long m_nPaintSerial = NextPaintSerial();
  int m_nUnsettledLayouts = 0;  // posted layouts in a row that ended unsettled

  int m_nDpi = kDefaultDpi;
  SIZE m_szInitWindowSize{};
  SIZE m_szMinWindow{};
  SIZE m_szMaxWindow{};
  SIZE m_szRoundCorner{};
  RECT m_rcSizeBox{};
  RECT m_rcCaption{};

  std::vector<TimerInfo> m_aTimers;
  UINT_PTR m_uTimerSerial = 0x1000;
  HookList<INotifyUI> m_aNotifiers;
  HookList<IMessageFilterUI> m_aPreMessageFilters;
  HookList<IMessageFilterUI> m_aMessageFilters;
  std::vector<TNotifyUI> m_aAsyncNotify;
  std::vector<CControlUI*> m_aDelayedCleanup;
  bool m_bAsyncNotifyPosted = false;
  bool m_bLayoutPosted = false;

  IFileDropHandlerUI* m_pFileDropHandler = nullptr;
  CFileDropTarget* m_pDropTarget = nullptr;  // COM reference, registered with OLE

  CPaintManagerUI* m_pParentResourcePM = nullptr;
  DWORD m_dwWindowBkColor = 0;
  DWORD m_dwDefaultFontColor = 0xFF000000;
  DWORD m_dwDefaultDisabledColor = 0xFFA7A6AA;
  std::unique_ptr<TFontInfo> m_defaultFont;
  std::map<int, std::unique_ptr<TFontInfo>> m_fonts;
  std::unordered_map<std::wstring, std::unique_ptr<TImageInfo>> m_images;
  std::map<std::wstring, std::wstring> m_defaultAttributes;  // key: lower-cased name
};

}  // namespace DuiLib
