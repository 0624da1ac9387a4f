// Where the bytes of a loaded library go, structure by structure: the heap's
// busy blocks (data and their overhead) are summed by a walk of every heap
// before and after each structure is built or released, and divided by the
// number of entries. The library is the start benchmark's: loose entries,
// the first half (at most 10 000) in one folder, the rest in another.
//   memory_bench [n...]   (100 000 by default)

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/scoped_handle.h"
#include "library/path_compare.h"
#include "library/play_list_decoding.h"
#include "library/play_list_index.h"
#include "library/shared_play_list_file.h"
#include "library/video_manage.h"
#include "locallist/row_placement.h"
#include "support/headless_list_view.h"
#include "treemodel/tree_list_nodes.h"

namespace {

class NoSaves : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_doctype;

// Bytes of every busy block of every heap of the process, overhead included.
std::size_t HeapBytes() {
  HANDLE heaps[256];
  const DWORD count = ::GetProcessHeaps(256, heaps);
  std::size_t total = 0;
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!::HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData + entry.cbOverhead;
    }
    ::HeapUnlock(heaps[i]);
  }
  return total;
}

double WorkingSetMb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

double PeakWorkingSetMb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

std::wstring TempRoot() {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  std::wstring root = std::wstring(temp) + L"orva-memory-bench";
  ::CreateDirectoryW(root.c_str(), nullptr);
  return root;
}

std::string Utf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The start benchmark's library (the same elements and path lengths; no file exists).
void WriteLibrary(const std::wstring& file, std::size_t n) {
  const std::string real = Utf8(TempRoot() + L"\\real\\clip");
  const std::string gone = Utf8(TempRoot() + L"\\gone\\lost");
  const std::size_t real_count = std::min<std::size_t>(n / 2, 10000);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\r\n";
  text.reserve(n * 160);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string path = i < real_count ? real + std::to_string(i) + ".mp4" : gone + std::to_string(i) + ".mkv";
    text += "\t<VideoId VideoPath=\"" + path +
            "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\" />\r\n";
  }
  text += "</Root>\r\n";
  base::win::ScopedHandle out(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  ::WriteFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

struct Meter {
  std::size_t n;
  std::size_t mark = HeapBytes();
  // Bytes per entry since the last look.
  double Take() {
    const std::size_t now = HeapBytes();
    const double per = (static_cast<double>(now) - static_cast<double>(mark)) / static_cast<double>(n);
    mark = now;
    return per;
  }
};

void Line(const char* what, double bytes_per_entry) { std::printf("  %-52s %8.1f B\n", what, bytes_per_entry); }

void RunSize(std::size_t n) {
  const std::wstring file = TempRoot() + L"\\play_list_" + std::to_wstring(n) + L".xml";
  WriteLibrary(file, n);
  std::printf("memory n=%zu: heap bytes per entry, by structure\n", n);

  // The whole load, as the program files it (a view of the real node
  // model), then taken apart piece by piece.
  {
    const double ws_before = WorkingSetMb();
    auto manage = std::make_unique<CVideoManage>();
    auto view = std::make_unique<HeadlessLocalListView>(*manage);
    manage->SetSaveScheduler(std::make_unique<NoSaves>());
    manage->SetPlayListFile(file);
    Meter meter{n};
    manage->LoadPlayList();
    const double peak = PeakWorkingSetMb();
    Line("whole load, after it", meter.Take());
    std::printf("  %-52s %8.1f B (peak working set over the start)\n", "whole load, peak",
                (peak - ws_before) * 1024.0 * 1024.0 / static_cast<double>(n));
    DuiLib::CTreeListNodes& tree = view->Tree();
    while (const DuiLib::TreeNodeId top = tree.GetFirstTopNode()) tree.RemoveNode(top);
    Line("- rows (node records, their texts, the node indexes)", -meter.Take());
    VideoList held(manage->AllVideos());
    meter.Take();
    manage->ResetForTesting();
    Line("- document, its indexes, store lists and indexes, order", -meter.Take());
    held.clear();
    held.shrink_to_fit();
    Line("- entries (CVideo and their texts)", -meter.Take());
    view.reset();
    manage.reset();
  }

  // The writer's share, built alone as the load builds it.
  {
    Meter meter{n};
    std::vector<char> bytes;
    bool missing = false;
    base::ReadWholeFile(file, &bytes, &missing);
    Line("file bytes (while parsed)", meter.Take());
    pugi::xml_document document;
    ParsePlayListBytes(bytes, kParseOptions, L"Root", &document);
    Line("document (tree and its text)", meter.Take());
    bytes = std::vector<char>();
    meter.Take();
    PlayListIndex index;
    index.Rebuild(document.child(L"Root"));
    Line("document index", meter.Take());
    PlayListFileMemory memory;
    memory.Remember(file, document.child(L"Root"));
    Line("file memory (top-level paths)", meter.Take());
  }

  // One row's node as the list places it, alone.
  {
    DuiLib::CTreeListNodes tree;
    Meter meter{n};
    tree.ReserveNodes(0, n);
    DuiLib::TreeNodeId last = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::wstring name = L"lost" + std::to_wstring(i) + L".mkv";
      last = tree.InsertNode(name.c_str(), locallist::kVideoRowTemplate, nullptr, 0, last);
      tree.SetNodeDataTypeInt(last, LIST_NODE_VIDEO);
    }
    Line("rows alone (node model)", meter.Take());
  }
  ::DeleteFileW(file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes{100000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
  }
  for (const std::size_t n : sizes) RunSize(n);
  return 0;
}
