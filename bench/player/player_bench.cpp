// Plays one clip made by scripts/make-test-media.sh --bench in the real
// engine's window and reads each frame's number back from the screen.
// Prints: frames shown of frames in the clip, the longest lag behind the
// wall clock, playing time against the clip's length, and the CPU seconds
// of the whole process.
// Usage: player_bench.exe CLIP FPS SECONDS

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "player/player_api.h"
#include "player/player_loader.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr int kBits = 12;

class Observer final : public player::IPlayerStateObserver {
 public:
  void OnPlayerStateChanged(const player::IPlayerVideo* record) noexcept override {
    const double now = bench::NowMs();
    if (record->GetState() == player::kStateStarted && started_ms < 0) started_ms = now;
    if (record->GetState() == player::kStateEnded || record->GetState() == player::kStateFailed) {
      ended_ms = now;
      failed = record->GetState() == player::kStateFailed;
    }
    if (engine) {
      player::IPlayerVideo* current = nullptr;
      engine->GetCurrentVideo(&current);
      if (current) current->Release();
    }
  }
  IPlayerInstance* engine = nullptr;
  double started_ms = -1;
  double ended_ms = -1;
  bool failed = false;
};

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

// Reads the frame number from the strip along the top of |window|; -1 when
// the strip is not there (no picture yet).
class CounterReader {
 public:
  explicit CounterReader(HWND window) : window_(window) {
    HDC dc = GetDC(window);
    memory_ = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWindowWidth;
    info.bmiHeader.biHeight = -kRows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(memory_, bitmap_);
    ReleaseDC(window, dc);
  }
  ~CounterReader() {
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
  }
  int Read(const RECT& picture) {
    HDC dc = GetDC(window_);
    const int width = picture.right - picture.left;
    const int strip = (picture.bottom - picture.top) / 16;  // the middle of the strip
    BitBlt(memory_, 0, 0, width, 1, dc, picture.left, picture.top + strip, SRCCOPY);
    BitBlt(memory_, 0, 1, width, 1, dc, picture.left, (picture.top + picture.bottom) / 2, SRCCOPY);
    ReleaseDC(window_, dc);
    GdiFlush();
    // No picture yet: the middle row of a testsrc2 picture is never all black.
    int bright = 0;
    for (int x = 0; x < width; x += 16) bright += Brightness(bits_[kWindowWidth + x]) > 40;
    if (bright < width / 64) return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
      if (Brightness(bits_[(2 * bit + 1) * width / (2 * kBits)]) > 128) number |= 1 << bit;
    }
    return number;
  }

 private:
  static constexpr int kRows = 2;
  static int Brightness(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }
  HWND window_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: player_bench CLIP FPS SECONDS\n");
    return 2;
  }
  const std::wstring clip = argv[1];
  const double fps = _wtof(argv[2]);
  const double seconds = _wtof(argv[3]);
  const int frames_in_clip = static_cast<int>(fps * seconds + 0.5);

  player::PlayerLibrary library;
  if (!library.LoadBesideProgram()) {
    std::fprintf(stderr, "no engine library\n");
    return 1;
  }
  IPlayerInstance* engine = library.CreatePlayerInstance(nullptr);
  if (!engine) return 1;
  Observer observer;
  observer.engine = engine;
  engine->SetStateObserver(&observer);

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = HostProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"OrvaPlayerBenchHost";
  RegisterClassW(&window_class);
  HWND host = CreateWindowExW(0, window_class.lpszClassName, L"bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              kWindowWidth, kWindowHeight, nullptr, nullptr, window_class.hInstance, nullptr);
  engine->Attach(host, nullptr);
  engine->SetVideoRect(0, 0, kWindowWidth, kWindowHeight);

  const double cpu_before = ProcessCpuSeconds();
  const double start = bench::NowMs();
  engine->Play([&] {
    player::PlayRecord record;
    record.kind = player::kKindLocalList;
    record.texts[player::kTextPath] = clip;
    return record;
  }());

  std::vector<double> first_seen(static_cast<size_t>(frames_in_clip) + 1, -1.0);
  CounterReader reader(engine->GetVideoWindow());
  RECT picture{0, 0, 0, 0};
  const double give_up = start + seconds * 1000.0 * 4 + 20000.0;
  while (observer.ended_ms < 0 && bench::NowMs() < give_up) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (picture.right == 0) {
      int32_t size[2] = {0, 0};
      engine->GetVideoSize(size);
      if (size[0] > 0) {
        // The letterboxed picture, as the engine fits it.
        const double scale = std::min(double(kWindowWidth) / size[0], double(kWindowHeight) / size[1]);
        const int w = int(size[0] * scale), h = int(size[1] * scale);
        picture = RECT{(kWindowWidth - w) / 2, (kWindowHeight - h) / 2, (kWindowWidth - w) / 2 + w, (kWindowHeight - h) / 2 + h};
      }
    }
    if (picture.right > 0) {
      const int number = reader.Read(picture);
      if (number >= 0 && number < static_cast<int>(first_seen.size()) && first_seen[number] < 0) {
        first_seen[number] = bench::NowMs();
      }
    }
    Sleep(1);
  }
  const double cpu = ProcessCpuSeconds() - cpu_before;

  // The media clock anchored where the earliest frame puts it; each frame's
  // lag is how much later than that it reached the screen.
  int shown = 0;
  int first_frame = -1;
  double zero_ms = 1e300;
  for (int n = 0; n < frames_in_clip; ++n) {
    if (first_seen[n] < 0) continue;
    ++shown;
    if (first_frame < 0) first_frame = n;
    zero_ms = std::min(zero_ms, first_seen[n] - n * 1000.0 / fps);
  }
  double longest_lag = 0;
  for (int n = 0; n < frames_in_clip; ++n) {
    if (first_seen[n] >= 0) longest_lag = std::max(longest_lag, first_seen[n] - (zero_ms + n * 1000.0 / fps));
  }
  const double play_ms = observer.started_ms >= 0 && observer.ended_ms >= 0 ? observer.ended_ms - observer.started_ms : -1;
  std::printf("engine  shown %4d/%4d (%5.1f %%)  first frame %d  longest lag %6.0f ms  play %6.1f s of %4.1f s  cpu %6.1f s%s\n",
              shown, frames_in_clip, 100.0 * shown / frames_in_clip, first_frame, longest_lag, play_ms / 1000.0, seconds,
              cpu, observer.failed ? "  FAILED" : "");
  library.DestoryPlayerInstance(engine);
  DestroyWindow(host);
  return observer.failed ? 1 : 0;
}
