#include "support/test_window.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <cstdlib>

#include "base/logging.h"
#include "base/strings.h"
#include "support/pump.h"

namespace duilib_test {

namespace {

std::vector<std::wstring> g_logLines;
void CatchLog(logging::LogSeverity, const std::wstring& line) { g_logLines.push_back(line); }

}  // namespace

ScratchSkin::ScratchSkin() {
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  static std::atomic<int> serial{0};
  dir_ = std::wstring(temp) + L"duilib_skin_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
         std::to_wstring(serial++) + L"\\";
  ::CreateDirectoryW(dir_.c_str(), nullptr);
  DuiLib::CPaintManagerUI::SetResourcePath(dir_);
}

ScratchSkin::~ScratchSkin() {
  DuiLib::CPaintManagerUI::SetResourcePath(L"");
  // The folder only holds files the test wrote.
  WIN32_FIND_DATAW fd;
  HANDLE h = ::FindFirstFileW((dir_ + L"*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW((dir_ + fd.cFileName).c_str());
    } while (::FindNextFileW(h, &fd));
    ::FindClose(h);
  }
  ::RemoveDirectoryW(dir_.c_str());
}

std::wstring ScratchSkin::Write(const std::wstring& name, const std::wstring& text) const {
  const std::wstring path = dir_ + name;
  const std::string utf8 = base::WideToUtf8(text);
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return path;
  DWORD written = 0;
  ::WriteFile(f, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  ::CloseHandle(f);
  return path;
}

std::wstring ScratchSkin::WritePng(const std::wstring& name, int w, int h, const std::vector<DWORD>& argb) const {
  const std::wstring path = dir_ + name;
  std::vector<DWORD> pixels = argb;
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::DllExports::GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppARGB,
                                                 reinterpret_cast<BYTE*>(pixels.data()), &bitmap);
  // PNG encoder class id.
  const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  Gdiplus::DllExports::GdipSaveImageToFile(reinterpret_cast<Gdiplus::GpImage*>(bitmap), path.c_str(), &png, nullptr);
  Gdiplus::DllExports::GdipDisposeImage(reinterpret_cast<Gdiplus::GpImage*>(bitmap));
  return path;
}

LogCatcher::LogCatcher() {
  g_logLines.clear();
  logging::SetLogSink(&CatchLog);
}
LogCatcher::~LogCatcher() { logging::SetLogSink(nullptr); }
const std::vector<std::wstring>& LogCatcher::Lines() const { return g_logLines; }
bool LogCatcher::Contains(const std::wstring& part) const {
  for (const auto& l : g_logLines)
    if (l.find(part) != std::wstring::npos) return true;
  return false;
}

TestWindow::TestWindow(std::wstring layout, DuiLib::IDialogBuilderCallback* callback)
    : layout_(std::move(layout)), callback_(callback) {}

TestWindow::~TestWindow() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

bool TestWindow::Open(int x, int y, int w, int h) {
  if (!Create(nullptr, L"test", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, x, y, w, h)) return false;
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE);
  Repaint(m_hWnd);
  return true;
}

LRESULT TestWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) {
    pm_.Init(m_hWnd);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(layout_.c_str(), nullptr, callback_, &pm_);
    pm_.AttachDialog(root);
    pm_.AddNotifier(this);
    return 0;
  }
  LRESULT lRes = 0;
  if (pm_.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void TestWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == DuiLib::kNotifyWindowInit || msg.sType == DuiLib::kNotifySetFocus ||
      msg.sType == DuiLib::kNotifyKillFocus)
    return;  // noise for the tests that read notes
  notes.push_back(msg.sType + L":" + (msg.pSender ? msg.pSender->GetName() : std::wstring()));
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeout_ms) {
  return test_support::PumpUntil(pred, timeout_ms,
                                 [](MSG& msg) { return DuiLib::CPaintManagerUI::TranslateMessage(&msg); });
}

void PumpFor(DWORD ms) {
  const DWORD start = ::GetTickCount();
  PumpUntil([&] { return ::GetTickCount() - start >= ms; }, ms + 100);
}

