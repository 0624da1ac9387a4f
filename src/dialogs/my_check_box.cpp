#include "dialogs/my_check_box.h"

#include <utility>

namespace {
constexpr wchar_t kNormalPart[] = L"normalrange";
constexpr wchar_t kCheckPart[] = L"checkrange";
constexpr wchar_t kTextPart[] = L"textrange";

// The box a part names in its tag, trusted only when the part really lies
// inside that box.
CMyCheckBox* BoxOfPart(DuiLib::CControlUI* part) {
  if (!part || part->GetTag() == 0) return nullptr;
  for (DuiLib::CControlUI* p = part->GetParent(); p; p = p->GetParent()) {
    if (p->GetClass() != L"MyCheckBoxUI") continue;
    auto* box = static_cast<CMyCheckBox*>(p);
    return reinterpret_cast<UINT_PTR>(box) == part->GetTag() ? box : nullptr;
  }
  return nullptr;
}
}  // namespace

CMyCheckBox::CMyCheckBox(DuiLib::CPaintManagerUI* dialogManager, int kind)
    : m_pDialogManager(dialogManager), m_bRadio(kind != kCheckBox) {}

CMyCheckBox::~CMyCheckBox() {
  if (m_bRegistered && m_pDialogManager) m_pDialogManager->RemoveNotifier(this);
}

DuiLib::CControlUI* CMyCheckBox::Part(std::wstring_view name) {
  return m_pDialogManager ? m_pDialogManager->FindSubControlByName(this, name) : nullptr;
}

void CMyCheckBox::Init() {
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* parts = builder.Create(m_bRadio ? L"radio.xml" : L"check.xml");
  if (!parts) return;  // an empty box
  Add(parts);
  if (m_pDialogManager) m_bRegistered = m_pDialogManager->AddNotifier(this);
  m_sBoxName = GetName();
  SetLabel(GetText());
}

void CMyCheckBox::SetLabel(std::wstring_view text) {
  DuiLib::CControlUI* label = Part(kTextPart);
  DuiLib::CControlUI* check = Part(kCheckPart);
  DuiLib::CControlUI* normal = Part(kNormalPart);
  if (!label || !check || !normal) return;
  label->SetText(text);
  for (DuiLib::CControlUI* part : {label, check, normal}) {
    part->SetUserData(m_sBoxName);
    part->SetTag(reinterpret_cast<UINT_PTR>(this));
  }
  m_sLabel = text;
}

DuiLib::CControlUI* CMyCheckBox::GetShownPart() { return Part(m_bChecked ? kCheckPart : kNormalPart); }

void CMyCheckBox::SetCheck(bool bCheck, DuiLib::CControlUI* asker) {
  DuiLib::CControlUI* check = Part(kCheckPart);
  DuiLib::CControlUI* normal = Part(kNormalPart);
  if (!check || !normal) return;
  if (asker && asker != (bCheck ? normal : check)) return;
  check->SetVisible(bCheck);
  normal->SetVisible(!bCheck);
  m_bChecked = bCheck ? 1 : 0;
  if (m_pStateListener) m_pStateListener->OnCheckStateChanged(this, bCheck ? check : normal, bCheck);
}

void CMyCheckBox::LightMark(bool lit) {
  if (lit == m_bMarkLit) return;
  m_bMarkLit = lit;
  for (DuiLib::CControlUI* part : {Part(kCheckPart), Part(kNormalPart)}) {
    auto* button = part ? static_cast<DuiLib::CButtonUI*>(part->GetInterface(L"Button")) : nullptr;
    if (!button) continue;
    std::wstring normalImage = button->GetNormalImage();
    std::wstring hotImage = button->GetHotImage();
    button->SetNormalImage(hotImage);
    button->SetHotImage(normalImage);
  }
}

void CMyCheckBox::OnClickRadio(DuiLib::CControlUI* sender) {
  if (m_bChecked) return;  // a radio button is not unchecked by clicking it
  if (sender->GetName() == kTextPart) {
    // A label outside any box checks nothing.
    if (CMyCheckBox* owner = BoxOfPart(sender)) SetCheck(true, owner->GetShownPart());
    return;
  }
  SetCheck(true, sender);
}

void CMyCheckBox::OnClickCheckBox(DuiLib::CControlUI* sender) {
  const std::wstring& name = sender->GetName();
  if (name == kTextPart) {
    CMyCheckBox* owner = BoxOfPart(sender);
    if (!owner) return;
    if (!m_bChecked) {
      SetCheck(true, owner->Part(kNormalPart));
    } else {
      SetCheck(false, owner->Part(kCheckPart));
    }
    return;
  }
  if (name == kNormalPart) {
    SetCheck(true, sender);
  } else if (name == kCheckPart) {
    SetCheck(false, sender);
  }
}

void CMyCheckBox::Notify(DuiLib::TNotifyUI& msg) {
  DuiLib::CControlUI* sender = msg.pSender;
  if (!sender) return;
  if (msg.sType == DuiLib::kNotifyHover || msg.sType == DuiLib::kNotifyLeave) {
    if (sender->GetName() == kTextPart && BoxOfPart(sender) == this) LightMark(msg.sType == DuiLib::kNotifyHover);
    return;
  }
  if (msg.sType != DuiLib::kNotifyClick) return;
  if (m_bRadio) {
    OnClickRadio(sender);
  } else {
    OnClickCheckBox(sender);
  }
}
