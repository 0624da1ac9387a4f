// How long the window leaves a WM_NULL unanswered while the big operations
// of a library of n entries (100 000 by default) run on its thread: a sort
// by name, a clear of the list, the delete of a folder of 10 000 entries and
// a burst of 1 000 hand-overs (links another launch passes on, each its own
// message, then the save they lead to). A second thread probes the window
// every 2 ms; the baseline is the same probing of the idle window. The real
// panel and list view run in a window of their own, with the program's
// threads (saves and file checks on the worker). Last, the file checks of a
// library of n files, half of them gone: the longest message while their
// batches are merged, after the load and again once the other half went.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_paths.h"
#include "apputil/app_thread.h"
#include "duilib/duilib.h"
#include "library/video_manage.h"
#include "locallist/list_commands.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "../bench_clock.h"
#include "../panel_host.h"

namespace {

class NoEngine : public IPlayEngine {
 public:
  void SetNavigation(bool, const PlayRecord&) override {}
  void Play(const PlayRecord&) override {}
};

// Saves come when asked (SaveIfChanged), as the program's timer asks.
class NoTimer : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

// "bench://<number>/<name>" is a link whose display name is <name>.
bool BenchLinkParser(std::string_view link, ParsedLink* out) {
  constexpr std::string_view kScheme = "bench://";
  if (link.substr(0, kScheme.size()) != kScheme) return false;
  const auto slash = link.find('/', kScheme.size());
  if (slash == std::string_view::npos) return false;
  if (out) {
    out->display_name = std::string(link.substr(slash + 1));
    out->number = std::strtoull(std::string(link.substr(kScheme.size(), slash - kScheme.size())).c_str(), nullptr, 10);
  }
  return true;
}

constexpr std::size_t kFolderEntries = 10000;
constexpr int kHandOvers = 1000;

// A folder of 10 000 files (gone: the load does not ask the disk) and the
// rest loose links, in a scrambled name order so that a sort moves rows.
void WritePlayList(const std::wstring& path, const std::wstring& folder, std::size_t n) {
  const std::string dir(folder.begin(), folder.end());
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n";
  xml += "<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"\"/>\n";
  xml += "<FolderId FolderPath=\"" + dir + "\">\n";
  for (std::size_t i = 0; i < kFolderEntries && i < n; ++i) {
    xml += "<VideoId VideoPath=\"" + dir + "\\f" + std::to_string(i) + ".mkv\" HasFolder=\"1\" FolderPath=\"" + dir +
           "\"/>\n";
  }
  xml += "</FolderId>\n";
  for (std::size_t i = kFolderEntries; i < n; ++i) {
    const std::size_t key = (i * 7919) % n;
    xml += "<VideoId VideoPath=\"bench://" + std::to_string(i) + "/clip " + std::to_string(100000 + key) +
           ".mp4\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\"/>\n";
  }
  xml += "</Root>\n";
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(f, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
  ::CloseHandle(f);
}

// n loose entries, every other one a real file (hard links to one file, made
// once and kept between runs) and the rest gone: each batch of checks marks
// half its rows missing, the rows in view among them.
void WriteCheckedPlayList(const std::wstring& path, const std::wstring& dir, std::size_t n) {
  const std::wstring real = dir + L"\\real";
  ::CreateDirectoryW(real.c_str(), nullptr);
  const std::wstring source = real + L"\\source.mp4";
  if (::GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES) {
    HANDLE f = ::CreateFileW(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(f, "data", 4, &written, nullptr);
    ::CloseHandle(f);
  }
  const std::string real_dir(real.begin(), real.end());
  const std::string gone_dir(dir.begin(), dir.end());
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n";
  for (std::size_t i = 0; i < n; ++i) {
    std::string file;
    if (i % 2 == 0) {
      const std::wstring link = real + L"\\clip" + std::to_wstring(i) + L".mp4";
      if (::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateHardLinkW(link.c_str(), source.c_str(), nullptr);
      file = real_dir + "\\clip" + std::to_string(i) + ".mp4";
    } else {
      file = gone_dir + "\\gone\\lost" + std::to_string(i) + ".mkv";
    }
    xml += "<VideoId VideoPath=\"" + file + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\"/>\n";
  }
  xml += "</Root>\n";
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(f, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
  ::CloseHandle(f);
}

// The longest single message while the file checks are merged (each
// delivered batch is one posted task: its entries' states, the missing look
// and the live rows refreshed), in ms, and how many took over 16 ms.
struct CheckMerges {
  double longest = 0;
  std::size_t slow = 0;
};

CheckMerges PumpWhileChecking(const std::function<bool()>& checking) {
  CheckMerges longest;
  while (checking()) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const double began = bench::NowMs();
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
      const double took = bench::NowMs() - began;
      longest.longest = std::max(longest.longest, took);
      if (took > 16.0) ++longest.slow;
      if (std::getenv("BENCH_TRACE") && took > 12.0) std::printf("  slow message 0x%x %.1f ms\n", msg.message, took);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return longest;
}

// True while the checks run and for 200 ms after the last (what the rows
// they marked ask for afterwards).
std::function<bool()> ChecksThenPaints(const CVideoManage& store) {
  return [&store, ended = 0.0]() mutable {
    if (store.FileChecksRunning()) return true;
    if (ended == 0.0) ended = bench::NowMs();
    return bench::NowMs() - ended < 200.0;
  };
}

using HostWindow = bench::PanelHostWindow;

using bench::Pump;

// Pumps the window's messages for a while (posted tasks, probes, paints).
void PumpFor(double ms) {
  const double until = bench::NowMs() + ms;
  while (bench::NowMs() < until) {
    Pump();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

// Probes the window from another thread and keeps the longest time between
// two answers.
class Probe {
 public:
  explicit Probe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  // The probe may be waiting for this thread's answer: answer until it ends.
  ~Probe() {
    stop_ = true;
    while (!ended_) {
      Pump();
      ::Sleep(1);
    }
    thread_.join();
  }
  double LongestGapMs() const { return longest_.load(); }

 private:
  void Run() {
    double last = bench::NowMs();
    while (!stop_) {
      DWORD_PTR result = 0;
      ::SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
      const double now = bench::NowMs();
      longest_ = std::max(longest_.load(), now - last);
      last = now;
      ::Sleep(2);
    }
    ended_ = true;
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<double> longest_{0};
  std::thread thread_;
};

// The longest gap while op runs on this thread and its aftermath (posted
// steps, paints) is pumped.
double GapOf(HWND window, const std::function<void()>& op) {
  Probe probe(window);
  PumpFor(50);
  op();
  PumpFor(400);
  return probe.LongestGapMs();
}

void Row(const char* what, std::size_t n, double gap, double idle) {
  std::printf("%-22s n=%-7zu longest gap %8.1f ms   idle window %6.1f ms   goal %6.1f ms   %s\n", what, n, gap, idle,
              250.0, gap <= 250.0 ? "met" : "NOT MET");
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(_wtoi(argv[i])));
  if (sizes.empty()) sizes = {100000};
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartup(&gdiplus, &gdiplus_input, nullptr);
  DuiLib::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin\\");

  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"orva_ops_bench";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  app::AppPaths::Get().InitForTesting(dir, dir);
  const std::wstring play_list = dir + L"\\play_list.xml";
  const std::wstring folder = dir + L"\\gone";

  NoEngine engine;
  HostWindow host;
  host.Create(nullptr, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 320, 720);
  const HWND window = host.GetHWND();
  auto* container = static_cast<DuiLib::CContainerUI*>(host.pm.FindControl(std::wstring_view(L"ListContainer")));

  std::unique_ptr<CLocalPanel> panel;
  std::unique_ptr<CVideoManage> store;
  // The old panel gone, a new store over a library of n written afresh.
  auto new_store = [&](std::size_t n) {
    panel.reset();
    store.reset();
    PumpFor(100);
    WritePlayList(play_list, folder, n);
    store = std::make_unique<CVideoManage>();
    store->SetPlayListFile(play_list);
    store->SetLinkParser(&BenchLinkParser);
    store->SetSaveScheduler(std::make_unique<NoTimer>());
    store->SetPlayEngineGetter([&engine]() -> IPlayEngine* { return &engine; });
  };
  // A fresh panel over the library of n, loaded in steps as the program
  // loads it, with its file checks done.
  auto fresh = [&](std::size_t n) {
    new_store(n);
    panel = std::make_unique<CLocalPanel>(&host.pm, store.get());
    container->Add(panel.get());
    PumpFor(100);
    panel->EnsureLoaded();
    while (store->FileChecksRunning()) PumpFor(20);
    PumpFor(200);
  };

  for (const std::size_t n : sizes) {
    fresh(n);
    const double idle = GapOf(window, [] {});
    const double load_gap = [&] {
      new_store(n);
      Probe probe(window);
      PumpFor(50);
      panel = std::make_unique<CLocalPanel>(&host.pm, store.get());
      container->Add(panel.get());
      while (store->VideoCount() < n || store->IsLoadingPlayList() || store->FileChecksRunning()) PumpFor(5);
      PumpFor(200);
      return probe.LongestGapMs();
    }();
    Row("load (in steps)", n, load_gap, idle);

    const double sort = GapOf(window, [&] {
      ::PostMessageW(window, UM_LIST_MENU_COMMAND, static_cast<WPARAM>(locallist::kCommandSortByName), 0);
    });
    Row("sort by name", n, sort, idle);

    const double hand_overs = GapOf(window, [&] {
      for (int i = 0; i < kHandOvers; ++i) {
        store->AddVideoByPath(L"bench://" + std::to_wstring(9000000 + i) + L"/handed " + std::to_wstring(i) + L".mp4",
                              AddOriginLink, false, L"", false, true, 0, L"", 0);
        Pump();
      }
      store->SaveIfChanged();
    });
    Row("1000 hand-overs + save", n, hand_overs, idle);

    const double delete_folder = GapOf(window, [&] {
      CPowerLocalListUI* view = panel->ListView();
      view->SetSelectedNode(store->Folders().front()->GetNodeId());
      view->DeleteSelected();
    });
    Row("delete folder of 10k", n, delete_folder, idle);

    const double clear = GapOf(window, [&] { panel->ListView()->ClearAll(); });
    Row("clear list", n, clear, idle);

    // The file checks of a library of n files, half of them gone, merged
    // after the load's last step: how long each batch holds the window.
    panel.reset();
    store.reset();
    PumpFor(100);
    WriteCheckedPlayList(play_list, dir, n);
    store = std::make_unique<CVideoManage>();
    store->SetPlayListFile(play_list);
    store->SetSaveScheduler(std::make_unique<NoTimer>());
    store->SetPlayEngineGetter([&engine]() -> IPlayEngine* { return &engine; });
    double checks_gap = 0;
    CheckMerges merges;
    const double checks_began = bench::NowMs();
    {
      Probe probe(window);
      panel = std::make_unique<CLocalPanel>(&host.pm, store.get());
      container->Add(panel.get());
      while (store->VideoCount() < n || store->IsLoadingPlayList()) PumpFor(1);
      merges = PumpWhileChecking(ChecksThenPaints(*store));
      checks_gap = probe.LongestGapMs();
    }
    auto report = [&](const char* what, double began) {
      std::size_t missing = 0;
      for (const auto& v : store->AllVideos()) missing += v->IsAvailable() ? 0 : 1;
      std::printf("%-22s n=%-7zu %zu missing after %.0f ms; longest message %5.1f ms, "
                  "%zu over 16 ms   goal 16.0 ms   %s; longest gap %.1f ms\n",
                  what, n, missing, bench::NowMs() - began, merges.longest, merges.slow,
                  merges.longest <= 16.0 ? "met" : "NOT MET", checks_gap);
      std::fflush(stdout);
    };
    report("file checks (load)", checks_began);

    // The real files go (their disk is taken away) and the window is
    // activated: every batch of the check again marks half its rows, the
    // rows in view among them, with nothing else on the thread.
    const std::wstring real = dir + L"\\real";
    const std::wstring away = dir + L"\\real-away";
    if (::MoveFileW(real.c_str(), away.c_str())) {
      const double again_began = bench::NowMs();
      Probe probe(window);
      store->RecheckFiles();
      merges = PumpWhileChecking(ChecksThenPaints(*store));
      checks_gap = probe.LongestGapMs();
      report("file checks (again)", again_began);
      ::MoveFileW(away.c_str(), real.c_str());
    }
  }
  panel.reset();
  store.reset();
  Gdiplus::GdiplusShutdown(gdiplus);
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  return 0;
}
