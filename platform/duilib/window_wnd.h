#pragma once
// CWindowWnd: a native window whose messages go to a virtual HandleMessage.

#include <windows.h>

#include <functional>

namespace DuiLib {

class CWindowWnd {
 public:
  CWindowWnd() = default;
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;
  // A window that outlives its object is destroyed without it: its messages
  // no longer reach the object.
  virtual ~CWindowWnd();

  // Asks the window to close; the code becomes the result of ShowModal.
  virtual void Close(UINT nRet = IDOK);
  virtual const wchar_t* GetWindowClassName() const = 0;
  // Non-null to create the window as a subclass of an existing class.
  virtual const wchar_t* GetSuperClassName() const;
  virtual UINT GetClassStyle() const;
  virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Runs after the window's last message; the object may delete itself here.
  virtual void OnFinalMessage(HWND hWnd);

  HWND GetHWND() const noexcept { return m_hWnd; }
  operator HWND() const noexcept { return m_hWnd; }

  bool RegisterWindowClass();
  bool RegisterSuperclass();
  HWND Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, int x = CW_USEDEFAULT,
              int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU hMenu = nullptr);
  HWND Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT& rc,
              HMENU hMenu = nullptr);
  void ShowWindow(bool bShow = true, bool bTakeFocus = true);
  // Runs a modal loop with the owner disabled until the window is gone;
  // returns the code given to Close (0 when closed otherwise). A quit
  // message ends the loop: the window is destroyed and the quit posted
  // again with its own code.
  UINT ShowModal();
  // Centres the window on its owner, or on the work area without one, and
  // keeps it inside the work area.
  void CenterWindow();
  void ResizeClient(int cx = -1, int cy = -1);
  LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

  // The window object of a handle created by this class, or null.
  static CWindowWnd* FromHandle(HWND hWnd) noexcept;

 protected:
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  // What a modal loop ended by a quit message posts again for the loop
  // outside it.
  enum class ModalQuit { kRepostItsCode, kRepostZero };
  // The one modal loop: shows the window, disables its owner, calls shown
  // (if any) once, and pumps until the window is gone; returns the code
  // given to Close. A quit message, or a failure to read messages, ends the
  // loop and destroys the window; a quit is posted again as quitRepost says.
  UINT RunModal(ModalQuit quitRepost, const std::function<void()>& shown = {});

  HWND m_hWnd = nullptr;
  WNDPROC m_oldWndProc = ::DefWindowProcW;
  UINT* m_pModalResult = nullptr;  // set while ShowModal runs
};

}  // namespace DuiLib
