#include "duilib/paint_manager.h"

#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/logging.h"
#include "duilib/control.h"
#include "duilib/edit.h"
#include "duilib/accessible_control.h"
#include "duilib/file_drop.h"
#include "duilib/focus_ring.h"
#include "duilib/invalidate_batch.h"
#include "duilib/render_engine.h"

namespace DuiLib {

namespace {

// Private messages the manager posts to its own window.
constexpr UINT kMsgAsyncWork = WM_APP + 0x3A1;
constexpr UINT kMsgLayout = WM_APP + 0x3A2;
// Passes one layout runs while controls keep requesting more (auto-sized
// labels, lists that rebuild their rows), and how many posted layouts may
// follow one that did not settle.
constexpr int kLayoutPasses = 3;
constexpr int kUnsettledLayoutRetries = 1;

HINSTANCE g_instance = nullptr;
std::wstring g_resourcePath;
std::vector<CPaintManagerUI*> g_managers;
std::vector<IPreTranslateMessage*> g_preTranslate;

}  // namespace

template <typename T>
bool CPaintManagerUI::HookList<T>::Add(T* p) {
  if (!p || std::find(items.begin(), items.end(), p) != items.end()) return false;
  items.push_back(p);
  return true;
}

template <typename T>
bool CPaintManagerUI::HookList<T>::Remove(T* p) {
  auto it = std::find(items.begin(), items.end(), p);
  if (it == items.end() || !p) return false;
  if (walking > 0) {
    *it = nullptr;  // compacted when the walk ends
  } else {
    items.erase(it);
  }
  return true;
}

template <typename T>
void CPaintManagerUI::HookList<T>::Compact() {
  if (walking == 0) items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

CPaintManagerUI::CPaintManagerUI() = default;

CPaintManagerUI::~CPaintManagerUI() {
  ForgetAccessibleWindow(this);
  DisableFileDrop();
  for (const TimerInfo& t : m_aTimers)
    if (m_hWndPaint) ::KillTimer(m_hWndPaint, t.uWinTimer);
  m_aTimers.clear();
  CControlUI* root = m_pRoot;
  m_pRoot = nullptr;
  delete root;
  auto cleanup = std::move(m_aDelayedCleanup);
  for (CControlUI* c : cleanup) delete c;
  m_aAsyncNotify.clear();
  if (m_hwndTooltip && ::IsWindow(m_hwndTooltip)) ::DestroyWindow(m_hwndTooltip);
  if (m_hOldOffscreenBitmap && m_hDcOffscreen) ::SelectObject(m_hDcOffscreen.get(), m_hOldOffscreenBitmap);
  g_managers.erase(std::remove(g_managers.begin(), g_managers.end(), this), g_managers.end());
}

void CPaintManagerUI::SetInstance(HINSTANCE hInst) noexcept { g_instance = hInst; }

HINSTANCE CPaintManagerUI::GetInstance() noexcept {
  return g_instance ? g_instance : ::GetModuleHandleW(nullptr);
}

std::wstring CPaintManagerUI::GetInstancePath() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD len = 0;
  for (;;) {
    len = ::GetModuleFileNameW(GetInstance(), path.data(), static_cast<DWORD>(path.size()));
    if (len == 0) return {};
    if (len < path.size()) break;
    path.resize(path.size() * 2);
  }
  path.resize(len);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

void CPaintManagerUI::SetResourcePath(std::wstring_view path) {
  g_resourcePath = path;
  if (!g_resourcePath.empty() && g_resourcePath.back() != L'\\' && g_resourcePath.back() != L'/')
    g_resourcePath += L'\\';
}

const std::wstring& CPaintManagerUI::GetResourcePath() noexcept { return g_resourcePath; }

void CPaintManagerUI::AddExternPreTranslateMessageHandle(IPreTranslateMessage* pHandle) {
  if (pHandle && std::find(g_preTranslate.begin(), g_preTranslate.end(), pHandle) == g_preTranslate.end())
    g_preTranslate.push_back(pHandle);
}

void CPaintManagerUI::RemoveExternPreTranslateMessageHandle(IPreTranslateMessage* pHandle) {
  g_preTranslate.erase(std::remove(g_preTranslate.begin(), g_preTranslate.end(), pHandle), g_preTranslate.end());
}

bool CPaintManagerUI::TranslateMessage(const MSG* pMsg) {
  if (!pMsg) return false;
  const auto handles = g_preTranslate;
  for (IPreTranslateMessage* h : handles) {
    if (std::find(g_preTranslate.begin(), g_preTranslate.end(), h) == g_preTranslate.end()) continue;
    if (h->PreTranslateMessage(pMsg)) return true;
  }
  if (!pMsg->hwnd) return false;
  // Keys typed into a native child (an edit) also reach the hooks of the
  // toolkit window that holds it.
  const bool keyMessage = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
  const auto managers = g_managers;
  for (CPaintManagerUI* pm : managers) {
    if (std::find(g_managers.begin(), g_managers.end(), pm) == g_managers.end()) continue;
    HWND wnd = pm->GetPaintWindow();
    if (!wnd) continue;
    const bool match = wnd == pMsg->hwnd || (keyMessage && ::IsChild(wnd, pMsg->hwnd));
    if (!match) continue;
    LRESULT lRes = 0;
    if (pm->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes)) return true;
  }
  return false;
}

void CPaintManagerUI::Init(HWND hWnd) {
  m_hWndPaint = hWnd;
  if (hWnd) m_nDpi = GetWindowDpi(hWnd);
  if (std::find(g_managers.begin(), g_managers.end(), this) == g_managers.end()) g_managers.push_back(this);
}

SIZE CPaintManagerUI::GetClientSize() const {
  RECT rc{};
  if (m_hWndPaint) ::GetClientRect(m_hWndPaint, &rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
  m_szInitWindowSize = SIZE{cx, cy};
  if (m_hWndPaint && cx > 0 && cy > 0)
    ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
  if (!pControl) return false;
  if (pControl == m_pRoot) return true;
  m_pFocus = nullptr;
  m_pEventHover = nullptr;
  m_pEventClick = nullptr;
  delete m_pRoot;  // the manager owns the tree it shows
  m_pRoot = pControl;
  m_bUpdateNeeded = true;
  m_bFirstLayout = true;
  InitControls(pControl, nullptr);
  InvalidateWindow(nullptr);
  return true;
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
  if (!pControl) return false;
  pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
  return true;
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl) {
  if (!pControl) return;
  if (m_pEventHover == pControl) m_pEventHover = nullptr;
  if (m_pEventClick == pControl) m_pEventClick = nullptr;
  if (m_pFocus == pControl) m_pFocus = nullptr;
  if (m_pRoot == pControl) m_pRoot = nullptr;
  KillTimer(pControl);
  m_aAsyncNotify.erase(std::remove_if(m_aAsyncNotify.begin(), m_aAsyncNotify.end(),
                                      [pControl](const TNotifyUI& n) { return n.pSender == pControl; }),
                       m_aAsyncNotify.end());
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl) {
  if (!pControl) return;
  pControl->SetInternVisible(false);
  m_aDelayedCleanup.push_back(pControl);
  PostPrivate(kMsgAsyncWork, m_bAsyncNotifyPosted);
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  if (!m_pRoot) return nullptr;
  return m_pRoot->FindControl([](CControlUI*) { return true; }, kFindVisible | kFindHitTest | kFindTopFirst, pt);
}

CControlUI* CPaintManagerUI::FindControl(std::wstring_view name) const {
  if (!m_pRoot || name.empty()) return nullptr;
  return m_pRoot->FindControl([name](CControlUI* c) { return c->GetName() == name; }, kFindAll);
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const {
  if (!pParent) pParent = m_pRoot;
  if (!pParent) return nullptr;
  return pParent->FindControl([](CControlUI*) { return true; }, kFindVisible | kFindHitTest | kFindTopFirst, pt);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, std::wstring_view name) const {
  if (!pParent) pParent = m_pRoot;
  if (!pParent || name.empty()) return nullptr;
  return pParent->FindControl([name](CControlUI* c) { return c->GetName() == name; }, kFindAll);
}

void CPaintManagerUI::PostPrivate(UINT msg, bool& posted) {
  if (posted || !m_hWndPaint) return;
  posted = ::PostMessageW(m_hWndPaint, msg, 0, 0) != FALSE;
}

void CPaintManagerUI::NeedUpdate() noexcept {
  m_bUpdateNeeded = true;
  if (m_bInLayout) return;  // the running pass looks at the flag when it ends
  // Layout runs from a posted message; it invalidates only what moved.
  PostPrivate(kMsgLayout, m_bLayoutPosted);
}

void CPaintManagerUI::Invalidate(const RECT& rcItem) {
  if (RectIsEmpty(rcItem)) return;
  if (m_nInvalidateBatch == 0) {
    InvalidateWindow(&rcItem);
  } else if (RectIsEmpty(m_rcPendingInvalid)) {
    m_rcPendingInvalid = rcItem;
  } else {
    ::UnionRect(&m_rcPendingInvalid, &m_rcPendingInvalid, &rcItem);
  }
}

void CPaintManagerUI::EndInvalidateBatch() {
  if (m_nInvalidateBatch <= 0 || --m_nInvalidateBatch > 0) return;
  const RECT pending = m_rcPendingInvalid;
  m_rcPendingInvalid = RECT{};
  if (!RectIsEmpty(pending)) InvalidateWindow(&pending);
}

unsigned long long CPaintManagerUI::NextPaintSerial() noexcept {
  static std::atomic<unsigned long long> source{0};
  return ++source;
}

void CPaintManagerUI::InvalidateWindow(const RECT* rc) {
  if (!m_hWndPaint) return;
  ++m_nInvalidateRequests;
  ::InvalidateRect(m_hWndPaint, rc, FALSE);
}

void CPaintManagerUI::UpdateLayout() {
  if (!m_bUpdateNeeded || !m_pRoot || !m_hWndPaint) return;
  RECT rc{};
  ::GetClientRect(m_hWndPaint, &rc);
  if (RectIsEmpty(rc)) return;
  // Controls that change sizes while being placed (auto-sized labels, lists
  // that rebuild their rows) get a few more passes, never an endless chain.
  {
    // Everything the passes move or change is repainted by one request.
    const CInvalidateBatchUI batch(this);
    m_bInLayout = true;
    for (int pass = 0; pass < kLayoutPasses && m_bUpdateNeeded && m_pRoot; ++pass) {
      m_bUpdateNeeded = false;
      m_pRoot->SetPos(rc, true);
    }
    m_bInLayout = false;
  }
  if (!m_pRoot) return;
  if (m_bUpdateNeeded) {
    // A request made during the last pass runs from the next posted layout;
    // a tree that never settles is reported and then left alone.
    if (++m_nUnsettledLayouts <= kUnsettledLayoutRetries) {
      PostPrivate(kMsgLayout, m_bLayoutPosted);
    } else {
      LOG_ERROR_MSG(L"Layout does not settle: a control requests a new layout on every pass");
      m_bUpdateNeeded = false;
      m_nUnsettledLayouts = 0;
    }
  } else {
    m_nUnsettledLayouts = 0;
  }
  if (m_bFirstLayout) {
    m_bFirstLayout = false;
    SendNotify(m_pRoot, kNotifyWindowInit, 0, 0, false);
  }
}

void CPaintManagerUI::EnsureBackBuffer(HDC hdcTarget, int cx, int cy) {
  if (m_hDcOffscreen && m_szOffscreen.cx >= cx && m_szOffscreen.cy >= cy) return;
  if (m_hOldOffscreenBitmap && m_hDcOffscreen) ::SelectObject(m_hDcOffscreen.get(), m_hOldOffscreenBitmap);
  m_hOldOffscreenBitmap = nullptr;
  m_hbmpOffscreen.reset();
  m_hDcOffscreen.reset(::CreateCompatibleDC(hdcTarget));
  void* bits = nullptr;
  m_hbmpOffscreen.reset(CreateDib32(hdcTarget, cx, cy, &bits));
  if (!m_hDcOffscreen || !m_hbmpOffscreen) {
    LOG_ERROR_MSG(L"No off-screen buffer for painting");
    m_hbmpOffscreen.reset();
    m_hDcOffscreen.reset();
    m_szOffscreen = SIZE{};
    return;
  }
  m_hOldOffscreenBitmap = ::SelectObject(m_hDcOffscreen.get(), m_hbmpOffscreen.get());
  m_szOffscreen = SIZE{cx, cy};
}

bool CPaintManagerUI::OnPaint(LRESULT& lRes) {
  lRes = 0;
  UpdateLayout();
  m_nPaintSerial = NextPaintSerial();  // BeginPaint empties the update region
  PAINTSTRUCT ps{};
  HDC hdc = ::BeginPaint(m_hWndPaint, &ps);
  const RECT rc = ps.rcPaint;
  if (!hdc || RectIsEmpty(rc)) {
    ::EndPaint(m_hWndPaint, &ps);
    return true;
  }
  // The window's DC is held only while painting.
  m_hDcPaint = hdc;
  const SIZE client = GetClientSize();
  EnsureBackBuffer(hdc, std::max<long>(client.cx, 1), std::max<long>(client.cy, 1));
  if (!m_hDcOffscreen || !m_pRoot) {
    CRenderEngine::DrawColor(hdc, rc, GetEffectiveBkColor());
  } else {
    HDC mem = m_hDcOffscreen.get();
    const int saved = ::SaveDC(mem);
    ::IntersectClipRect(mem, rc.left, rc.top, rc.right, rc.bottom);
    CRenderEngine::DrawColor(mem, rc, GetEffectiveBkColor());
    m_pRoot->DoPaint(mem, rc);
    PaintFocusRing(this, mem, rc);
    ::RestoreDC(mem, saved);
    ::BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem, rc.left, rc.top, SRCCOPY);
  }
  m_hDcPaint = nullptr;
  ::EndPaint(m_hWndPaint, &ps);
  m_rcLastPaint = rc;
  return true;
}

HDC CPaintManagerUI::GetMeasureDC() const noexcept {
  if (!m_hDcMeasure) m_hDcMeasure.reset(::CreateCompatibleDC(nullptr));
  return m_hDcMeasure.get();
}

DWORD CPaintManagerUI::GetEffectiveBkColor() const noexcept {
  if (m_dwWindowBkColor != 0) return m_dwWindowBkColor | 0xFF000000;
  // Without a window colour an opaque root colour serves, so that a dark
  // window never shows white where its controls leave gaps.
  if (m_pRoot && (m_pRoot->GetBkColor() >> 24) == 0xFF) return m_pRoot->GetBkColor();
  return 0xFFFFFFFF;
}

void CPaintManagerUI::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == m_nDpi) return;
  const int old = m_nDpi;
  m_nDpi = dpi;
  auto rescale = [old, dpi](long& v) { v = ScaleBetweenDpi(static_cast<int>(v), old, dpi); };
  for (RECT* rc : {&m_rcSizeBox, &m_rcCaption}) {
    rescale(rc->left);
    rescale(rc->top);
    rescale(rc->right);
    rescale(rc->bottom);
  }
  for (SIZE* sz : {&m_szInitWindowSize, &m_szMinWindow, &m_szMaxWindow, &m_szRoundCorner}) {
    rescale(sz->cx);
    rescale(sz->cy);
  }
  RebuildFonts();
  RemoveAllImages();  // a @2x file may now serve, or stop serving
  if (m_pRoot) m_pRoot->RescaleDpi(old, dpi);
  ApplyRoundCorner();
  m_bUpdateNeeded = true;
  if (m_pRoot) m_pRoot->NeedUpdate();
  InvalidateWindow(nullptr);
}

