// Library figures for 10k and 100k entries, each against a baseline measured in
// the same run: scanning a folder tree (baseline: the directory search plus
// each file's attributes and size), loading the play-list file into a store
// with a headless view (baseline: parsing the same file and querying the listed
// files' attributes and sizes, without the library),
// and sorting (baseline: sorting the same names alone).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/headless_list_view.h"
#include "library/media_types.h"
#include "library/video_store.h"

namespace {

class NoSaves : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

double NowMs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

// Best of several runs; each run gets a fresh setup that is not timed.
double BestOf(int runs, const std::function<void()>& setup, const std::function<void()>& body,
              const std::function<void()>& teardown = {}) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    if (setup) setup();
    const double start = NowMs();
    body();
    best = std::min(best, NowMs() - start);
    if (teardown) teardown();
  }
  return best;
}

void Report(const char* what, std::size_t n, double subject_ms, double baseline_ms) {
  std::printf("%-8s n=%-7zu library %9.1f ms   baseline %9.1f ms   ratio %5.2fx\n", what, n,
              subject_ms, baseline_ms, baseline_ms > 0 ? subject_ms / baseline_ms : 0.0);
}

void WriteSmallFile(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, "x", 1, &written, nullptr);
  ::CloseHandle(file);
}

// root\dNNN\fNNNNNN.mp4, 100 sub-folders.
void MakeTree(const std::wstring& root, std::size_t files) {
  const std::wstring marker = root + L".done";  // beside the tree, not in it
  if (::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  ::CreateDirectoryW(root.c_str(), nullptr);
  constexpr std::size_t kFolders = 100;
  for (std::size_t d = 0; d < kFolders; ++d) {
    const std::wstring dir = root + L"\\d" + std::to_wstring(1000 + d);
    ::CreateDirectoryW(dir.c_str(), nullptr);
    for (std::size_t i = d; i < files; i += kFolders) {
      WriteSmallFile(dir + L"\\f" + std::to_wstring(1000000 + i) + L".mp4");
    }
  }
  WriteSmallFile(marker);
}

// What any scan must do at least: search every directory, and for each file ask
// its attributes and open it for its size.
std::size_t BaselineWalk(const std::wstring& dir) {
  std::size_t found = 0;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileW((dir + L"\\*.*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (entry.cFileName[0] == L'.') continue;
    const std::wstring full = dir + L"\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      found += BaselineWalk(full);
    } else if (::GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES &&
               GetMediaFileSize(full.c_str()) != 0) {
      ++found;
    }
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return found;
}

struct Library {
  CVideoManage store;
  HeadlessLocalListView view{store};
  explicit Library(const std::wstring& play_list) {
    store.SetSaveScheduler(std::make_unique<NoSaves>());
    store.SetPlayListFile(play_list);
  }
};

void RunSize(const std::wstring& base, std::size_t n) {
  const std::wstring root = base + L"\\tree" + std::to_wstring(n);
  const std::wstring data = base + L"\\data" + std::to_wstring(n);
  ::CreateDirectoryW(data.c_str(), nullptr);
  MakeTree(root, n);
  const std::wstring play_list = data + L"\\play_list.xml";
  ::DeleteFileW(play_list.c_str());
  const int runs = n >= 100000 ? 2 : 3;

  // Scanning.
  std::size_t walked = 0;
  const double scan_base = BestOf(runs, nullptr, [&] { walked = BaselineWalk(root); });
  std::unique_ptr<Library> lib;
  const double scan = BestOf(
      runs,
      [&] {
        lib = std::make_unique<Library>(play_list);
        lib->store.LoadPlayList();
      },
      [&] { lib->store.AddFolder(root); });
  if (lib->store.AllVideos().size() != n || walked != n) {
    std::printf("scan found %zu (baseline %zu) of %zu files\n", lib->store.AllVideos().size(),
                walked, n);
  }
  Report("scan", n, scan, scan_base);
  lib->store.SavePlayList();
  lib.reset();

  // Loading the play-list file just written. Baseline: parsing the same file
  // and querying each listed file's attributes and size, without the library.
  std::size_t queried = 0;
  const double load_base = BestOf(runs, nullptr, [&] {
    pugi::xml_document doc;
    doc.load_file(play_list.c_str());
    queried = 0;
    for (pugi::xml_node folder : doc.child(L"Root").children(L"FolderId")) {
      for (pugi::xml_node video : folder.children(L"VideoId")) {
        const wchar_t* path = video.attribute(L"VideoPath").value();
        // The size is read the way a media file's size must be: by opening it.
        if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) continue;
        HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        LARGE_INTEGER size{};
        if (::GetFileSizeEx(file, &size)) ++queried;
        ::CloseHandle(file);
      }
    }
  });
  const double parse_only = BestOf(runs, nullptr, [&] {
    pugi::xml_document doc;
    doc.load_file(play_list.c_str());
  });
  const double load = BestOf(
      runs, [&] { lib = std::make_unique<Library>(play_list); }, [&] { lib->store.LoadPlayList(); });
  if (lib->store.AllVideos().size() != n || queried != n) {
    std::printf("load filed %zu of %zu entries (baseline queried %zu)\n",
                lib->store.AllVideos().size(), n, queried);
  }
  Report("load", n, load, load_base);
  std::printf("%-8s n=%-7zu (XML parse alone: %.1f ms, ratio %.2fx)\n", "", n, parse_only,
              load / parse_only);

  // Sorting by name, descending then ascending, rows reordered each time.
  std::vector<std::wstring> names;
  for (const auto& v : lib->store.AllVideos()) names.push_back(v->GetName());
  bool descending = false;
  const double sort_base = BestOf(runs * 2, nullptr, [&] {
    descending = !descending;
    std::vector<std::wstring> copy = names;
    if (descending) {
      std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return b < a; });
    } else {
      std::sort(copy.begin(), copy.end());
    }
  });
  descending = false;
  const double sort = BestOf(runs * 2, nullptr, [&] {
    descending = !descending;
    lib->store.SortVideos(SortByName, descending);
  });
  Report("sort", n, sort, sort_base);
  const double reorder = BestOf(runs * 2, nullptr, [&] {
    descending = !descending;
    lib->store.SortVideos(SortByName, descending);
    lib->view.ReorderRows();
  });
  std::printf("%-8s n=%-7zu (sort with rows reordered: %.1f ms, ratio %.2fx)\n", "", n, reorder,
              reorder / sort_base);
  lib.reset();
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  std::wstring base = std::wstring(temp) + L"orva-library-bench";
  ::CreateDirectoryW(base.c_str(), nullptr);
  std::vector<std::size_t> sizes{10000, 100000};
  if (argc > 1) sizes = {static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (std::size_t n : sizes) RunSize(base, n);
  return 0;
}
