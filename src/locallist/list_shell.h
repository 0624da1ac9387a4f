#pragma once
// What the list commands ask of the system's shell: the file and folder
// pickers, the file browser and the clipboard. Behind an interface so that
// the commands run in tests without modal system dialogs.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace locallist {

class IListShell {
 public:
  virtual ~IListShell() = default;
  // The files the user chose, in the dialog's order; empty when cancelled.
  virtual std::vector<std::wstring> PickFiles(HWND owner) = 0;
  // The folder the user chose; empty when cancelled.
  virtual std::wstring PickFolder(HWND owner) = 0;
  // Opens a folder in the system's file browser.
  virtual void OpenFolder(const std::wstring& folder) = 0;
  // Opens the folder holding `path` in the file browser, with it selected.
  virtual void ShowInFolder(const std::wstring& path) = 0;
  // Puts text on the clipboard; false when it could not be opened.
  virtual bool CopyText(HWND owner, const std::wstring& text) = 0;
};

// The shell the commands use: the system's unless replaced (tests). Setting
// null restores the system's.
IListShell& GetListShell();
void SetListShell(std::unique_ptr<IListShell> shell);

}  // namespace locallist
