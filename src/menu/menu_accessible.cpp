// The menu as a screen reader sees it: a popup menu of items, each with its
// text (markup left out), its check mark and whether it opens a submenu.

#include <oleacc.h>

#include <string>

#include "menu/menu_element_ui.h"
#include "menu/menu_ui.h"

namespace DuiLib {
namespace {

// Item texts may carry the markup of HTML text; a reader gets the words.
std::wstring WithoutMarkup(const std::wstring& text) {
  std::wstring words;
  bool in_tag = false;
  for (const wchar_t c : text) {
    if (c == L'<') {
      in_tag = true;
    } else if (c == L'>' && in_tag) {
      in_tag = false;
    } else if (!in_tag) {
      words += c;
    }
  }
  return words;
}

}  // namespace

void CMenuUI::DescribeAccessible(TAccessibleInfo& info) { info.role = ROLE_SYSTEM_MENUPOPUP; }

void CMenuElementUI::DescribeAccessible(TAccessibleInfo& info) {
  info.role = ROLE_SYSTEM_MENUITEM;
  info.name = WithoutMarkup(GetText());
  if (info.name.empty()) info.name = GetToolTip();
  if (IsChecked()) info.state |= STATE_SYSTEM_CHECKED;
  if (HasSubItems()) info.state |= STATE_SYSTEM_HASPOPUP;
  if (IsSelected()) info.state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_HOTTRACKED;
}

void CMenuDivisionUI::DescribeAccessible(TAccessibleInfo& info) { info.role = ROLE_SYSTEM_SEPARATOR; }

}  // namespace DuiLib