bool CPaintManagerUI::EnableFileDrop(IFileDropHandlerUI* pHandler) {
  DisableFileDrop();
  if (!pHandler || !m_hWndPaint) return false;
  m_pFileDropHandler = pHandler;
  ::DragAcceptFiles(m_hWndPaint, TRUE);
  auto* target = new CFileDropTarget(m_hWndPaint, pHandler);  // COM: freed by its last Release
  const HRESULT hr = ::RegisterDragDrop(m_hWndPaint, target);
  if (SUCCEEDED(hr)) {
    m_pDropTarget = target;
  } else {
    target->Release();
    LOG_ERROR_MSG(L"No OLE drop target for the window (" + std::to_wstring(static_cast<unsigned long>(hr)) +
                  L"); only WM_DROPFILES drops arrive");
  }
  return true;
}

void CPaintManagerUI::DisableFileDrop() {
  if (m_pDropTarget) {
    m_pDropTarget->Detach();
    if (m_hWndPaint) ::RevokeDragDrop(m_hWndPaint);
    m_pDropTarget->Release();
    m_pDropTarget = nullptr;
  }
  if (m_pFileDropHandler && m_hWndPaint) ::DragAcceptFiles(m_hWndPaint, FALSE);
  m_pFileDropHandler = nullptr;
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  if (!pControl || !m_hWndPaint) return false;
  for (const TimerInfo& t : m_aTimers) {
    if (t.pSender == pControl && t.nLocalID == nTimerID)
      return ::SetTimer(m_hWndPaint, t.uWinTimer, uElapse, nullptr) != 0;
  }
  const UINT_PTR id = ++m_uTimerSerial;
  if (::SetTimer(m_hWndPaint, id, uElapse, nullptr) == 0) return false;
  m_aTimers.push_back(TimerInfo{pControl, nTimerID, id});
  return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  for (auto it = m_aTimers.begin(); it != m_aTimers.end(); ++it) {
    if (it->pSender == pControl && it->nLocalID == nTimerID) {
      if (m_hWndPaint) ::KillTimer(m_hWndPaint, it->uWinTimer);
      m_aTimers.erase(it);
      return true;
    }
  }
  return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl) {
  for (auto it = m_aTimers.begin(); it != m_aTimers.end();) {
    if (it->pSender == pControl) {
      if (m_hWndPaint) ::KillTimer(m_hWndPaint, it->uWinTimer);
      it = m_aTimers.erase(it);
    } else {
      ++it;
    }
  }
}

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier) { return m_aNotifiers.Add(pNotifier); }
bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) { return m_aNotifiers.Remove(pNotifier); }
bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter) { return m_aPreMessageFilters.Add(pFilter); }
bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter) {
  return m_aPreMessageFilters.Remove(pFilter);
}
bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter) { return m_aMessageFilters.Add(pFilter); }
bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter) { return m_aMessageFilters.Remove(pFilter); }

