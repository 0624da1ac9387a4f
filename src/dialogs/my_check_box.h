#pragma once
// CMyCheckBox: the check box and radio button of the dialogs. Its look is a
// small layout ("check.xml" or "radio.xml") with three parts: "normalrange"
// (the mark while unchecked), "checkrange" (the mark while checked) and
// "textrange" (the label). It reacts to the notifications its parts raise in
// the dialog window, not to raw input.

#include <string>

#include "duilib/duilib.h"

class CMyCheckBox : public DuiLib::CContainerUI, public DuiLib::INotifyUI {
 public:
  enum Kind : int { kCheckBox = 0, kRadio = 1 };

  // Told whenever the state changes: the part now shown and the new state.
  class IStateListener {
   public:
    virtual void OnCheckStateChanged(CMyCheckBox* box, DuiLib::CControlUI* shownPart, bool checked) = 0;

   protected:
    ~IStateListener() = default;
  };

  // dialogManager: the dialog window's paint manager (not owned); any kind
  // other than kCheckBox makes a radio button.
  CMyCheckBox(DuiLib::CPaintManagerUI* dialogManager, int kind);
  ~CMyCheckBox() override;

  // asker, when given, must be the part shown before the change ("normalrange"
  // when checking, "checkrange" when unchecking), so that only the box whose
  // part was clicked changes.
  void SetCheck(bool bCheck, DuiLib::CControlUI* asker = nullptr);
  bool IsChecked() const noexcept { return m_bChecked != 0; }
  bool IsRadio() const noexcept { return m_bRadio; }
  void SetLabel(std::wstring_view text);
  const std::wstring& GetLabel() const noexcept { return m_sLabel; }
  // "checkrange" when checked, "normalrange" when not; null without parts.
  DuiLib::CControlUI* GetShownPart();
  void SetStateListener(IStateListener* listener) noexcept { m_pStateListener = listener; }

  std::wstring_view GetClass() const override { return L"MyCheckBoxUI"; }
  // Builds the parts; the toolkit's own initialisation does not run.
  void Init() override;
  // The box itself ignores input: its parts raise notifications.
  void DoEvent(DuiLib::TEventUI&) override {}
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  DuiLib::CControlUI* Part(std::wstring_view name);
  void LightMark(bool lit);
  void OnClickRadio(DuiLib::CControlUI* sender);
  void OnClickCheckBox(DuiLib::CControlUI* sender);

  DuiLib::CPaintManagerUI* m_pDialogManager = nullptr;
  int m_bChecked = 0;
  std::wstring m_sLabel;
  std::wstring m_sBoxName;
  bool m_bRadio = false;
  bool m_bRegistered = false;
  bool m_bMarkLit = false;  // the mark shows its hot image while the label is hovered
  IStateListener* m_pStateListener = nullptr;
};
