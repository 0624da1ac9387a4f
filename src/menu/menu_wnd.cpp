#include "menu/menu_wnd.h"

#include <algorithm>

#include "base/logging.h"
#include "duilib/scrollbar.h"
#include "menu/menu_placement.h"

namespace DuiLib {

namespace {

CMenuUI* AsMenu(CControlUI* c) { return c ? static_cast<CMenuUI*>(c->GetInterface(L"Menu")) : nullptr; }

HWND TopLevelAncestor(HWND hWnd) {
  HWND top = hWnd;
  while (HWND parent = ::GetParent(top)) top = parent;
  return top;
}

bool IsAncestor(HWND ancestor, HWND hWnd) {
  if (!ancestor) return false;
  for (HWND p = ::GetParent(hWnd); p; p = ::GetParent(p))
    if (p == ancestor) return true;
  return false;
}

int ScrollBarWidth(CMenuUI* layout) {
  CScrollBarUI* bar = layout ? layout->GetVerticalScrollBar() : nullptr;
  return bar ? bar->GetFixedWidth() : 0;
}

// Items directly in the menu first, then those of submenus, depth first.
CMenuElementUI* FindItemById(CContainerUI* container, int id) {
  if (!container) return nullptr;
  for (CControlUI* c : container->GetItems()) {
    CMenuElementUI* item = AsMenuElement(c);
    if (item && item->GetId() == id && !c->GetInterface(L"MenuDivision")) return item;
  }
  for (CControlUI* c : container->GetItems()) {
    if (CMenuElementUI* found = FindItemById(AsMenuElement(c), id)) return found;
  }
  return nullptr;
}

}  // namespace

CControlUI* CMenuBuilderCallback::CreateControl(const wchar_t* pstrClass) {
  const std::wstring_view name = pstrClass ? pstrClass : L"";
  // Controls belong to the tree they are added to.
  if (EqualsNoCase(name, L"Menu")) return new CMenuUI;
  if (EqualsNoCase(name, L"MenuElement")) return new CMenuElementUI;
  if (EqualsNoCase(name, L"MenuDivision")) return new CMenuDivisionUI;
  return nullptr;
}

CMenuWnd::CMenuWnd(std::wstring layoutFile, CPaintManagerUI* pNotifyManager)
    : m_pNotifyManager(pNotifyManager), m_sLayoutFile(std::move(layoutFile)), m_nMaxHeight(kRootMaxHeight) {
  GetContextMenuObserver().AddReceiver(this);
}

CMenuWnd::CMenuWnd(CMenuElementUI* pOwnerElement, CPaintManagerUI* pNotifyManager)
    : m_pNotifyManager(pNotifyManager), m_pOwnerElement(pOwnerElement), m_nMaxHeight(kSubmenuMaxHeight) {
  GetContextMenuObserver().AddReceiver(this);
}

CMenuWnd::~CMenuWnd() {
  GetContextMenuObserver().RemoveReceiver(this);
  if (m_pOwnerElement) {
    ReturnItemsToOwner();
    if (m_pOwnerElement->GetSubmenuWindow() == this) m_pOwnerElement->OnSubmenuGone();
  }
}

CMenuWnd* CMenuWnd::FromMenuWindow(HWND hWnd) {
  if (!hWnd) return nullptr;
  for (auto* receiver : GetContextMenuObserver().Receivers()) {
    auto* menu = dynamic_cast<CMenuWnd*>(receiver);
    if (menu && menu->GetHWND() == hWnd) return menu;
  }
  return nullptr;
}

bool CMenuWnd::ShowMenu(HWND hParent, int x, int y) {
  // One menu tree at a time: a new root menu closes the others.
  BroadcastMenuCommand(kCloseAllMenus, nullptr);
  m_hParent = hParent;
  m_ptBase = POINT{x, y};
  bool gone = false;
  m_pGoneFlag = &gone;
  const HWND created = Create(hParent, L"", WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                              RECT{0, 0, 0, 0});
  if (gone) return false;
  m_pGoneFlag = nullptr;
  if (!created) {
    delete this;  // no window, so no last message to do it
    return false;
  }
  return true;
}

CMenuElementUI* CMenuWnd::GetMenuItemById(int id) const { return FindItemById(Layout(), id); }

void CMenuWnd::SelectFirstItem() {
  CMenuUI* layout = Layout();
  if (!layout) return;
  const int first = layout->FindSelectable(0, true);
  if (first >= 0) layout->SelectItem(first, true);
}

bool CMenuWnd::RemoveItemAt(int index) {
  CMenuUI* layout = Layout();
  if (!layout || !layout->GetItemAt(index)) return false;
  // A submenu's list does not own its items (they go back to their item when
  // it closes); one removed here is destroyed with it.
  const bool owns = layout->IsAutoDestroy();
  layout->SetAutoDestroy(true);
  layout->RemoveAt(index);
  layout->SetAutoDestroy(owns);
  if (!m_hWnd) return true;
  if (IsSubmenu() && layout->GetCount() == 0) {
    Close(1);
    return true;
  }
  RECT rc{};
  ::GetWindowRect(m_hWnd, &rc);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const SIZE needed =
      layout->EstimateSize(SIZE{mi.rcWork.right - mi.rcWork.left, mi.rcWork.bottom - mi.rcWork.top});
  // A menu held at its height cap keeps it while its items still overflow.
  const int height = std::min<int>(rc.bottom - rc.top, needed.cy);
  ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, height, TRUE);
  layout->NeedUpdate();
  return true;
}