void CPaintManagerUI::SendNotify(CControlUI* pControl, std::wstring_view type, WPARAM wParam, LPARAM lParam,
                                 bool bAsync) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = pControl;
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendNotify(msg, bAsync);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool bAsync) {
  msg.dwTimestamp = ::GetTickCount();
  if (m_hWndPaint) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWndPaint, &pt);
    msg.ptMouse = pt;
  }
  if (bAsync && m_hWndPaint) {
    m_aAsyncNotify.push_back(msg);
    PostPrivate(kMsgAsyncWork, m_bAsyncNotifyPosted);
    return;
  }
  if (msg.pSender) msg.pSender->OnNotify(&msg);
  ++m_aNotifiers.walking;
  for (size_t i = 0; i < m_aNotifiers.items.size(); ++i) {
    if (INotifyUI* n = m_aNotifiers.items[i]) n->Notify(msg);
  }
  --m_aNotifiers.walking;
  m_aNotifiers.Compact();
}

void CPaintManagerUI::FlushAsyncNotify() {
  m_bAsyncNotifyPosted = false;
  while (!m_aAsyncNotify.empty()) {
    TNotifyUI msg = m_aAsyncNotify.front();
    m_aAsyncNotify.erase(m_aAsyncNotify.begin());
    SendNotify(msg, false);
  }
  auto cleanup = std::move(m_aDelayedCleanup);
  m_aDelayedCleanup.clear();
  for (CControlUI* c : cleanup) delete c;
}

