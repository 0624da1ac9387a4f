#include "duilib/button.h"

#include "duilib/accessible_control.h"

#include "duilib/container.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {

CButtonUI::CButtonUI() { m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

std::wstring_view CButtonUI::GetClass() const { return L"ButtonUI"; }

void* CButtonUI::GetInterface(std::wstring_view name) {
  if (name == L"Button") return this;
  return CLabelUI::GetInterface(name);
}

bool CButtonUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager) m_pManager->SendNotify(this, kNotifyClick);
  return true;
}

void CButtonUI::SetEnabled(bool bEnable) {
  CControlUI::SetEnabled(bEnable);
  if (!bEnable) {
    m_bHot = false;
    m_bPushed = false;
  }
}

void CButtonUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pParent) m_pParent->DoEvent(event);
    return;
  }
  switch (event.Type) {
    case kEventKeyDown:
      if (IsKeyboardEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) Activate();
      return;
    case kEventButtonDown:
    case kEventDblClick:
      if (RectContains(m_rcItem, event.ptMouse) && IsEnabled()) {
        m_bPushed = true;
        m_bPushedInside = true;
        Invalidate();
      }
      return;
    case kEventMouseMove:
      if (m_bPushed) {
        const bool inside = RectContains(m_rcItem, event.ptMouse);
        if (inside != m_bPushedInside) {
          m_bPushedInside = inside;
          Invalidate();
        }
      }
      return;
    case kEventButtonUp:
      if (m_bPushed) {
        m_bPushed = false;
        Invalidate();
        if (RectContains(m_rcItem, event.ptMouse)) Activate();
      }
      return;
    case kEventMouseEnter:
      if (IsEnabled()) {
        m_bHot = true;
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, kNotifyHover);
      }
      return;
    case kEventMouseLeave:
      if (m_bHot) {
        m_bHot = false;
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, kNotifyLeave);
      }
      return;
    case kEventSetCursor:
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return;
    default:
      CLabelUI::DoEvent(event);
  }
}

void CButtonUI::SetNormalImage(std::wstring_view desc) {
  m_sNormalImage = desc;
  Invalidate();
}
void CButtonUI::SetHotImage(std::wstring_view desc) {
  m_sHotImage = desc;
  Invalidate();
}
void CButtonUI::SetPushedImage(std::wstring_view desc) {
  m_sPushedImage = desc;
  Invalidate();
}
void CButtonUI::SetFocusedImage(std::wstring_view desc) {
  m_sFocusedImage = desc;
  Invalidate();
}
void CButtonUI::SetDisabledImage(std::wstring_view desc) {
  m_sDisabledImage = desc;
  Invalidate();
}

void CButtonUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  DWORD color = 0;
  if (name == L"normalimage") {
    SetNormalImage(value);
  } else if (name == L"hotimage") {
    SetHotImage(value);
  } else if (name == L"pushedimage") {
    SetPushedImage(value);
  } else if (name == L"focusedimage") {
    SetFocusedImage(value);
  } else if (name == L"disabledimage") {
    SetDisabledImage(value);
  } else if (name == L"hottextcolor") {
    if (ParseColor(value, color)) m_dwHotTextColor = color;
  } else if (name == L"pushedtextcolor") {
    if (ParseColor(value, color)) m_dwPushedTextColor = color;
  } else if (name == L"hotbkcolor") {
    if (ParseColor(value, color)) m_dwHotBkColor = color;
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CButtonUI::PaintText(HDC hDC) {
  const DWORD saved = m_dwTextColor;
  if (m_dwTextColor == 0 && m_pManager) m_dwTextColor = m_pManager->GetDefaultFontColor();
  const DWORD base = m_dwTextColor;
  if (IsEnabled()) {
    if (m_bPushed && m_bPushedInside && m_dwPushedTextColor != 0) {
      m_dwTextColor = m_dwPushedTextColor;
    } else if (m_bHot && m_dwHotTextColor != 0) {
      m_dwTextColor = m_dwHotTextColor;
    }
  }
  CLabelUI::PaintText(hDC);
  m_dwTextColor = saved == 0 ? base : saved;
}

void CButtonUI::PaintStatusImage(HDC hDC) {
  if (!IsEnabled()) {
    if (!m_sDisabledImage.empty() && DrawImage(hDC, m_sDisabledImage)) return;
  } else if (m_bPushed && m_bPushedInside) {
    if (!m_sPushedImage.empty() && DrawImage(hDC, m_sPushedImage)) return;
  } else if (m_bHot) {
    if (m_dwHotBkColor != 0) CRenderEngine::DrawColor(hDC, m_rcPaint, m_dwHotBkColor);
    if (!m_sHotImage.empty() && DrawImage(hDC, m_sHotImage)) return;
  } else if (IsFocused()) {
    if (!m_sFocusedImage.empty() && DrawImage(hDC, m_sFocusedImage)) return;
  }
  if (!m_sNormalImage.empty()) DrawImage(hDC, m_sNormalImage);
}

COptionUI::~COptionUI() = default;

std::wstring_view COptionUI::GetClass() const { return L"OptionUI"; }

void* COptionUI::GetInterface(std::wstring_view name) {
  if (name == L"Option") return this;
  return CButtonUI::GetInterface(name);
}

bool COptionUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (!m_sGroupName.empty()) {
    Selected(true);
  } else {
    Selected(!m_bSelected);
  }
  if (m_pManager) m_pManager->SendNotify(this, kNotifyClick);
  return true;
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  CButtonUI::SetManager(pManager, pParent, bInit);
}

void COptionUI::Selected(bool bSelected, bool bNotify) {
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  if (m_bSelected && !m_sGroupName.empty() && m_pManager && m_pManager->GetRoot()) {
    // Unselect the other members of the group in this window.
    const std::wstring group = m_sGroupName;
    const FindControlTest inGroup = [this, &group](CControlUI* c) {
      if (c == this) return false;
      auto* option = static_cast<COptionUI*>(c->GetInterface(L"Option"));
      if (option && option->IsSelected() && option->GetGroup() == group) option->Selected(false, true);
      return false;
    };
    m_pManager->GetRoot()->FindControl(inGroup, kFindAll);
  }
  Invalidate();
  NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE, this);
  if (bNotify && m_pManager) m_pManager->SendNotify(this, kNotifySelectChanged);
}

void COptionUI::SetSelectedImage(std::wstring_view desc) {
  m_sSelectedImage = desc;
  Invalidate();
}

void COptionUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  DWORD color = 0;
  if (name == L"group") {
    SetGroup(value);
  } else if (name == L"selected") {
    Selected(ParseBool(value), false);
  } else if (name == L"selectedimage") {
    SetSelectedImage(value);
  } else if (name == L"selectedhotimage") {
    m_sSelectedHotImage = value;
  } else if (name == L"selectedtextcolor") {
    if (ParseColor(value, color)) m_dwSelectedTextColor = color;
  } else {
    CButtonUI::SetAttribute(name, value);
  }
}

void COptionUI::PaintStatusImage(HDC hDC) {
  if (m_bSelected && IsEnabled()) {
    if (m_bHot && !m_sSelectedHotImage.empty() && DrawImage(hDC, m_sSelectedHotImage)) return;
    if (!m_sSelectedImage.empty() && DrawImage(hDC, m_sSelectedImage)) return;
  }
  CButtonUI::PaintStatusImage(hDC);
}

void COptionUI::PaintText(HDC hDC) {
  if (m_bSelected && m_dwSelectedTextColor != 0) {
    const DWORD saved = m_dwTextColor;
    m_dwTextColor = m_dwSelectedTextColor;
    CLabelUI::PaintText(hDC);
    m_dwTextColor = saved;
    return;
  }
  CButtonUI::PaintText(hDC);
}

}  // namespace DuiLib
