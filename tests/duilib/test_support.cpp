#include "test_support.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <atomic>

#include "base/logging.h"
#include "base/strings.h"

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
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!DuiLib::CPaintManagerUI::TranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    }
    if (pred()) return true;
    if (::GetTickCount() - start > timeout_ms) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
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

}  // namespace duilib_test
