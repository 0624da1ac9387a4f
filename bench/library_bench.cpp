// Library figures for 10k and 100k entries, each against a baseline measured in
// the same run, and how each grows from the smaller size to the larger:
//  scan    AddFolder on a tree          the same directory search, attributes and sizes
//  load    LoadPlayList of one folder   parsing the file, the listed files' attributes and sizes
//  sort    SortVideos by name           sorting the same names alone
//  add     n loose files added          the same file queries, element and row appends
//  delete  a folder of n deleted        each entry's identity key dropped, the folder's row
//                                       and element removed, the entries released
//  clear   n loose rows cleared         each identity key dropped, each row and element removed
//  folders LoadPlayList of n/100 folders of 100, sorted by name
//                                       parsing, file queries, the rows inserted, names sorted
// A linear figure grows about 10x from 10k to 100k.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/strings.h"
#include "library/media_types.h"
#include "library/path_compare.h"
#include "library/video_manage.h"
#include "support/headless_list_view.h"
#include "treemodel/tree_list_nodes.h"
#include "bench_clock.h"

namespace {

class NoSaves : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

using bench::NowMs;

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

// Baseline and subject runs alternate, so that load on the shared machine
// that comes and goes falls on both alike; the best of each is kept. A
// baseline runs with the library of the run before it released (a large
// heap slows every allocation under Wine).
std::pair<double, double> Paired(int runs, const std::function<double()>& baseline_once,
                                 const std::function<double()>& subject_once) {
  double baseline = 1e300;
  double subject = 1e300;
  for (int i = 0; i < runs; ++i) {
    baseline = std::min(baseline, baseline_once());
    subject = std::min(subject, subject_once());
  }
  return {baseline, subject};
}

struct Figure {
  double subject = 0;
  double baseline = 0;
};
// shape -> n -> figure, for the growth lines at the end.
std::map<std::string, std::map<std::size_t, Figure>>& Figures() {
  static std::map<std::string, std::map<std::size_t, Figure>> figures;
  return figures;
}
std::vector<std::string>& ShapeOrder() {
  static std::vector<std::string> order;
  return order;
}

void Report(const char* what, std::size_t n, double subject_ms, double baseline_ms) {
  std::printf("%-8s n=%-7zu library %9.1f ms   baseline %9.1f ms   ratio %5.2fx\n", what, n,
              subject_ms, baseline_ms, baseline_ms > 0 ? subject_ms / baseline_ms : 0.0);
  std::fflush(stdout);
  if (!Figures().count(what)) ShapeOrder().push_back(what);
  Figures()[what][n] = Figure{subject_ms, baseline_ms};
}

void ReportGrowth() {
  for (const std::string& shape : ShapeOrder()) {
    const auto& sizes = Figures()[shape];
    if (sizes.size() < 2) continue;
    const auto& [n0, a] = *sizes.begin();
    const auto& [n1, b] = *sizes.rbegin();
    std::printf("growth %-7s %zu -> %zu: library %6.1fx   baseline %6.1fx\n", shape.c_str(), n0, n1,
                a.subject > 0 ? b.subject / a.subject : 0.0,
                a.baseline > 0 ? b.baseline / a.baseline : 0.0);
  }
}

void WriteSmallFile(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, "x", 1, &written, nullptr);
  ::CloseHandle(file);
}

