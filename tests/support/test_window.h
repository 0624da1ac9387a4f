#pragma once
// Helpers for toolkit tests: a scratch skin folder, a real window with a
// paint manager, pixel read-back, message pumping and a log catcher.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "duilib/duilib.h"

namespace duilib_test {

// A fresh folder that becomes the skin folder for the test's lifetime.
class ScratchSkin {
 public:
  ScratchSkin();
  ~ScratchSkin();
  const std::wstring& Dir() const { return dir_; }
  // Writes text as UTF-8 to a file under the folder; returns its full path.
  std::wstring Write(const std::wstring& name, const std::wstring& text) const;
  // Writes a w x h PNG whose pixels are given row by row as 0xAARRGGBB.
  std::wstring WritePng(const std::wstring& name, int w, int h, const std::vector<DWORD>& argb) const;

 private:
  std::wstring dir_;
};

// Records every error line the code under test logs.
class LogCatcher {
 public:
  LogCatcher();
  ~LogCatcher();
  const std::vector<std::wstring>& Lines() const;
  bool Contains(const std::wstring& part) const;
};

// A builder callback that makes one class of control of the test's own
// (the tree owns what it makes) and remembers the last one made.
template <typename T>
struct SingleClassBuilder : DuiLib::IDialogBuilderCallback {
  explicit SingleClassBuilder(std::wstring cls) : className(std::move(cls)) {}
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override {
    if (className != pstrClass) return nullptr;
    made = new T;
    return made;
  }
  std::wstring className;
  T* made = nullptr;
};

// A top-level popup window whose content is built from a layout.
class TestWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
 public:
  explicit TestWindow(std::wstring layout, DuiLib::IDialogBuilderCallback* callback = nullptr);
  ~TestWindow() override;

  // Creates and shows the window at (x, y) with the client size w x h.
  bool Open(int x = 40, int y = 40, int w = 300, int h = 200);
  const wchar_t* GetWindowClassName() const override { return L"DuiLibTestWindow"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

  DuiLib::CPaintManagerUI& Manager() { return pm_; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return pm_.FindControl(std::wstring_view(name)); }
  // Notifications received, as "type:sender name".
  std::vector<std::wstring> notes;

 private:
  DuiLib::CPaintManagerUI pm_;
  std::wstring layout_;
  DuiLib::IDialogBuilderCallback* callback_;
};

// Dispatches pending messages until pred holds or timeout_ms passes.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeout_ms = 2000);
void PumpFor(DWORD ms);
// Lays out and paints a window now.
void Repaint(HWND hwnd);
// Reads a client pixel from the screen copy of the window as 0xRRGGBB.
DWORD ReadPixel(HWND hwnd, int x, int y);

// Posts mouse messages straight to the window (client coordinates).
void MouseMove(HWND hwnd, int x, int y);
void LeftClick(HWND hwnd, int x, int y);

// Windows at another DPI: tests/duilib/dpi/run_at_dpi.sh runs a test program
// with the wine prefix's DPI set (96, 144, ...), see tests/duilib/CMakeLists.txt.

// Screenshots for people to look at: when ORVA_SCREENSHOT_DIR is set (by
// scripts/screenshots.sh) the screen area of the window, with whatever lies
// on top of it (menus, tooltips), is written there as <name>.png. Returns
// false only when a shot was asked for and could not be written. A run with
// ORVA_SCREENSHOT_SUFFIX set adds it to every name (the 144-DPI pass).
bool SaveScreenshot(HWND hwnd, const std::wstring& name);
bool SaveScreenRect(const RECT& screen_rect, const std::wstring& name);

// A DROPFILES block of wide paths with a drop point, as a file browser
// hands it out (an HDROP for WM_DROPFILES, an HGLOBAL for CF_HDROP). The
// receiver owns it.
HGLOBAL MakeDropFiles(const std::vector<std::wstring>& paths, POINT pt = {});

// Real input, as a person gives it: the system cursor moves to the client
// point and the buttons, wheel and keys go through the input queue, so the
// window sees exactly what a user's hand would produce (hit testing, capture,
// WM_MOUSELEAVE, double-click timing). Each call pumps until the input has
// been delivered.
namespace real_input {
// Tests that move the real cursor open their windows from here on, away from
// the windows other tests open near the screen's top-left, so that the
// cursor neither lands on theirs nor is covered by them.
constexpr int kAreaLeft = 640;
constexpr int kAreaTop = 480;

void MoveTo(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);
// A click with a modifier key held (VK_SHIFT, VK_CONTROL).
void ClickWithModifier(HWND hwnd, int x, int y, WORD modifier_vk);
void RightClick(HWND hwnd, int x, int y);
void DoubleClick(HWND hwnd, int x, int y);
// One notch is WHEEL_DELTA; positive scrolls up.
void Wheel(HWND hwnd, int x, int y, int notches);
// The left button goes down at the point and stays down (a drag begins).
void Press(HWND hwnd, int x, int y);
// Moves to a screen point and lets the left button go, without pumping: for
// a helper thread while the test's thread is inside a modal loop (an OLE
// drag). The test's thread must have given real input before.
void SendRelease(POINT screen_pt);
// Brings the window to the foreground so that keys reach it.
bool Activate(HWND hwnd);
void Key(WORD vk);
void KeyWithModifier(WORD modifier_vk, WORD vk);
void Type(const std::wstring& text);
}  // namespace real_input

}  // namespace duilib_test
