// A folder of n files (default 10 000, in 100 sub-folders) added to a
// library of m entries (default 100 000) in the real panel of a real window,
// with the named threads running as in the program. Another thread sends the
// window WM_NULL over and over, as the system does before it calls a window
// "not responding", and the longest wait for an answer is the figure.
//  - add: the folder added as a drop adds it (off the UI thread, in batches);
//    also the longest single message the UI thread handled meanwhile;
//  - baseline: the plain directory search over the same tree (the walk alone,
//    no file query), in the same run;
//  - at once: the same folder added on the UI thread in one go (the store's
//    AddFolder), which the window cannot answer during.
// The library's entries are links, which the store files without the disk.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_paths.h"
#include "apputil/app_thread.h"
#include "duilib/duilib.h"
#include "library/video_manage.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "../bench_clock.h"
#include "../panel_host.h"

namespace {
using bench::NowMs;

class NoSaves : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

class NoEngine : public IPlayEngine {
 public:
  void SetNavigation(bool, const PlayRecord&) override {}
  void Play(const PlayRecord&) override {}
};

bool BenchLinkParser(std::string_view link, ParsedLink* out) {
  constexpr std::string_view kScheme = "bench://";
  if (link.substr(0, kScheme.size()) != kScheme) return false;
  const auto slash = link.find('/', kScheme.size());
  if (slash == std::string_view::npos) return false;
  if (out) {
    out->display_name = std::string(link.substr(slash + 1));
    out->number = 1;
  }
  return true;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(f);
}

void WritePlayList(const std::wstring& path, std::size_t n) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n";
  xml += "<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"\"/>\n";
  for (std::size_t i = 0; i < n; ++i) {
    xml += "<VideoId VideoPath=\"bench://" + std::to_string(i) + "/clip " + std::to_string(i) +
           ".mp4\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\"/>\n";
  }
  xml += "</Root>\n";
  WriteFile(path, xml);
}

// 100 sub-folders of n/100 one-byte files, made once and kept.
std::wstring MakeTree(const std::wstring& dir, std::size_t n) {
  const std::wstring top = dir + L"\\tree" + std::to_wstring(n);
  const std::wstring done = top + L"\\.complete";
  if (::GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES) return top;
  ::CreateDirectoryW(top.c_str(), nullptr);
  for (std::size_t d = 0; d < 100; ++d) {
    const std::wstring sub = top + L"\\part " + std::to_wstring(d);
    ::CreateDirectoryW(sub.c_str(), nullptr);
    for (std::size_t i = 0; i < n / 100; ++i) WriteFile(sub + L"\\clip " + std::to_wstring(i) + L".mp4", "x");
  }
  WriteFile(done, "");
  return top;
}