void WriteText(const std::wstring& path, const std::string& bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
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

// What any scan must do at least: search every directory the way the library
// does, and for each file ask its attributes and open it for its size.
std::size_t BaselineWalk(const std::wstring& dir, std::vector<std::wstring>* files = nullptr) {
  std::size_t found = 0;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileExW((dir + L"\\*.*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (entry.cFileName[0] == L'.') continue;
    const std::wstring full = dir + L"\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      found += BaselineWalk(full, files);
    } else if (::GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES &&
               GetMediaFileSize(full.c_str()) != 0) {
      ++found;
      if (files) files->push_back(full);
    }
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return found;
}

// The system queries a filed entry needs: its attributes and an open for its size.
bool QueryFile(const wchar_t* path) {
  if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
  HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool ok = ::GetFileSizeEx(file, &size) != 0;
  ::CloseHandle(file);
  return ok;
}

// A video element as the library writes one.
void FillVideoElement(pugi::xml_node element, const std::wstring& path, bool has_folder,
                      const std::wstring& folder) {
  element.append_attribute(L"VideoPath").set_value(path.c_str());
  element.append_attribute(L"Played").set_value(L"0");
  element.append_attribute(L"PlayPostion").set_value(L"0");
  element.append_attribute(L"HasFolder").set_value(has_folder ? L"1" : L"0");
  element.append_attribute(L"FolderPath").set_value(folder.c_str());
  element.append_attribute(L"Duration").set_value(L"0");
}

std::string Utf8Xml(const pugi::xml_document& doc) {
  struct Writer : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override {
      bytes.append(static_cast<const char*>(data), size);
    }
  } writer;
  doc.save(writer, L"\t", pugi::format_default, pugi::encoding_utf8);
  return writer.bytes;
}

std::wstring DirectoryOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

struct Library {
  CVideoManage store;
  HeadlessLocalListView view{store};
  explicit Library(const std::wstring& play_list) {
    store.SetSaveScheduler(std::make_unique<NoSaves>());
    store.SetPlayListFile(play_list);
  }
};

// A node model holding a folder row with the given children, or loose rows.
struct Rows {
  DuiLib::CTreeListNodes tree;
  std::vector<DuiLib::TreeNodeId> ids;
};

void RunSize(const std::wstring& base, std::size_t n) {
  const std::wstring root = base + L"\\tree" + std::to_wstring(n);
  const std::wstring data = base + L"\\data" + std::to_wstring(n);
  ::CreateDirectoryW(data.c_str(), nullptr);
  MakeTree(root, n);
  const std::wstring play_list = data + L"\\play_list.xml";
  ::DeleteFileW(play_list.c_str());
  const int runs = n >= 100000 ? 2 : 3;
  // Shapes whose untimed setup is a whole load run fewer times at the larger size.
  const int heavy_runs = n >= 100000 ? 1 : 3;

  // Scanning.
  std::size_t walked = 0;
  std::vector<std::wstring> files;
  BaselineWalk(root, &files);
  std::unique_ptr<Library> lib;
  const auto [scan_base, scan] = Paired(
      runs,
      [&] {
        return BestOf(
            1, [&] { lib.reset(); }, [&] { walked = BaselineWalk(root); });
      },
      [&] {
        return BestOf(
            1,
            [&] {
              lib = std::make_unique<Library>(play_list);
              lib->store.LoadPlayList();
            },
            [&] { lib->store.AddFolder(root); });
      });
  if (lib->store.AllVideos().size() != n || walked != n) {
    std::printf("scan found %zu (baseline %zu) of %zu files\n", lib->store.AllVideos().size(),
                walked, n);
  }
  Report("scan", n, scan, scan_base);
  lib->store.SavePlayList();
  lib.reset();

  // Loading the play-list file just written (one folder of n).
  std::size_t queried = 0;
  const double parse_only = BestOf(runs, nullptr, [&] {
    pugi::xml_document doc;
    doc.load_file(play_list.c_str());
  });
  const auto [load_base, load] = Paired(
      runs,
      [&] {
        return BestOf(
            1, [&] { lib.reset(); },
            [&] {
              pugi::xml_document doc;
              doc.load_file(play_list.c_str());
              queried = 0;
              for (pugi::xml_node folder : doc.child(L"Root").children(L"FolderId")) {
                for (pugi::xml_node video : folder.children(L"VideoId")) {
                  if (QueryFile(video.attribute(L"VideoPath").value())) ++queried;
                }
              }
            });
      },
      [&] {
        return BestOf(
            1, [&] { lib = std::make_unique<Library>(play_list); },
            [&] { lib->store.LoadPlayList(); });
      });
  if (lib->store.AllVideos().size() != n || queried != n) {
    std::printf("load filed %zu of %zu entries (baseline queried %zu)\n",
                lib->store.AllVideos().size(), n, queried);
  }
  Report("load", n, load, load_base);
  std::printf("%-8s n=%-7zu (XML parse alone: %.1f ms, ratio %.2fx)\n", "", n, parse_only,
              load / parse_only);

  // Sorting by name, descending then ascending; the names are copied before the clock starts.
  std::vector<std::wstring> names;
  for (const auto& v : lib->store.AllVideos()) names.push_back(v->GetName());
  std::vector<std::wstring> copy;
  bool baseline_descending = false;
  bool descending = false;
  const auto [sort_base, sort] = Paired(
      runs * 2,
      [&] {
        return BestOf(
            1, [&] { copy = names; },
            [&] {
              baseline_descending = !baseline_descending;
              if (baseline_descending) {
                std::sort(copy.begin(), copy.end(),
                          [](const auto& a, const auto& b) { return b < a; });
              } else {
                std::sort(copy.begin(), copy.end());
              }
            });
      },
      [&] {
        return BestOf(1, nullptr, [&] {
          descending = !descending;
          lib->store.SortVideos(SortByName, descending);
        });
      });
  Report("sort", n, sort, sort_base);
  const double reorder = BestOf(runs * 2, nullptr, [&] {
    descending = !descending;
    lib->store.SortVideos(SortByName, descending);
    lib->view.ReorderRows();
  });
  std::printf("%-8s n=%-7zu (sort with rows reordered: %.1f ms, ratio %.2fx)\n", "", n, reorder,
              reorder / sort_base);

  // Deleting the folder of n videos (its row, as the list view's delete does).
  const std::string folder_file = Utf8Xml([&] {
    pugi::xml_document doc;
    doc.load_file(play_list.c_str());
    return doc;
  }());
  pugi::xml_document delete_doc;
  std::unique_ptr<Rows> rows;
  std::vector<CAutoRefPtr<CVideo>> entries;
  // Any library finds an entry by its path, letter case ignored: one hashed key each.
  std::unordered_set<std::wstring> identities;
  auto fill_identities = [&] {
    identities.clear();
    for (const std::wstring& path : files) identities.insert(PathKey(path));
  };
  const auto [delete_base, del] = Paired(
      heavy_runs,
      [&] {
        return BestOf(
            1,
            [&] {
              delete_doc.load_string(base::Utf8ToWide(folder_file).c_str());
              rows = std::make_unique<Rows>();
              const DuiLib::TreeNodeId folder = rows->tree.InsertNode(L"tree", L"", nullptr, 0, 0);
              DuiLib::TreeNodeId after = 0;
              entries.clear();
              for (const std::wstring& path : files) {
                entries.emplace_back(new CVideo());
                entries.back()->SetPath(path);
                after = rows->tree.InsertNode(L"f", L"", entries.back().get(), folder, after);
              }
              rows->ids = {folder};
              fill_identities();
            },
            [&] {
              for (const auto& entry : entries) identities.erase(PathKey(entry->PathRef()));
              rows->tree.RemoveNode(rows->ids.front());
              delete_doc.child(L"Root").remove_child(L"FolderId");
              entries.clear();
            });
      },
      [&] {
        return BestOf(
            1,
            [&] {
              if (!lib || lib->store.Folders().empty()) {
                lib = std::make_unique<Library>(play_list);
                lib->store.LoadPlayList();
              }
            },
            [&] { lib->view.DeleteRow(lib->store.Folders().front()->GetNodeId(), true); },
            [&] { lib.reset(); });
      });
  Report("delete", n, del, delete_base);

  // Adding the n files one by one as loose entries, into a library loaded empty.
  const std::wstring loose_list = data + L"\\loose_list.xml";
  pugi::xml_document add_doc;
  const auto [add_base, add] = Paired(
      runs,
      [&] {
        return BestOf(
            1,
            [&] {
              lib.reset();
              rows = std::make_unique<Rows>();
              add_doc.reset();
              add_doc.append_child(L"Root");
            },
            [&] {
              pugi::xml_node root_element = add_doc.child(L"Root");
              for (const std::wstring& path : files) {
                if (!QueryFile(path.c_str())) continue;
                FillVideoElement(root_element.append_child(L"VideoId"), path, false,
                                 DirectoryOf(path));
                rows->tree.InsertNode(L"f", L"", nullptr, 0, rows->tree.GetLastTopNode());
              }
            });
      },
      [&] {
        return BestOf(
            1,
            [&] {
              ::DeleteFileW(loose_list.c_str());
              lib = std::make_unique<Library>(loose_list);
              lib->store.LoadPlayList();
            },
            [&] {
              for (const std::wstring& path : files) {
                lib->store.AddVideoByPath(path, AddOriginAddDialog, false, L"", false, true, 0, L"",
                                          0);
              }
            });
      });
  if (lib->store.LooseVideos().size() != n) {
    std::printf("add filed %zu of %zu files\n", lib->store.LooseVideos().size(), n);
  }
  Report("add", n, add, add_base);
  lib->store.SavePlayList();

  // Clearing the n loose rows, top row first, as the list view's clear does.
  const auto [clear_base, clear] = Paired(
      heavy_runs,
      [&] {
        return BestOf(
            1,
            [&] {
              rows = std::make_unique<Rows>();
              for (std::size_t i = 0; i < n; ++i) {
                rows->ids.push_back(
                    rows->tree.InsertNode(L"f", L"", nullptr, 0, rows->tree.GetLastTopNode()));
              }
              add_doc.load_file(loose_list.c_str());
              fill_identities();
            },
            [&] {
              pugi::xml_node root_element = add_doc.child(L"Root");
              for (DuiLib::TreeNodeId id : rows->ids) {
                identities.erase(
                    PathKey(root_element.child(L"VideoId").attribute(L"VideoPath").value()));
                rows->tree.RemoveNode(id);
                root_element.remove_child(root_element.child(L"VideoId"));
              }
            });
      },
      [&] {
        return BestOf(
            1,
            [&] {
              if (!lib || lib->store.LooseVideos().size() != n) {
                lib = std::make_unique<Library>(loose_list);
                lib->store.LoadPlayList();
              }
            },
            [&] {
              auto& tree = lib->view.Tree();
              for (DuiLib::TreeNodeId node = tree.GetFirstTopNode(); node;) {
                const DuiLib::TreeNodeId next = tree.GetNextSiblingNode(node);
                lib->view.DeleteRow(node, false);
                node = next;
              }
            },
            [&] { lib.reset(); });
      });
  Report("clear", n, clear, clear_base);
  // The store's part of it alone: the entries deleted, their rows left.
  VideoList doomed;
  const double clear_store = BestOf(
      heavy_runs,
      [&] {
        lib = std::make_unique<Library>(loose_list);
        lib->store.LoadPlayList();
        doomed = lib->store.LooseVideos();
      },
      [&] {
        for (const auto& video : doomed) lib->store.DeleteVideo(video.get());
      },
      [&] {
        doomed.clear();
        lib.reset();
      });
  std::printf("%-8s n=%-7zu (the store's part alone: %.1f ms, ratio %.2fx)\n", "", n, clear_store,
              clear_store / clear_base);
  rows.reset();

  // A library of many folders: n/100 folders of 100 videos, sorted by name.
  const std::wstring folders_list = data + L"\\folders_list.xml";
  const std::size_t folder_count = n / 100;
  {
    pugi::xml_document doc;
    pugi::xml_node root_element = doc.append_child(L"Root");
    pugi::xml_node settings = root_element.append_child(L"LocalGlobalParam");
    settings.append_attribute(L"CurrentSortType").set_value(std::to_wstring(SortByName).c_str());
    settings.append_attribute(L"IsDesc").set_value(L"0");
    for (std::size_t f = 0; f < folder_count; ++f) {
      const std::wstring folder = root + L"\\g" + std::to_wstring(100000 + folder_count - f);
      pugi::xml_node element = root_element.append_child(L"FolderId");
      element.append_attribute(L"FolderPath").set_value(folder.c_str());
      for (std::size_t i = f * 100; i < (f + 1) * 100 && i < files.size(); ++i) {
        FillVideoElement(element.append_child(L"VideoId"), files[i], true, folder);
      }
    }
    WriteText(folders_list, Utf8Xml(doc));
  }
  const auto [folders_base, folders] = Paired(
      heavy_runs,
      [&] {
        return BestOf(
            1,
            [&] {
              lib.reset();
              rows = std::make_unique<Rows>();
            },
            [&] {
              pugi::xml_document doc;
              doc.load_file(folders_list.c_str());
              std::vector<std::wstring> folder_names;
              DuiLib::TreeNodeId last_folder = 0;
              for (pugi::xml_node folder : doc.child(L"Root").children(L"FolderId")) {
                last_folder = rows->tree.InsertNode(L"g", L"", nullptr, 0, last_folder);
                folder_names.push_back(folder.attribute(L"FolderPath").value());
                DuiLib::TreeNodeId after = 0;
                for (pugi::xml_node video : folder.children(L"VideoId")) {
                  if (!QueryFile(video.attribute(L"VideoPath").value())) continue;
                  after = rows->tree.InsertNode(L"f", L"", nullptr, last_folder, after);
                }
              }
              std::sort(folder_names.begin(), folder_names.end());
              std::vector<std::wstring> sorted = names;
              std::sort(sorted.begin(), sorted.end());
            },
            [&] { rows.reset(); });
      },
      [&] {
        return BestOf(
            1, [&] { lib = std::make_unique<Library>(folders_list); },
            [&] { lib->store.LoadPlayList(); });
      });
  if (lib->store.Folders().size() != folder_count || lib->store.AllVideos().size() != n) {
    std::printf("folders filed %zu folders, %zu entries\n", lib->store.Folders().size(),
                lib->store.AllVideos().size());
  }
  Report("folders", n, folders, folders_base);
  descending = false;
  const double folders_sort = BestOf(runs * 2, nullptr, [&] {
    descending = !descending;
    lib->store.SortVideos(SortByName, descending);
    lib->view.ReorderRows();
  });
  std::printf("%-8s n=%-7zu (%zu folders sorted with rows reordered: %.1f ms, ratio %.2fx)\n", "",
              n, folder_count, folders_sort, folders_sort / sort_base);
  Figures()["reorder"][n] = Figure{folders_sort, sort_base};
  if (std::find(ShapeOrder().begin(), ShapeOrder().end(), "reorder") == ShapeOrder().end()) {
    ShapeOrder().push_back("reorder");
  }
  lib.reset();
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  std::wstring base = std::wstring(temp) + L"orva-library-bench";
  ::CreateDirectoryW(base.c_str(), nullptr);
  std::vector<std::size_t> sizes{10000, 100000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i)
      sizes.push_back(static_cast<std::size_t>(std::strtoul(argv[i], nullptr, 10)));
  }
  for (std::size_t n : sizes) RunSize(base, n);
  ReportGrowth();
  return 0;
}