LRESULT CMenuWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lRes = 0;
  switch (uMsg) {
    case WM_CREATE:
      return OnCreate();
    case WM_KILLFOCUS:
      return OnKillFocus(reinterpret_cast<HWND>(wParam));
    case WM_CLOSE:
      return OnClose();
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return 0;
    case WM_KEYDOWN:
      // Escape closes the menu window that has the keyboard; the key is
      // still the menu list's (the manager gives keys to the root control
      // when no item holds the focus).
      if (wParam == VK_ESCAPE) Close(1);
      break;
    default:
      break;
  }
  if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CMenuWnd::OnCreate() {
  if (m_pOwnerElement) {
    CreateSubmenuLayout();
    PlaceSubmenu();
  } else {
    CreateRootLayout();
  }
  return 0;
}

void CMenuWnd::CreateRootLayout() {
  m_pm.Init(m_hWnd);
  m_pm.UseParentResource(m_pNotifyManager);
  CMenuBuilderCallback callback;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(m_sLayoutFile.c_str(), L"xml", &callback, &m_pm);
  m_pRootLayout = AsMenu(root);
  if (root && !m_pRootLayout) {
    LOG_ERROR_MSG(L"Menu layout has no Menu at its root: " + m_sLayoutFile);
    delete root;
  }
  m_pm.AddNotifier(this);
  if (m_pRootLayout) m_pm.AttachDialog(m_pRootLayout);

  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromPoint(m_ptBase, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT monitor = mi.rcMonitor;
  SIZE size{};
  if (m_pRootLayout)
    size = m_pRootLayout->EstimateSize(SIZE{monitor.right - monitor.left, monitor.bottom - monitor.top});
  m_pm.SetInitSize(size.cx, size.cy);
  size = m_pm.GetInitSize();
  const int maxHeight = m_pm.Scale(m_nMaxHeight);
  if (size.cy > maxHeight) {
    size.cy = maxHeight;
    size.cx += ScrollBarWidth(m_pRootLayout);  // the bar that appears takes no room from the items
    m_pm.SetMaxInfo(size.cx, maxHeight);
  }
  const RECT rc = PlaceRootMenu(m_ptBase, size, monitor);
  ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (m_pRootLayout) m_pRootLayout->NeedUpdate();
  ShowAndKeepOwnerActive(true);
}

void CMenuWnd::CreateSubmenuLayout() {
  const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_pm.Init(m_hWnd);
  CPaintManagerUI* ownerManager = m_pOwnerElement->GetManager();
  m_pm.UseParentResource(ownerManager);
  // The manager owns the layout once it is attached below.
  m_pSubLayout = new CMenuUI;
  m_pSubLayout->SetManager(&m_pm, nullptr, true);
  if (CMenuUI* parentMenu = AsMenu(m_pOwnerElement->GetParent())) m_pSubLayout->CopyLookFrom(*parentMenu);
  const std::wstring defaults = m_pm.GetDefaultAttributeList(L"Menu");
  if (!defaults.empty()) m_pSubLayout->ApplyAttributeList(defaults);
  m_pSubLayout->SetAutoDestroy(false);
  m_pSubLayout->EnableScrollBar(true, false);

  auto& ownerItems = m_pOwnerElement->GetItems();
  std::vector<CControlUI*> moved;
  for (CControlUI* c : ownerItems) {
    CMenuElementUI* item = AsMenuElement(c);
    if (!item) continue;
    item->ResetState();
    if (m_pSubLayout->Add(item)) moved.push_back(c);
  }
  m_pOwnerElement->SetAutoDestroy(false);
  ownerItems.erase(std::remove_if(ownerItems.begin(), ownerItems.end(),
                                  [&](CControlUI* c) { return std::find(moved.begin(), moved.end(), c) != moved.end(); }),
                   ownerItems.end());
  m_pm.AddNotifier(this);
  m_pm.AttachDialog(m_pSubLayout);
  if (ownerManager) {
    const SIZE corner = ownerManager->GetRoundCorner();
    m_pm.SetRoundCorner(corner.cx, corner.cy);
  }
}

void CMenuWnd::PlaceSubmenu() {
  const HWND parentWindow = m_pOwnerElement->GetManager() ? m_pOwnerElement->GetManager()->GetPaintWindow() : nullptr;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromWindow(parentWindow ? parentWindow : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT work = mi.rcWork;
  const SIZE available{work.right - work.left, work.bottom - work.top};
  const LONG maxHeight = m_pm.Scale(m_nMaxHeight);
  SIZE size{};
  for (CControlUI* c : m_pSubLayout->GetItems()) {
    if (!c->IsVisible()) continue;
    const SIZE item = c->EstimateSize(available);
    size.cy = std::min(size.cy + item.cy, maxHeight);
    size.cx = std::max(size.cx, item.cx);
  }
  const RECT inset = m_pSubLayout->GetInset();
  const bool capped = size.cy >= maxHeight;
  size.cy = std::min<LONG>(size.cy + inset.top + inset.bottom, maxHeight);
  size.cx += inset.left + inset.right + (capped ? ScrollBarWidth(m_pSubLayout) : 0);

  SubmenuPlacement in;
  in.inset = inset;
  in.size = size;
  in.workArea = work;
  if (parentWindow) ::GetWindowRect(parentWindow, &in.parentWindow);
  in.ownerItem = m_pOwnerElement->GetPos();
  ::MapWindowPoints(parentWindow, HWND_DESKTOP, reinterpret_cast<POINT*>(&in.ownerItem), 2);
  const RECT rc = DuiLib::PlaceSubmenu(in);
  ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
  ShowAndKeepOwnerActive(true);
}

void CMenuWnd::ShowAndKeepOwnerActive(bool bActivate) {
  ::ShowWindow(m_hWnd, SW_SHOW);
  // Laid out and painted before ShowMenu returns: the opener may enable
  // items and read their places at once, and nothing shows half drawn.
  ::UpdateWindow(m_hWnd);
  if (bActivate) {
    // The menu takes the keyboard; its opener keeps its active look.
    ::SetForegroundWindow(m_hWnd);
    if (CMenuUI* layout = Layout()) m_pm.SetFocus(layout);
    if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
  }
  const HWND top = TopLevelAncestor(m_hWnd);
  if (top != m_hWnd) ::SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
}

LRESULT CMenuWnd::OnClose() {
  if (::GetFocus() == m_hWnd) {
    // Hand the keyboard back before the window goes: a submenu to its parent
    // menu (which stays open), a root menu to its opener.
    const HWND back = m_pOwnerElement ? ::GetParent(m_hWnd) : m_hParent;
    if (back && ::IsWindow(back)) ::SetFocus(back);
  }
  ::DestroyWindow(m_hWnd);
  return 1;
}

LRESULT CMenuWnd::OnKillFocus(HWND hWndFocus) {
  if (!FromMenuWindow(hWndFocus)) BroadcastMenuCommand(kCloseAllMenus, m_hWnd);
  return 0;
}

bool CMenuWnd::Receive(ContextMenuParam param) {
  switch (param.wParam) {
    case kCloseAllMenus:
      Close(1);
      break;
    case kCloseMenusBelowWindow:
      if (m_hWnd && IsAncestor(param.hWnd, m_hWnd)) Close(1);
      break;
    case kCloseSubmenuWindow:
      if (m_hWnd && param.hWnd == m_hWnd && m_pOwnerElement) Close(1);
      break;
    default:
      break;
  }
  return true;
}

void CMenuWnd::Notify(TNotifyUI& msg) {
  if (!m_pNotifyManager) return;
  if (msg.sType == kNotifyItemClick || msg.sType == kNotifyItemActivate) {
    TNotifyUI forward = msg;
    forward.sType = kNotifyItemClick;
    const CMenuElementUI* item = AsMenuElement(msg.pSender);
    forward.lParam = item ? item->GetId() : 0;
    m_pNotifyManager->SendNotify(forward, false);
  } else if (msg.sType == kNotifyKillFocus) {
    TNotifyUI forward = msg;
    m_pNotifyManager->SendNotify(forward, false);
  }
}

void CMenuWnd::ReturnItemsToOwner() {
  CMenuElementUI* owner = m_pOwnerElement;
  if (!owner || !m_pSubLayout) return;
  CControlUI* parentList = owner->GetParent();
  std::vector<CControlUI*> items = std::move(m_pSubLayout->GetItems());
  m_pSubLayout->GetItems().clear();
  for (CControlUI* c : items) {
    CMenuElementUI* item = AsMenuElement(c);
    item->ResetState();
    owner->Add(c);  // hides it again: sub-items never show inside their item
    item->SetOwner(parentList);
  }
  owner->SetAutoDestroy(true);
  m_pSubLayout = nullptr;  // deleted with the paint manager, now empty
}

void CMenuWnd::OnFinalMessage(HWND) {
  GetContextMenuObserver().RemoveReceiver(this);
  if (m_pGoneFlag) *m_pGoneFlag = true;
  // The destructor gives a submenu's items back to their item.
  delete this;
}

}  // namespace DuiLib
