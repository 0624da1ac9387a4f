#pragma once
// Paints a list row's surface (row_look's RowSurface): the fill over the
// row and, for the selected row, a short accent bar at its left edge.

#include <windows.h>

#include "locallist/row_look.h"

class CPowerLocalListUI;

namespace DuiLib {
class CControlUI;
}

namespace locallist {

// The surface of a row control of the list: selected and hovered as the
// list has them now (the row's control carries its node's id).
RowSurface SurfaceOfRow(const DuiLib::CControlUI& row, const CPowerLocalListUI* list);

// Paints within paint (the part of the row being painted).
void PaintRowSurface(HDC hdc, const DuiLib::CControlUI& row, const RECT& paint, const RowSurface& surface);

}  // namespace locallist
