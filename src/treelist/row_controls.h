#pragma once
// Walks the controls of one row: its root and, depth-first, the items of
// every control that is a container.

#include <functional>

namespace DuiLib {

class CControlUI;

void ForEachRowControl(CControlUI* root, const std::function<void(CControlUI*)>& visit);

}  // namespace DuiLib
