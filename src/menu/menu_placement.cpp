#include "menu/menu_placement.h"

namespace DuiLib {

RECT PlaceRootMenu(POINT base, SIZE size, const RECT& monitor) noexcept {
  RECT rc{base.x, base.y, base.x + size.cx, base.y + size.cy};
  if (rc.bottom > monitor.bottom) {
    rc.top -= rc.bottom - monitor.bottom;
    rc.bottom = monitor.bottom;
  }
  if (rc.right > monitor.right) {
    rc.left -= rc.right - monitor.right;
    rc.right = monitor.right;
  }
  if (rc.top < monitor.top) {
    rc.bottom += monitor.top - rc.top;
    rc.top = monitor.top;
  }
  if (rc.left < monitor.left) {
    rc.right += monitor.left - rc.left;
    rc.left = monitor.left;
  }
  return rc;
}

RECT PlaceSubmenu(const SubmenuPlacement& in) noexcept {
  const int width = in.size.cx;
  const int height = in.size.cy;
  RECT rc{};
  rc.top = in.ownerItem.top - in.inset.top;
  rc.bottom = rc.top + height;
  rc.left = in.parentWindow.right;
  rc.right = rc.left + width;
  if (rc.bottom > in.workArea.bottom) {
    rc.bottom = in.ownerItem.bottom + in.inset.bottom;
    rc.top = rc.bottom - height;
  }
  if (rc.top < in.workArea.top) {
    rc.top = in.workArea.top;
    rc.bottom = rc.top + height;
  }
  if (rc.right > in.workArea.right) {
    rc.right = in.parentWindow.left;
    rc.left = rc.right - width;
  }
  if (rc.left < in.workArea.left) {
    rc.left = in.parentWindow.right;
    rc.right = rc.left + width;
  }
  return rc;
}

}  // namespace DuiLib
