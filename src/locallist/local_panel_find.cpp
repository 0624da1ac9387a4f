// The local panel's find box: where it opens, which keys it takes before the
// window does, and how its text reaches the list view.

#include <windows.h>

#include "duilib/paint_manager.h"
#include "locallist/find_text.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"

namespace {

bool KeyDown(int vk) noexcept { return ::GetKeyState(vk) < 0; }

}  // namespace

bool CLocalPanel::IsFindOpen() const noexcept { return findBar && findBar->IsVisible(); }

bool CLocalPanel::FindBoxHasFocus() const {
  return findEdit && findEdit->GetNativeWindow() && ::GetFocus() == findEdit->GetNativeWindow();
}

void CLocalPanel::OpenFind() {
  if (!findBar || !findEdit || !listView || !paintManager) return;
  if (!IsFindOpen()) {
    findEdit->SetText(L"");
    findShownText_.clear();
    findBar->SetVisible(true);
    listView->BeginFind();
  }
  paintManager->SetFocus(findEdit);
  findEdit->SetSelAll();
}

void CLocalPanel::CloseFind() {
  if (!IsFindOpen()) return;
  const bool box_focused = FindBoxHasFocus() || (paintManager && paintManager->GetFocus() == findEdit);
  // Hidden, the box ends its native edit; its text goes with it.
  findBar->SetVisible(false);
  findEdit->SetText(L"");
  findShownText_.clear();
  if (!listView) return;
  listView->EndFind();
  if (box_focused && paintManager && listView->IsVisible()) paintManager->SetFocus(listView);
}

void CLocalPanel::ShowFindCount(std::size_t matches, std::size_t total) {
  if (!findCount) return;
  findCount->SetText(locallist::FindCountText(matches, total));
  findCount->AutoSize();
}

void CLocalPanel::OnFindTextChanged() {
  if (!findEdit || !listView || !IsFindOpen()) return;
  const std::wstring text = findEdit->GetText();
  if (text == findShownText_) return;
  findShownText_ = text;
  listView->SetFindText(text);
}

bool CLocalPanel::OnFindKey(WPARAM vk) {
  if (vk == 'F' && KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
    // Only a panel the user can see opens its box.
    if (!IsVisible() || !findBar) return false;
    OpenFind();
    return true;
  }
  if (!IsFindOpen() || !listView) return false;
  if (FindBoxHasFocus()) {
    switch (vk) {
      case VK_ESCAPE:
        CloseFind();
        return true;
      case VK_RETURN:
        OnFindTextChanged();
        listView->PlayFirstMatch();
        return true;
      case VK_DOWN:
        OnFindTextChanged();
        listView->FocusFromFind();
        return true;
      default:
        return false;
    }
  }
  // Esc in the narrowed list ends the find as well.
  if (vk == VK_ESCAPE && paintManager && paintManager->GetFocus() == listView) {
    CloseFind();
    return true;
  }
  return false;
}

LRESULT CLocalPanel::FindKeys::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
  if (uMsg == WM_KEYDOWN && panel_.OnFindKey(wParam)) bHandled = true;
  return 0;
}

LRESULT CLocalPanel::FindTyping::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool&) {
  if (uMsg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && panel_.findEdit &&
      reinterpret_cast<HWND>(lParam) == panel_.findEdit->GetNativeWindow()) {
    panel_.OnFindTextChanged();
  }
  return 0;
}
