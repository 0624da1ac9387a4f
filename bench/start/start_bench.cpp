// The start of the real OrvaPlay.exe with a library of n entries: when its
// window is shown, when the first rows are painted, the longest time the
// window left a WM_NULL unanswered from the moment it turned visible (its
// first paint included), and the process's peak working set.
// Baselines of the same run: an empty start, and a pugixml parse of the
// same file. Half of the entries (at most 10 000) are real files (hard links
// of one file), the rest are files that are gone. --sorted keeps the list
// sorted by name.
// Usage: start_bench.exe [--sorted] [n ...]

#include <windows.h>
#include <psapi.h>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "e2e/play_list_file.h"
#include "e2e/shell_process.h"
#include "journeys/program_view.h"

namespace {

struct StartFigures {
  double shown_ms = -1;
  double rows_ms = -1;
  // The first answer after the window was shown (its first paint done).
  double ready_ms = -1;
  double longest_gap_ms = 0;
  double peak_mb = 0;
};

std::string Utf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring TempRoot() {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  std::wstring root = std::wstring(temp) + L"orva-start-bench";
  ::CreateDirectoryW(root.c_str(), nullptr);
  return root;
}

// Real files, made once and kept between runs.
std::vector<std::wstring> RealFiles(std::size_t count) {
  const std::wstring folder = TempRoot() + L"\\real";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring source = folder + L"\\source.mp4";
  if (::GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES) e2e::WriteFileBytes(source, "x");
  std::vector<std::wstring> files;
  for (std::size_t i = 0; i < count; ++i) {
    std::wstring path = folder + L"\\clip" + std::to_wstring(i) + L".mp4";
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateHardLinkW(path.c_str(), source.c_str(), nullptr);
    files.push_back(std::move(path));
  }
  return files;
}

// sorted: the list is kept sorted by name, and the file holds the entries
// numbered backwards (the order of adding), far from name order: the load
// sorts them.
std::string LibraryText(std::size_t n, bool sorted) {
  const std::vector<std::wstring> real = RealFiles(std::min<std::size_t>(n / 2, 10000));
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\r\n";
  if (sorted) text += "\t<LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"0\" CurrentPlayType=\"0\" ExpandFolder=\"\" />\r\n";
  text.reserve(n * 160);
  const std::string gone = Utf8(TempRoot() + L"\\gone\\");
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t number = sorted ? n - i : i;
    const std::string path = i < real.size() ? Utf8(real[i]) : gone + "lost" + std::to_string(number) + ".mkv";
    text += "\t<VideoId VideoPath=\"" + path + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\" />\r\n";
  }
  text += "</Root>\r\n";
  return text;
}

bool Visible(HWND window) { return window && ::IsWindowVisible(window); }

// Starts the program, probes it until its first row is painted and a little
// after, then closes it.
StartFigures MeasureStart(bool expect_rows, double tail_ms) {
  StartFigures figures;
  const double t0 = bench::NowMs();
  e2e::ShellProcess shell(L"");
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, shell.id());
  std::atomic<HWND> window{nullptr};
  // The moment the window turned visible, watched apart from the probes: a
  // window that shows and then holds its thread (its first paint, say)
  // answers no probe, and that hold counts as a gap from the moment it showed.
  std::atomic<double> visible_at{-1};
  std::atomic<bool> watching{true};
  std::thread watcher([&] {
    while (watching.load() && visible_at.load() < 0) {
      const HWND w = window.load();
      if (Visible(w)) visible_at = bench::NowMs();
      ::Sleep(1);
    }
  });
  double last_answer = -1;
  const double give_up = t0 + 600000;
  double rows_seen_at = -1;
  while (bench::NowMs() < give_up) {
    if (!window.load()) {
      const std::vector<HWND> windows = e2e::MainWindows();
      for (HWND w : windows) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(w, &pid);
        if (pid == shell.id()) window = w;
      }
      if (!window.load()) {
        ::Sleep(1);
        continue;
      }
    }
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window.load(), WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
    const double now = bench::NowMs();
    // Gaps count from the window's appearance: making the window is the
    // empty start's part.
    const double shown = visible_at.load();
    if (shown >= 0 && now >= shown) {
      if (figures.shown_ms < 0) figures.shown_ms = shown - t0;
      figures.longest_gap_ms = std::max(figures.longest_gap_ms, now - std::max(last_answer, shown));
      if (figures.ready_ms < 0) figures.ready_ms = now - t0;
    }
    last_answer = now;
    if (figures.shown_ms >= 0 && figures.rows_ms < 0 &&
        (!expect_rows || journeys::RowHasColour(window.load(), 0, journeys::kNeverPlayedText))) {
      figures.rows_ms = now - t0;
      rows_seen_at = now;
    }
    // The rest of the load and the file checks run on after the first rows:
    // keep probing for a while, longer for a bigger library.
    if (rows_seen_at >= 0 && now - rows_seen_at > tail_ms) break;
    ::Sleep(5);
  }
  watching = false;
  watcher.join();
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (window.load()) ::PostMessageW(window.load(), WM_CLOSE, 0, 0);
  shell.WaitForExit(600000);
  if (process && ::GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
    figures.peak_mb = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  } else {
    std::printf("no memory figure for the start (error %lu)\n", ::GetLastError());
  }
  if (process) ::CloseHandle(process);
  return figures;
}

// How long the probing goes on after the first row is painted.
constexpr double kTailMs = 3000;
constexpr double kTailMsPerEntry = 0.08;

void Row(const char* what, std::size_t n, double value, double goal, const char* unit) {
  std::printf("%-22s n=%-8zu %10.1f %s   goal %10.1f %s   %s\n", what, n, value, unit, goal, unit,
              value <= goal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  bool sorted = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--sorted") {
      sorted = true;
    } else {
      sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
  }
  if (sizes.empty()) sizes = {10000, 100000};
  const std::wstring file = e2e::PlayListPath();
  const std::string kept = e2e::ReadFileBytes(file);

  // A first start after the prefix came up loads Wine's own libraries from
  // disk: it is made once, unmeasured, so the empty start is a warm one.
  e2e::WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root/>\r\n");
  MeasureStart(false, 0);
  for (std::size_t n : sizes) {
    e2e::WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root/>\r\n");
    const StartFigures empty = MeasureStart(false, kTailMs);
    e2e::WriteFileBytes(file, LibraryText(n, sorted));
    pugi::xml_document doc;
    const double p0 = bench::NowMs();
    doc.load_file(file.c_str());
    const double parse_ms = bench::NowMs() - p0;
    doc.reset();
    const StartFigures big = MeasureStart(true, kTailMs + kTailMsPerEntry * static_cast<double>(n));
    std::printf("start n=%zu%s: empty start shown %.1f ms, answering %.1f ms, longest gap %.1f ms, peak %.1f MB; "
                "parse alone %.1f ms\n",
                n, sorted ? " (sorted by name)" : "", empty.shown_ms, empty.ready_ms, empty.longest_gap_ms, empty.peak_mb, parse_ms);
    Row("window shown", n, big.shown_ms, empty.shown_ms + 500, "ms");
    Row("first rows painted", n, big.rows_ms - empty.ready_ms, 3 * parse_ms, "ms");
    Row("longest WM_NULL gap", n, big.longest_gap_ms, 250, "ms");
    Row("KB per entry (peak)", n, (big.peak_mb - empty.peak_mb) * 1024.0 / static_cast<double>(n), 1.0, "KB");
  }
  e2e::WriteFileBytes(file, kept);
  return 0;
}
