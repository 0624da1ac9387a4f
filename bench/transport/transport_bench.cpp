// Transport figures on the real engine, playing the committed clock clip:
//   poll  - one read of everything the bar shows (ReadTransport: state,
//           position, duration, volume, mute) and its time text, against
//           one position read alone; and what four a second cost of a core.
//   seek  - from Seek to the new picture in the window, for a target in the
//           middle of a key-frame interval, against a seek onto the key frame
//           that starts it (the decoding the engine cannot skip); goal <= 2x.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/play_time_text.h"
#include "bench_clock.h"
#include "play/transport.h"
#include "player/player_loader.h"

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

void Pump(DWORD ms) {
  const double end = bench::NowMs() + ms;
  MSG msg;
  while (bench::NowMs() < end) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
}

// The frame number the clock clip shows (eight binary blocks), or -1.
int ClockFrame(HWND video) {
  HDC dc = GetDC(video);
  if (!dc) return -1;
  int frame = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const COLORREF c = GetPixel(dc, bit * 20 + 10, 20);
    if (c == CLR_INVALID) {
      frame = -1;
      break;
    }
    if ((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 > 128) frame |= 1 << bit;
  }
  ReleaseDC(video, dc);
  return frame;
}

// Milliseconds from Seek to the picture of |target_ms|, or -1.
double SeekLatency(IPlayerInstance* engine, int64_t target_ms) {
  const double start = bench::NowMs();
  if (!engine->Seek(target_ms, true)) return -1;
  const int want = static_cast<int>(target_ms / 100);
  MSG msg;
  while (bench::NowMs() - start < 5000) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (std::abs(ClockFrame(engine->GetVideoWindow()) - want) <= 1) return bench::NowMs() - start;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  return -1;
}

}  // namespace

int main() {
  player::PlayerLibrary library;
  if (!library.LoadBesideProgram()) {
    std::printf("no engine library beside the benchmark\n");
    return 1;
  }
  IPlayerInstance* engine = library.CreatePlayerInstance(nullptr);
  if (!engine) {
    std::printf("the engine cannot work here\n");
    return 1;
  }
  WNDCLASSW host_class{};
  host_class.lpfnWndProc = HostProc;
  host_class.hInstance = GetModuleHandleW(nullptr);
  host_class.lpszClassName = L"OrvaTransportBenchHost";
  RegisterClassW(&host_class);
  HWND host = CreateWindowExW(0, host_class.lpszClassName, L"bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                              40, 160, 90, nullptr, nullptr, host_class.hInstance, nullptr);
  engine->Attach(host, nullptr);
  engine->SetVideoRect(0, 0, 160, 90);

  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  path = path.substr(0, path.find_last_of(L'\\') + 1) + L"media\\clock_h264_aac.mp4";
  player::PlayRecord record;
  record.kind = player::kKindLocalList;
  record.texts[player::kTextPath] = path;
  engine->Play(record);
  const double started = bench::NowMs();
  while (engine->GetState() != player::kStateStarted && bench::NowMs() - started < 15000) Pump(20);
  if (engine->GetState() != player::kStateStarted) {
    std::printf("the clock clip did not start\n");
    return 1;
  }
  Pump(500);

  // Poll: alternate the two sides so that load on the machine falls on both.
  constexpr int kRounds = 5;
  constexpr int kReads = 2000;
  double best_poll = 1e9, best_base = 1e9;
  volatile int64_t sink = 0;
  for (int round = 0; round < kRounds; ++round) {
    double t = bench::NowMs();
    for (int i = 0; i < kReads; ++i) {
      const app::play::TransportStatus status = app::play::ReadTransport(engine);
      const std::wstring text = app::FormatPlayTimeMs(status.position_ms) + L" / " +
                                app::FormatPlayTimeMs(status.duration_ms);
      sink = sink + status.position_ms + static_cast<int64_t>(text.size());
    }
    best_poll = std::min(best_poll, (bench::NowMs() - t) / kReads);
    t = bench::NowMs();
    for (int i = 0; i < kReads; ++i) sink = sink + engine->GetPositionMs();
    best_base = std::min(best_base, (bench::NowMs() - t) / kReads);
  }
  std::printf("poll     library %9.4f ms   baseline %9.4f ms   ratio %5.2fx   at 4/s: %.4f %% of a core\n",
              best_poll, best_base, best_poll / best_base, best_poll * 4 / 1000.0 * 100.0);

  // Seek.
  std::vector<double> mid, key;
  for (int i = 0; i < 3; ++i) {
    const double to_key = SeekLatency(engine, 6000 + i * 4000);    // a key frame every 2 s
    const double to_mid = SeekLatency(engine, 7900 + i * 4000);    // 1.9 s of frames after one
    if (to_key < 0 || to_mid < 0) break;
    key.push_back(to_key);
    mid.push_back(to_mid);
  }
  if (mid.empty()) {
    std::printf("seek     not measured: the media stack here cannot seek (Wine 8's SetCurrentTime is a stub)\n");
  } else {
    const double best_mid = *std::min_element(mid.begin(), mid.end());
    const double best_key = *std::min_element(key.begin(), key.end());
    std::printf("seek     library %9.1f ms   baseline %9.1f ms   ratio %5.2fx   (goal <= 2x)\n", best_mid, best_key,
                best_mid / best_key);
  }
  engine->StopPlayback();
  Pump(300);
  library.DestoryPlayerInstance(engine);
  DestroyWindow(host);
  return sink == 42 ? 2 : 0;
}
