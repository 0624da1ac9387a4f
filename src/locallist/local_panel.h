#pragma once
// The local list panel as the list module drives it: the panel shows the
// library in the main window's list area and owns the list view.

#include <functional>
#include <memory>
#include <string>

namespace DuiLib { class CPaintManagerUI; }

class CLocalPanel {
 public:
  virtual ~CLocalPanel() = default;
  // Finds the entry whose path is exactly `path` and plays it; false when no
  // entry has it.
  virtual bool PlayVideoByPath(const std::wstring& path) = 0;
  // The add-files command of the list view, for the given origin of entries.
  virtual void OpenAddFiles(int origin) = 0;
};

// Makes the panel for a main window; null when the window has no list area.
using LocalPanelFactory = std::function<std::unique_ptr<CLocalPanel>(DuiLib::CPaintManagerUI*)>;
