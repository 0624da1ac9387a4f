// The local list view's figures for 10k and 100k entries, each against the
// same work on the headless view (the node model and row placement alone) in
// the same run:
//  - load: the play-list file read into the store with the view filing a row
//    for every entry, then, for the real view, its first layout and paint;
//  - sort: sorting the store by name with the rows moved into the sorted
//    order (and, for the real view, laid out and painted), against the bare
//    sort of the store's lists;
//  - find: each keystroke of a typed find text, the rows narrowed to the
//    names that contain it and the window painted, against a plain loop of
//    the same case-insensitive contains over the store's names (opening the
//    box, which reads the names once, and Esc are printed beside it);
//  - clear: every row deleted (the clear-list command's ClearAll) and the
//    empty view painted, against the same deletions on the headless view;
//  - delsel: Ctrl+A and Delete (every row selected, then deleted in one go
//    with the selection set after it), against ClearAll on the real view.
// Entries are links, which the store files without touching the disk, so
// the figures are the view's and not the file system's.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "base/strings.h"
#include "duilib/duilib.h"
#include "library/video.h"
#include "library/video_manage.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "support/headless_list_view.h"
#include "base/check_ui_thread.h"
#include "../bench_clock.h"
#include "../panel_host.h"

namespace {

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

using bench::NowMs;

double BestOf(int runs, const std::function<void()>& setup, const std::function<void()>& body) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    if (setup) setup();
    const double start = NowMs();
    body();
    best = std::min(best, NowMs() - start);
  }
  return best;
}

void Report(const char* what, std::size_t n, double subject_ms, double baseline_ms, double goal) {
  const double ratio = baseline_ms > 0 ? subject_ms / baseline_ms : 0.0;
  std::printf("%-6s n=%-7zu list view %9.1f ms   baseline %9.1f ms   ratio %5.2fx", what, n, subject_ms,
              baseline_ms, ratio);
  if (goal > 0) std::printf(" (goal <= %.1fx)", goal);
  std::printf("\n");
  std::fflush(stdout);
}

// A play-list file of n loose entries; the serial keeps each run's links
// new to the store (a path gets one row per run of the program).
void WritePlayList(const std::wstring& path, std::size_t n, int serial) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n";
  xml += "<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"\"/>\n";
  for (std::size_t i = 0; i < n; ++i) {
    // Names in a scrambled order, so that sorting moves rows.
    const std::size_t key = (i * 7919) % n;
    xml += "<VideoId VideoPath=\"bench://" + std::to_string(serial * 1000000 + i) + "/clip " +
           std::to_string(100000 + key) + ".mp4\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
           "FolderPath=\"\" Duration=\"0\"/>\n";
  }
  xml += "</Root>\n";
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(f, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
  ::CloseHandle(f);
}

// The baseline of a find keystroke: each name lowered into a buffer and
// searched for the lowered text.
std::size_t PlainFind(const VideoList& videos, std::wstring needle) {
  ::CharLowerBuffW(needle.data(), static_cast<DWORD>(needle.size()));
  std::size_t hits = 0;
  std::wstring lowered;
  for (const auto& video : videos) {
    lowered = static_cast<const CVideo*>(video.get())->NameRef();
    ::CharLowerBuffW(lowered.data(), static_cast<DWORD>(lowered.size()));
    if (std::wcsstr(lowered.c_str(), needle.c_str())) ++hits;
  }
  return hits;
}

void Wire(CVideoManage& store, const std::wstring& play_list, NoEngine& engine) {
  store.SetPlayListFile(play_list);
  store.SetLinkParser(&BenchLinkParser);
  store.SetSaveScheduler(std::make_unique<NoSaves>());
  store.SetPlayEngineGetter([&engine]() -> IPlayEngine* { return &engine; });
}

using HostWindow = bench::PanelHostWindow;

using bench::Pump;

