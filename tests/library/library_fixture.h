#pragma once
// Shared test helpers: a private temporary folder as the application-data
// folder, files on disk, a store with a headless list view, and fakes for
// the engine, the link checker and the save scheduler.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless_list_view.h"
#include "support/temp_folder.h"
#include "library/video_manage.h"

namespace testlib {

// A fresh folder below the temporary folder, removed again at the end.
using TempDir = test_support::ScopedTempFolder;

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
void MakeDir(const std::wstring& path);
// A file of the given size that takes no space (sparse).
void MakeSparseFile(const std::wstring& path, std::uint64_t size);
inline std::vector<std::wstring> ListDir(const std::wstring& dir) { return test_support::ListFolder(dir); }

class FakeEngine : public IPlayEngine {
 public:
  struct Navigation {
    bool has_previous;
    PlayRecord next;
  };
  void SetNavigation(bool has_previous, const PlayRecord& next) override {
    navigations.push_back({has_previous, next});
  }
  void Play(const PlayRecord& record) override { plays.push_back(record); }
  bool ResumeAt(int seconds) override {
    resumes.push_back(seconds);
    return can_seek;
  }
  // The last record the engine was asked to play for this path, or null.
  const PlayRecord* LastSentFor(const std::wstring& path) const {
    for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
      if (it->texts[0] == path) return &*it;
    }
    return nullptr;
  }
  std::vector<Navigation> navigations;
  std::vector<PlayRecord> plays;
  std::vector<int> resumes;
  bool can_seek = true;
};

class FakeScheduler : public ISaveScheduler {
 public:
  explicit FakeScheduler(int* requests) : requests_(requests) {}
  void Schedule() override {
    if (!pending_) ++*requests_;
    pending_ = true;
  }
  void Cancel() override { pending_ = false; }

 private:
  int* requests_;
  bool pending_ = false;
};

// A report of the engine's current item.
struct Report : IPlayerVideoInfo {
  int state = 0;
  int kind = kLocalListItemKind;
  std::wstring path;
  int time = 0;
  std::wstring folder_text;
  int fail_reason = 0;
  int GetFailReason() const override { return fail_reason; }
  int GetState() const override { return state; }
  int GetKind() const override { return kind; }
  std::wstring GetPath() const override { return path; }
  int GetTime() const override { return time; }
  std::wstring GetFolderText() const override { return folder_text; }
};

// Accepts "orvahd://<number>/<x>/<y>/<name>" as a link.
bool FakeLinkParser(std::string_view link, ParsedLink* out);

// A store wired to a headless view, a fake engine and a fake scheduler, with
// the play-list file in a private folder.
class LibraryTest : public ::testing::Test {
 protected:
  LibraryTest();
  ~LibraryTest() override;

  std::wstring PlayListFile() const;
  // A new store and view over the same play-list file, as a new start.
  void StartAgain();
  // Points the fixture's store (and PlayListFile) at play_list.xml in folder.
  void UsePlayListFolder(const std::wstring& folder);
  // A media file of n bytes below the temp folder.
  std::wstring MakeMedia(const std::wstring& relative, std::size_t bytes = 16);
  CAutoRefPtr<IVideo> AddLoose(const std::wstring& path, int origin = AddOriginAddDialog);
  void WithoutView();
  // Top-level rows (or a folder's rows) as entry names.
  std::vector<std::wstring> RowNames(TreeNodeId parent = 0);

  // Reports a state of the item the engine was last asked to play for the
  // video's path, echoing that record's path and folder text as the real
  // engine does. A video the engine was never sent is a fault of the test.
  void ReportState(IVideo* video, int state, int time = 0);
  std::wstring LastPlayedPath() const;
  void EndCurrentAndFollow();

  TempDir temp;
  int save_requests = 0;
  FakeEngine engine;
  std::unique_ptr<CVideoManage> store;
  std::unique_ptr<HeadlessLocalListView> view;

 private:
  std::wstring play_list_file_;
};

}  // namespace testlib
