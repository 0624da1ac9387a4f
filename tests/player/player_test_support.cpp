#include "player_test_support.h"

#include "support/pump.h"

namespace player_test {

std::wstring MediaPath(const std::wstring& name) {
  return player::PlayerLibrary::ProgramFolder() + L"media\\" + name;
}

player::PlayRecord LocalRecord(const std::wstring& path, const std::wstring& folder) {
  player::PlayRecord record;
  record.kind = player::kKindLocalList;
  record.texts[player::kTextPath] = path;
  const size_t slash = path.find_last_of(L'\\');
  record.texts[player::kTextName] = slash == std::wstring::npos ? path : path.substr(slash + 1);
  record.texts[player::kTextFolder] = folder;
  return record;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  return test_support::PumpUntil(done, timeout_ms);
}

void PumpFor(DWORD ms) { test_support::PumpFor(ms); }

std::wstring PathOf(const player::IPlayerVideo* record) {
  std::wstring text;
  player::WideStringSink sink(text);
  record->GetPath(&sink);
  return text;
}

std::wstring FolderTextOf(const player::IPlayerVideo* record) {
  std::wstring text;
  player::WideStringSink sink(text);
  record->GetFolderText(&sink);
  return text;
}

void RecordingObserver::OnPlayerStateChanged(const player::IPlayerVideo* record) noexcept {
  Report report;
  report.state = record->GetState();
  report.kind = record->GetKind();
  report.time = record->GetTime();
  report.fail_reason = record->GetFailReason();
  report.path = PathOf(record);
  report.folder_text = FolderTextOf(record);
  report.thread = GetCurrentThreadId();
  reports.push_back(report);
  if (on_report) on_report(record);
}

std::vector<int32_t> RecordingObserver::States() const {
  std::vector<int32_t> states;
  for (const Report& report : reports) states.push_back(report.state);
  return states;
}

bool RecordingObserver::Has(int32_t state) const {
  for (const Report& report : reports) {
    if (report.state == state) return true;
  }
  return false;
}

bool RecordingObserver::WaitFor(int32_t state, DWORD timeout_ms) {
  return PumpUntil([&] { return Has(state); }, timeout_ms);
}

namespace {
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}
}  // namespace

HostWindow::HostWindow(int width, int height) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = HostProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = L"OrvaPlayerTestHost";
  RegisterClassW(&window_class);
  hwnd_ = CreateWindowExW(0, window_class.lpszClassName, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                          width, height, nullptr, nullptr, window_class.hInstance, nullptr);
  UpdateWindow(hwnd_);
}

HostWindow::~HostWindow() { Close(); }

void HostWindow::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

bool EngineFixtureBase::OpenEngine() {
  if (!library_.LoadBesideProgram()) return false;
  engine_ = library_.CreatePlayerInstance(nullptr);
  if (!engine_) return false;
  engine_->SetStateObserver(&observer_);
  return true;
}

void EngineFixtureBase::CloseEngine() {
  if (engine_) library_.DestoryPlayerInstance(engine_);
  engine_ = nullptr;
}

Capture CaptureClient(HWND window, const RECT& rect) {
  Capture capture;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return capture;
  HDC window_dc = GetDC(window);
  if (!window_dc) return capture;
  HDC memory_dc = CreateCompatibleDC(window_dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory_dc, bitmap);
    capture.ok = BitBlt(memory_dc, 0, 0, width, height, window_dc, rect.left, rect.top, SRCCOPY) != FALSE;
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    uint64_t sum = 0;
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < width * height; ++i) {
      const uint32_t p = pixels[i] & 0x00FFFFFF;
      const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      sum += r + g + b;
      if (r > 24 || g > 24 || b > 24) ++capture.non_black;
      hash = (hash ^ p) * 1099511628211ull;
    }
    capture.mean = static_cast<double>(sum) / (3.0 * width * height);
    capture.checksum = hash;
    SelectObject(memory_dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory_dc);
  ReleaseDC(window, window_dc);
  return capture;
}

}  // namespace player_test