bool CPaintManagerUI::OfferToFilters(HookList<IMessageFilterUI>& filters, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT& lRes) {
  ++filters.walking;
  bool handled = false;
  for (size_t i = 0; i < filters.items.size() && !handled; ++i) {
    if (IMessageFilterUI* f = filters.items[i]) {
      const LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
      if (handled) lRes = r;
    }
  }
  --filters.walking;
  filters.Compact();
  return handled;
}

// The message filters first; then the window's own messages here and the
// input, routed to controls, in paint_manager_input.cpp.
bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (!m_hWndPaint) return false;
  if (OfferToFilters(m_aMessageFilters, uMsg, wParam, lParam, lRes)) return true;
  // Input is taken before the paint that lays the window out after a
  // resize: a click right after a maximize must find the controls where
  // they are now, not where they were.
  if ((uMsg >= WM_MOUSEFIRST && uMsg <= WM_MOUSELAST) || uMsg == WM_SETCURSOR || uMsg == WM_CONTEXTMENU) {
    UpdateLayout();
  }
  switch (uMsg) {
    case kMsgAsyncWork: return OnAsyncWork(lRes);
    case kMsgLayout: return OnPostedLayout(lRes);
    case WM_ERASEBKGND: return OnEraseBackground(wParam, lRes);
    case WM_PAINT: return OnPaint(lRes);
    case WM_PRINTCLIENT: return OnPrintClient(wParam, lRes);
    case WM_NCHITTEST: return HitTestFrame(lParam, lRes);
    case WM_CTLCOLOREDIT: return OnCtlColorEdit(wParam, lParam, lRes);
    case WM_SIZE: return OnSize();
    case WM_DPICHANGED: return OnDpiChanged(wParam, lParam, lRes);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(lParam);
    case WM_TIMER: return OnTimer(wParam, lParam, lRes);
    case WM_MOUSEMOVE: return OnMouseMove(wParam, lParam, lRes);
    case WM_MOUSEHOVER: return OnMouseHover(wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnLeftButtonDown(uMsg, wParam, lParam, lRes);
    case WM_LBUTTONUP: return OnLeftButtonUp(wParam, lParam, lRes);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return OnOtherButton(uMsg, wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
    case WM_MOUSEWHEEL: return OnMouseWheel(wParam, lParam, lRes);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN: return OnKey(uMsg, wParam, lParam, lRes);
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam, lRes);
    case WM_CAPTURECHANGED: return OnCaptureChanged(wParam, lParam);
    case WM_DROPFILES: return OnDropFiles(wParam, lRes);
    case WM_DESTROY: return OnDestroy();
    case WM_GETOBJECT: return AnswerAccessibleObjectRequest(this, wParam, lParam, lRes);
    case WM_NCDESTROY: return OnNcDestroy();
    default: return false;
  }
}

