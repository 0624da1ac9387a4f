#pragma once
// The order Tab visits controls in: reading order of where they show, line
// by line from the top, left to right within a line. A line is what starts
// within the upper half of its first (topmost) control, so a button row
// with a taller slider in it stays one line, while a column beside other
// columns (a list down the window's side) does not swallow the rows it
// spans. Controls at the same place keep their tree order.

#include <windows.h>

#include <cstddef>
#include <vector>

namespace DuiLib {

// Indices into |places| in the order Tab visits them.
std::vector<std::size_t> ReadingOrder(const std::vector<RECT>& places);

}  // namespace DuiLib
