// Undo of a cleared list, for n entries, against the load of the same
// play-list file into a fresh store measured in the same run (both with the
// file checks on the background thread, as in the program):
//  loose    n loose entries
//  folders  n/100 folders of 100 entries
// Each run loads the file (the baseline), lets the load's file checks finish
// (untimed), clears every row as one removal (printed too), and undoes it
// (the figure); the undo must give back the same document text and every
// entry, or the run says so.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "apputil/app_thread.h"
#include "bench_clock.h"
#include "library/video_manage.h"
#include "support/headless_list_view.h"

namespace {

class NoSaves : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

struct Library {
  CVideoManage store;
  HeadlessLocalListView view{store};
  explicit Library(const std::wstring& play_list) {
    store.SetSaveScheduler(std::make_unique<NoSaves>());
    store.SetPlayListFile(play_list);
  }
};

void AddVideoElement(pugi::xml_node parent, const std::wstring& path, const std::wstring& folder, bool in_folder) {
  pugi::xml_node v = parent.append_child(L"VideoId");
  v.append_attribute(L"VideoPath").set_value(path.c_str());
  v.append_attribute(L"Played").set_value(L"0");
  v.append_attribute(L"PlayPostion").set_value(L"0");
  v.append_attribute(L"HasFolder").set_value(in_folder ? L"1" : L"0");
  v.append_attribute(L"FolderPath").set_value(folder.c_str());
  v.append_attribute(L"Duration").set_value(L"60");
}

// Entries whose files are not there: the checks mark them, off this thread.
void WritePlayList(const std::wstring& path, const std::wstring& dir, std::size_t n, bool folders) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(L"Root");
  if (folders) {
    for (std::size_t f = 0; f < n / 100; ++f) {
      const std::wstring folder = dir + L"\\g" + std::to_wstring(f);
      pugi::xml_node element = root.append_child(L"FolderId");
      element.append_attribute(L"FolderPath").set_value(folder.c_str());
      for (std::size_t i = 0; i < 100; ++i) {
        AddVideoElement(element, folder + L"\\v" + std::to_wstring(i) + L".mp4", folder, true);
      }
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) AddVideoElement(root, dir + L"\\v" + std::to_wstring(i) + L".mp4", dir, false);
  }
  doc.save_file(path.c_str(), L"\t", pugi::format_default, pugi::encoding_utf8);
}

// Runs the UI thread's tasks (the file checks' results) until the checks are done.
void SettleFileChecks(const CVideoManage& store) {
  while (store.FileChecksRunning()) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::Sleep(1);
  }
}

void RunShape(const char* shape, const std::wstring& dir, std::size_t n, bool folders) {
  const std::wstring play_list = dir + L"\\undo_" + std::wstring(shape, shape + std::char_traits<char>::length(shape)) +
                                 std::to_wstring(n) + L".xml";
  WritePlayList(play_list, dir, n, folders);
  double load = 1e300;
  double clear = 1e300;
  double undo = 1e300;
  const int runs = 3;
  for (int run = 0; run < runs; ++run) {
    auto lib = std::make_unique<Library>(play_list);
    double start = bench::NowMs();
    lib->store.LoadPlayList();
    load = std::min(load, bench::NowMs() - start);
    // The clear comes long after the load: its checks are done by then.
    SettleFileChecks(lib->store);
    const std::wstring before = lib->store.GetDocumentText();
    const std::size_t entries = lib->store.AllVideos().size();

    std::vector<DuiLib::TreeNodeId> top;
    for (auto node = lib->view.Tree().GetFirstTopNode(); node; node = lib->view.Tree().GetNextSiblingNode(node)) {
      top.push_back(node);
    }
    start = bench::NowMs();
    lib->view.DeleteRows(top);
    clear = std::min(clear, bench::NowMs() - start);
    if (!lib->store.AllVideos().empty()) std::printf("the clear left %zu entries\n", lib->store.AllVideos().size());

    start = bench::NowMs();
    const bool undone = lib->store.UndoRemoval();
    undo = std::min(undo, bench::NowMs() - start);
    if (!undone || lib->store.AllVideos().size() != entries || entries != n ||
        lib->store.GetDocumentText() != before) {
      std::printf("the undo did not give back the %zu entries and their document\n", n);
    }
  }
  std::printf("undo %-7s n=%-7zu undo %8.1f ms   load (baseline) %8.1f ms   ratio %5.2fx   (clear %.1f ms)\n", shape,
              n, undo, load, undo / load, clear);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"orva-undo-bench";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  std::vector<std::size_t> sizes{10000, 100000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::strtoul(argv[i], nullptr, 10)));
  }
  for (std::size_t n : sizes) {
    RunShape("loose", dir, n, false);
    RunShape("folders", dir, n, true);
  }
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  return 0;
}