bool CPaintManagerUI::OnAsyncWork(LRESULT& lRes) {
  FlushAsyncNotify();
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnPostedLayout(LRESULT& lRes) {
  m_bLayoutPosted = false;
  UpdateLayout();
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnEraseBackground(WPARAM wParam, LRESULT& lRes) {
  // Erased in the window's own colour: a newly shown or grown window
  // flashes no white before its first paint.
  RECT rc{};
  ::GetClientRect(m_hWndPaint, &rc);
  if (wParam) CRenderEngine::DrawColor(reinterpret_cast<HDC>(wParam), rc, GetEffectiveBkColor());
  lRes = 1;
  return true;
}

bool CPaintManagerUI::OnPrintClient(WPARAM wParam, LRESULT& lRes) {
  if (m_pRoot) {
    UpdateLayout();
    RECT rc{};
    ::GetClientRect(m_hWndPaint, &rc);
    m_pRoot->DoPaint(reinterpret_cast<HDC>(wParam), rc);
  }
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnCtlColorEdit(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  HWND child = reinterpret_cast<HWND>(lParam);
  CEditUI* edit = CEditUI::FromNativeWindow(child);
  if (!edit || edit->GetManager() != this) return false;
  HBRUSH brush = edit->PrepareNativeColors(reinterpret_cast<HDC>(wParam), child);
  if (!brush) return false;
  lRes = reinterpret_cast<LRESULT>(brush);
  return true;
}

bool CPaintManagerUI::OnSize() {
  ApplyRoundCorner();
  if (m_pRoot) {
    m_bUpdateNeeded = true;
    m_pRoot->NeedUpdate();
    InvalidateWindow(nullptr);
  }
  return false;
}

bool CPaintManagerUI::OnDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  SetDpi(HIWORD(wParam));
  if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
    ::SetWindowPos(m_hWndPaint, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnGetMinMaxInfo(LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (m_szMinWindow.cx > 0) info->ptMinTrackSize.x = m_szMinWindow.cx;
  if (m_szMinWindow.cy > 0) info->ptMinTrackSize.y = m_szMinWindow.cy;
  if (m_szMaxWindow.cx > 0) info->ptMaxTrackSize.x = m_szMaxWindow.cx;
  if (m_szMaxWindow.cy > 0) info->ptMaxTrackSize.y = m_szMaxWindow.cy;
  return false;
}

bool CPaintManagerUI::OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  for (const TimerInfo& t : m_aTimers) {
    if (t.uWinTimer == wParam) {
      TEventUI event;
      event.Type = kEventTimer;
      event.wParam = t.nLocalID;
      event.lParam = lParam;
      DispatchEvent(t.pSender, event);
      lRes = 0;
      return true;
    }
  }
  return false;
}

bool CPaintManagerUI::OnDestroy() {
  // OLE must let go of the window while the handle is still valid.
  if (m_pDropTarget) {
    m_pDropTarget->Detach();
    ::RevokeDragDrop(m_hWndPaint);
    m_pDropTarget->Release();
    m_pDropTarget = nullptr;
  }
  m_pFileDropHandler = nullptr;
  if (m_hwndTooltip && ::IsWindow(m_hwndTooltip)) ::DestroyWindow(m_hwndTooltip);
  m_hwndTooltip = nullptr;
  m_bTooltipAdded = false;
  for (const TimerInfo& t : m_aTimers) ::KillTimer(m_hWndPaint, t.uWinTimer);
  m_aTimers.clear();
  return false;
}

bool CPaintManagerUI::OnNcDestroy() {
  // The handle is dead from here on: forget it, so that nothing (a timer,
  // a posted layout, a pre-translate lookup, a screen reader) reaches a
  // reused handle.
  ForgetAccessibleWindow(this);
  ReleaseCapture();
  m_bMouseCapture = false;
  m_bMouseTracking = false;
  m_bLayoutPosted = false;
  m_bAsyncNotifyPosted = false;
  m_hWndPaint = nullptr;
  g_managers.erase(std::remove(g_managers.begin(), g_managers.end(), this), g_managers.end());
  return false;
}

}  // namespace DuiLib