// Lays the window out and paints it now.
void PaintNow(HWND hwnd) {
  ::InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  ::UpdateWindow(hwnd);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Sizes may be given on the command line (default 10000 100000).
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(_wtoi(argv[i])));
  if (sizes.empty()) sizes = {10000, 100000};
  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartup(&gdiplus, &gdiplus_input, nullptr);
  DuiLib::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin\\");

  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"orva_locallist_bench";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  app::AppPaths::Get().InitForTesting(dir, dir);
  const std::wstring real_list = dir + L"\\real_play_list.xml";
  const std::wstring headless_list = dir + L"\\headless_play_list.xml";

  NoEngine engine;
  HostWindow host;
  host.Create(nullptr, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 0, 320, 720);
  auto* container = static_cast<DuiLib::CContainerUI*>(host.pm.FindControl(std::wstring_view(L"ListContainer")));

  // The real view: a panel in the window over a store of its own.
  std::unique_ptr<CLocalPanel> panel;
  std::unique_ptr<CVideoManage> store;
  auto fresh_panel = [&] {
    panel.reset();
    store = std::make_unique<CVideoManage>();
    Wire(*store, real_list, engine);
    WritePlayList(real_list, 0, 0);
    panel = std::make_unique<CLocalPanel>(&host.pm, store.get());
    container->Add(panel.get());
    PaintNow(host.GetHWND());
  };
  // The headless view over a store of its own.
  std::unique_ptr<HeadlessLocalListView> headless_view;
  std::unique_ptr<CVideoManage> headless_store;
  auto fresh_headless = [&] {
    headless_view.reset();
    headless_store = std::make_unique<CVideoManage>();
    Wire(*headless_store, headless_list, engine);
    headless_view = std::make_unique<HeadlessLocalListView>(*headless_store);
  };

  constexpr int kRuns = 3;
  for (const std::size_t n : sizes) {
    WritePlayList(headless_list, n, 1);
    const double real_load = BestOf(
        kRuns,
        [&] {
          fresh_panel();
          WritePlayList(real_list, n, 1);
        },
        [&] {
          store->LoadPlayList();
          PaintNow(host.GetHWND());
        });
    const double headless_load = BestOf(kRuns, fresh_headless, [&] { headless_store->LoadPlayList(); });
    Report("load", n, real_load, headless_load, 1.5);

    // Sort: the direction alternates so that every run moves the rows.
    CPowerLocalListUI* view = panel->ListView();
    bool descending = false;
    const double real_sort = BestOf(kRuns, [&] { descending = !descending; }, [&] {
      store->SortVideos(SortByName, descending);
      view->ReorderRows();
      PaintNow(host.GetHWND());
    });
    const double bare_sort =
        BestOf(kRuns, [&] { descending = !descending; }, [&] { store->SortVideos(SortByName, descending); });
    const double headless_sort = BestOf(kRuns, [&] { descending = !descending; }, [&] {
      headless_store->SortVideos(SortByName, descending);
      headless_view->ReorderRows();
    });
    Report("sort", n, real_sort, bare_sort, 2.0);
    std::printf("       (headless view: sort and reorder %.1f ms, %.2fx the bare sort)\n", headless_sort,
                bare_sort > 0 ? headless_sort / bare_sort : 0.0);
    std::printf("       rows listed %zu, live row controls %d\n", view->GetRowCount(), view->GetShownCount());

    // Find: "Clip 1012" typed a key at a time (the first keys match every
    // name, so every row is listed again), then Esc. Each keystroke is the
    // best of three from the text before it; the figure is the slowest.
    {
      // Opening the box reads every name once.
      const double open_ms = BestOf(kRuns, [&] {
        view->EndFind();
        PaintNow(host.GetHWND());
      }, [&] {
        view->BeginFind();
        PaintNow(host.GetHWND());
      });
      const std::wstring typed = L"Clip 1012";
      double worst = 0, worst_baseline = 0;
      std::wstring worst_text;
      std::size_t last_hits = 0;
      for (std::size_t k = 1; k <= typed.size(); ++k) {
        const std::wstring before = typed.substr(0, k - 1), text = typed.substr(0, k);
        const double key_ms = BestOf(kRuns, [&] {
          view->SetFindText(before);
          PaintNow(host.GetHWND());
        }, [&] {
          view->SetFindText(text);
          PaintNow(host.GetHWND());
        });
        std::size_t hits = 0;
        const double plain_ms = BestOf(kRuns, nullptr, [&] { hits = PlainFind(store->AllVideos(), text); });
        if (hits != view->FindMatchCount()) {
          std::printf("find   n=%-7zu \"%ls\": %zu matches listed, the plain loop found %zu\n", n, text.c_str(),
                      view->FindMatchCount(), hits);
        }
        if (key_ms > worst) {
          worst = key_ms;
          worst_baseline = plain_ms;
          worst_text = text;
        }
        last_hits = hits;
      }
      Report("find", n, worst, worst_baseline, 0);
      std::printf("       (slowest keystroke \"%ls\"; goal <= 50 ms; \"%ls\" lists %zu, %d live rows)\n",
                  worst_text.c_str(), typed.c_str(), last_hits, view->GetShownCount());
      const double end_ms = BestOf(kRuns, [&] {
        view->BeginFind();
        view->SetFindText(typed);
        PaintNow(host.GetHWND());
      }, [&] {
        view->EndFind();
        PaintNow(host.GetHWND());
      });
      std::printf("       (opening the box, the names read: %.1f ms; Esc, the whole list back and painted: %.1f ms)\n",
                  open_ms, end_ms);
      std::fflush(stdout);
    }

    // Clear: every row and entry deleted, then the empty view painted.
    const double real_clear = BestOf(
        kRuns,
        [&] {
          fresh_panel();
          WritePlayList(real_list, n, 1);
          store->LoadPlayList();
          PaintNow(host.GetHWND());
        },
        [&] {
          panel->ListView()->ClearAll();
          PaintNow(host.GetHWND());
        });
    const double headless_clear = BestOf(
        kRuns,
        [&] {
          fresh_headless();
          headless_store->LoadPlayList();
        },
        [&] {
          auto& tree = headless_view->Tree();
          for (TreeNodeId node = tree.GetFirstTopNode(); node;) {
            const TreeNodeId next = tree.GetNextSiblingNode(node);
            headless_view->DeleteRow(node, false);
            node = next;
          }
        });
    Report("clear", n, real_clear, headless_clear, 0);

    const auto loaded_panel = [&] {
      fresh_panel();
      WritePlayList(real_list, n, 1);
      store->LoadPlayList();
      PaintNow(host.GetHWND());
    };
    const double delete_selected = BestOf(kRuns, loaded_panel, [&] {
      panel->ListView()->SelectAllRows();
      panel->ListView()->DeleteSelected();
      PaintNow(host.GetHWND());
    });
    Report("delsel", n, delete_selected, real_clear, 0);
    std::fflush(stdout);
  }
  panel.reset();
  headless_view.reset();
  Gdiplus::GdiplusShutdown(gdiplus);
  return 0;
}