std::size_t PlainSearch(const std::wstring& directory) {
  std::size_t found = 0;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileExW((directory + L"\\*.*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      found += PlainSearch(directory + L"\\" + name);
    } else {
      ++found;
    }
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return found;
}

// Sends WM_NULL to the window until stopped; the longest wait for an answer.
class AnswerProbe {
 public:
  explicit AnswerProbe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  ~AnswerProbe() { Stop(); }
  // Called on the window's thread: it answers the last probe while it waits.
  double Stop() {
    stop_ = true;
    while (running_) {
      bench::Pump();
      ::Sleep(1);
    }
    if (thread_.joinable()) thread_.join();
    return longest_;
  }

 private:
  void Run() {
    while (!stop_) {
      const double sent = NowMs();
      DWORD_PTR result = 0;
      ::SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
      longest_ = std::max(longest_, NowMs() - sent);
      ::Sleep(1);
    }
    running_ = false;
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{true};
  double longest_ = 0;
  std::thread thread_;
};

using HostWindow = bench::PanelHostWindow;

struct Longest {
  double paint = 0;  // WM_PAINT: the rows drawn
  double other = 0;  // everything else: the posted batches among them
};

// Handles messages until done(); the longest single messages, in ms.
Longest PumpUntil(const std::function<bool()>& done) {
  Longest longest;
  while (!done()) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const double began = NowMs();
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
      double& slot = msg.message == WM_PAINT ? longest.paint : longest.other;
      slot = std::max(slot, NowMs() - began);
      if (std::getenv("BENCH_TRACE") && NowMs() - began > 12) std::printf("  slow message 0x%x %.1f ms\n", msg.message, NowMs() - began);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return longest;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::size_t files = argc > 1 ? static_cast<std::size_t>(_wtoi(argv[1])) : 10000;
  const std::size_t library = argc > 2 ? static_cast<std::size_t>(_wtoi(argv[2])) : 100000;
  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartup(&gdiplus, &gdiplus_input, nullptr);
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  DuiLib::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin\\");

  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"orva-folderadd-bench";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  app::AppPaths::Get().InitForTesting(dir, dir);
  const std::wstring play_list = dir + L"\\play_list.xml";
  const std::wstring tree = MakeTree(dir, files);

  NoEngine engine;
  HostWindow host;
  host.Create(nullptr, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 0, 320, 720);
  auto* container = static_cast<DuiLib::CContainerUI*>(host.pm.FindControl(std::wstring_view(L"ListContainer")));
  std::unique_ptr<CLocalPanel> panel;
  std::unique_ptr<CVideoManage> store;
  auto fresh = [&] {
    panel.reset();
    store = std::make_unique<CVideoManage>();
    store->SetPlayListFile(play_list);
    store->SetLinkParser(&BenchLinkParser);
    store->SetSaveScheduler(std::make_unique<NoSaves>());
    store->SetPlayEngineGetter([&engine]() -> IPlayEngine* { return &engine; });
    WritePlayList(play_list, library);
    panel = std::make_unique<CLocalPanel>(&host.pm, store.get());
    container->Add(panel.get());
    PumpUntil([&] { return store->VideoCount() >= library && !store->FileChecksRunning(); });
    ::UpdateWindow(host.GetHWND());
  };

  std::printf("folder of %zu files into a library of %zu entries\n", files, library);
  constexpr int kRuns = 2;
  for (int run = 0; run < kRuns; ++run) {
    // Baseline: the walk alone, on the same thread.
    const double search_began = NowMs();
    const std::size_t found = PlainSearch(tree);
    const double search_ms = NowMs() - search_began;

    fresh();
    double add_ms = 0, add_gap = 0;
    Longest add_longest;
    {
      AnswerProbe probe(host.GetHWND());
      const double began = NowMs();
      locallist::AddRunRequest request;
      request.paths.push_back(locallist::AddPath{tree, true});
      panel->ListView()->AddInTurn(std::move(request));
      add_longest = PumpUntil([&] { return !store->FolderAddsRunning(); });
      add_ms = NowMs() - began;
      add_gap = probe.Stop();
    }
    const std::size_t added = store->VideoCount() - library;

    fresh();
    double sync_ms = 0, sync_gap = 0;
    {
      AnswerProbe probe(host.GetHWND());
      ::Sleep(20);
      const double began = NowMs();
      store->AddFolder(tree);
      sync_ms = NowMs() - began;
      PumpUntil([] { return true; });
      sync_gap = probe.Stop();
    }

    std::printf("run %d: add %9.1f ms (%zu files)   plain search %8.1f ms (%zu entries)   ratio %5.2fx\n", run + 1,
                add_ms, added, search_ms, found, search_ms > 0 ? add_ms / search_ms : 0.0);
    std::printf("       longest WM_NULL wait during the add %7.1f ms (goal <= 250)\n", add_gap);
    std::printf("       longest UI message: a batch or other task %6.1f ms, a paint %6.1f ms\n", add_longest.other,
                add_longest.paint);
    std::printf("       at once (AddFolder on the UI thread) %9.1f ms, longest WM_NULL wait %9.1f ms   ratio %5.2fx\n",
                sync_ms, sync_gap, sync_ms > 0 ? add_ms / sync_ms : 0.0);
    std::fflush(stdout);
  }
  panel.reset();
  store.reset();
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  Gdiplus::GdiplusShutdown(gdiplus);
  return 0;
}
