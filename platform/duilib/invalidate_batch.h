#pragma once
// CInvalidateBatchUI: while one is alive, the manager gathers the rectangles
// its controls invalidate and hands the window their union once, when the
// outermost batch ends. Open one around work that places or changes many
// controls at once (a container placing its children, a list refilled).

#include "duilib/paint_manager.h"

namespace DuiLib {

class CInvalidateBatchUI {
 public:
  explicit CInvalidateBatchUI(CPaintManagerUI* pManager) noexcept : m_pManager(pManager) {
    if (m_pManager) m_pManager->BeginInvalidateBatch();
  }
  ~CInvalidateBatchUI() {
    if (m_pManager) m_pManager->EndInvalidateBatch();
  }
  CInvalidateBatchUI(const CInvalidateBatchUI&) = delete;
  CInvalidateBatchUI& operator=(const CInvalidateBatchUI&) = delete;

 private:
  CPaintManagerUI* const m_pManager;
};

}  // namespace DuiLib