void Repaint(HWND hwnd) {
  PumpFor(30);
  ::UpdateWindow(hwnd);
  PumpFor(30);
}

DWORD ReadPixel(HWND hwnd, int x, int y) {
  HDC wdc = ::GetDC(hwnd);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 1;
  bmi.bmiHeader.biHeight = 1;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(wdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = ::CreateCompatibleDC(wdc);
  HGDIOBJ old = ::SelectObject(mem, dib);
  ::BitBlt(mem, 0, 0, 1, 1, wdc, x, y, SRCCOPY);
  ::GdiFlush();
  const DWORD value = *static_cast<DWORD*>(bits) & 0xFFFFFF;
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(dib);
  ::ReleaseDC(hwnd, wdc);
  return value;
}

void MouseMove(HWND hwnd, int x, int y) {
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

void LeftClick(HWND hwnd, int x, int y) {
  MouseMove(hwnd, x, y);
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

HGLOBAL MakeDropFiles(const std::vector<std::wstring>& paths, POINT pt) {
  size_t chars = 1;
  for (const std::wstring& p : paths) chars += p.size() + 1;
  HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  if (!block) return nullptr;
  auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
  header->pFiles = sizeof(DROPFILES);
  header->pt = pt;
  header->fWide = TRUE;
  auto* text = reinterpret_cast<wchar_t*>(header + 1);
  for (const std::wstring& p : paths) {
    std::memcpy(text, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
    text += p.size() + 1;
  }
  ::GlobalUnlock(block);
  return block;
}

bool SaveScreenRect(const RECT& r, const std::wstring& name) {
  wchar_t dir[MAX_PATH] = {};
  if (!::GetEnvironmentVariableW(L"ORVA_SCREENSHOT_DIR", dir, MAX_PATH)) return true;
  PumpFor(50);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(mem, old);
  Gdiplus::GpBitmap* image = nullptr;
  Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image);
  std::wstring path = dir;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  // A run at another DPI names its shots apart ("_144dpi").
  wchar_t suffix[32] = {};
  ::GetEnvironmentVariableW(L"ORVA_SCREENSHOT_SUFFIX", suffix, 32);
  path += name + suffix + L".png";
  const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  const bool ok = image && Gdiplus::DllExports::GdipSaveImageToFile(
                               reinterpret_cast<Gdiplus::GpImage*>(image), path.c_str(), &png, nullptr) ==
                               Gdiplus::Ok;
  if (image) Gdiplus::DllExports::GdipDisposeImage(reinterpret_cast<Gdiplus::GpImage*>(image));
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  return ok;
}

bool SaveScreenshot(HWND hwnd, const std::wstring& name) {
  RECT r{};
  if (!::GetWindowRect(hwnd, &r)) return false;
  return SaveScreenRect(r, name);
}

namespace real_input {

namespace {

// There is one cursor and one keyboard for every test process on the
// display; ctest runs tests side by side. The first real input of a process
// takes a lock that the process holds until it exits, so tests that move the
// cursor run one at a time.
void HoldInputLock() {
  static const HANDLE lock = [] {
    HANDLE h = ::CreateMutexW(nullptr, FALSE, L"Local\\OrvaTestRealInput");
    if (h) ::WaitForSingleObject(h, INFINITE);  // WAIT_ABANDONED also owns it
    // The cursor is parked in the screen's corner when the process ends, so
    // that it does not hover over the windows of the tests that come next.
    std::atexit([] { ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1); });
    return h;
  }();
  (void)lock;
}

void SendMouse(DWORD flags, int screen_x, int screen_y, DWORD data = 0) {
  HoldInputLock();
  const int w = ::GetSystemMetrics(SM_CXSCREEN);
  const int h = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // The system takes a normalized coordinate back to pixels rounding down;
  // rounded up here, every pixel comes back as itself (rounded to nearest,
  // every other pixel landed one short and MoveTo waited for it in vain).
  in.mi.dx = static_cast<LONG>((screen_x * 65536LL + w - 1) / w);
  in.mi.dy = static_cast<LONG>((screen_y * 65536LL + h - 1) / h);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  in.mi.mouseData = data;
  ::SendInput(1, &in, sizeof(in));
}

POINT ToScreen(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ::ClientToScreen(hwnd, &pt);
  return pt;
}

void SendKey(WORD vk, bool up) {
  HoldInputLock();
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &in, sizeof(in));
}

// Windows of other test processes opened after this one may lie on top of
// it: raise it and wait until the point is really its own.
void RaiseUnder(HWND hwnd, POINT screen_pt) {
  HoldInputLock();
  ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PumpUntil([&] {
    const HWND under = ::WindowFromPoint(screen_pt);
    return under == hwnd || ::IsChild(hwnd, under);
  }, 500);
}

}  // namespace

void MoveTo(HWND hwnd, int x, int y) {
  const POINT pt = ToScreen(hwnd, x, y);
  RaiseUnder(hwnd, pt);
  SendMouse(0, pt.x, pt.y);
  PumpUntil([&] {
    POINT now{};
    ::GetCursorPos(&now);
    return now.x == pt.x && now.y == pt.y;
  }, 500);
  PumpFor(20);
}

namespace {

// Moves to the point, makes sure the window is the one under it, then sends
// the button events there, `times` times over.
void ButtonsAt(HWND hwnd, int x, int y, DWORD down, DWORD up, int times = 1, DWORD data = 0) {
  MoveTo(hwnd, x, y);
  const POINT pt = ToScreen(hwnd, x, y);
  RaiseUnder(hwnd, pt);
  for (int i = 0; i < times; ++i) {
    SendMouse(down, pt.x, pt.y, data);
    if (up) SendMouse(up, pt.x, pt.y);
  }
  PumpFor(30);
}

}  // namespace

void Click(HWND hwnd, int x, int y) { ButtonsAt(hwnd, x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

void ClickWithModifier(HWND hwnd, int x, int y, WORD modifier_vk) {
  MoveTo(hwnd, x, y);
  // The key reaches only the foreground window, the click its own: a window
  // that is not in front would see a plain click.
  Activate(::GetAncestor(hwnd, GA_ROOT));
  SendKey(modifier_vk, false);
  ButtonsAt(hwnd, x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  SendKey(modifier_vk, true);
  PumpFor(30);
}

void RightClick(HWND hwnd, int x, int y) { ButtonsAt(hwnd, x, y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

void DoubleClick(HWND hwnd, int x, int y) { ButtonsAt(hwnd, x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2); }

void Wheel(HWND hwnd, int x, int y, int notches) {
  ButtonsAt(hwnd, x, y, MOUSEEVENTF_WHEEL, 0, 1, static_cast<DWORD>(notches * WHEEL_DELTA));
}

void Press(HWND hwnd, int x, int y) { ButtonsAt(hwnd, x, y, MOUSEEVENTF_LEFTDOWN, 0); }

void SendRelease(POINT screen_pt) {
  SendMouse(0, screen_pt.x, screen_pt.y);
  SendMouse(MOUSEEVENTF_LEFTUP, screen_pt.x, screen_pt.y);
}

bool Activate(HWND hwnd) {
  HoldInputLock();
  ::SetForegroundWindow(hwnd);
  ::SetActiveWindow(hwnd);
  ::SetFocus(hwnd);
  return PumpUntil([&] { return ::GetForegroundWindow() == hwnd; }, 1000);
}

void Key(WORD vk) {
  SendKey(vk, false);
  SendKey(vk, true);
  PumpFor(30);
}

void KeyWithModifier(WORD modifier_vk, WORD vk) {
  SendKey(modifier_vk, false);
  SendKey(vk, false);
  SendKey(vk, true);
  SendKey(modifier_vk, true);
  PumpFor(30);
}

void Type(const std::wstring& text) {
  HoldInputLock();
  for (wchar_t c : text) {
    INPUT in[2]{};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wScan = c;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1] = in[0];
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
  }
  PumpFor(30);
}

}  // namespace real_input

}  // namespace duilib_test
