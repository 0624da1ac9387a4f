#include "treelist/row_controls.h"

#include "duilib/control.h"
#include "duilib/ui_defs.h"

namespace DuiLib {

void ForEachRowControl(CControlUI* root, const std::function<void(CControlUI*)>& visit) {
  if (!root) return;
  visit(root);
  auto* container = static_cast<IContainerUI*>(root->GetInterface(L"IContainer"));
  if (!container) return;
  for (int i = 0; i < container->GetCount(); ++i) ForEachRowControl(container->GetItemAt(i), visit);
}

}  // namespace DuiLib
