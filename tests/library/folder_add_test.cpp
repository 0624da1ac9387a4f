// A folder added off the UI thread: the worker walks, the UI thread files in
// batches, and the library ends exactly as after the synchronous add.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "library_fixture.h"
#include "support/pump.h"

namespace {
using Common::app_thread::AppThread;
using Names = std::vector<std::wstring>;
using test_support::PumpUntil;

class FolderAddTest : public testlib::LibraryTest {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    store->LoadPlayList();
  }
  void TearDown() override {
    ::SetEvent(gate_.get());
    store->ForgetFolderAdds();
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }
  // A tree with nested folders, files the store refuses (other types, empty
  // files) between the accepted ones, and more accepted files than one batch.
  std::wstring MakeTree(const std::wstring& name, int per_folder) {
    const std::wstring top = temp.Join(name);
    testlib::MakeDir(top);
    const Names subs{L"", L"\\b sub", L"\\b sub\\deeper", L"\\a first", L"\\z.mp4"};
    for (const std::wstring& sub : subs) {
      testlib::MakeDir(top + sub);
      for (int i = 0; i < per_folder; ++i) {
        const std::wstring stem = top + sub + L"\\clip " + std::to_wstring(i);
        testlib::WriteBytes(stem + (i % 3 == 0 ? L".mkv" : L".mp4"), "data");
        if (i % 10 == 0) testlib::WriteBytes(stem + L".txt", "notes");
        if (i % 25 == 0) testlib::WriteBytes(stem + L" empty.avi", "");
      }
    }
    return top;
  }
  // Holds the BACKGROUND thread until the test opens the gate.
  void HoldWorker() {
    HANDLE gate = gate_.get();
    AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [gate] { ::WaitForSingleObject(gate, 10000); });
  }
  void OpenGate() { ::SetEvent(gate_.get()); }

  // Starts the add and records its progress and its end.
  void Add(const std::wstring& path) {
    store->SetFolderAddProgress([this](std::size_t files) { progress.push_back(files); });
    store->AddFolderInBackground(path, [this](const FolderAddResult& r) { result = r; });
  }
  bool Ended() const { return result.has_value(); }

  std::vector<std::size_t> progress;
  std::optional<FolderAddResult> result;
  base::win::ScopedHandle gate_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// Rows under a parent, as the paths of their entries.
Names RowsOf(HeadlessLocalListView& view, TreeNodeId parent) {
  Names names;
  auto& tree = view.Tree();
  for (TreeNodeId node = parent ? tree.GetFirstChildNode(parent) : tree.GetFirstTopNode(); node;
       node = tree.GetNextSiblingNode(node)) {
    IRefObject* data = tree.GetNodeData(node);
    names.push_back(tree.GetNodeDataTypeInt(node) == LIST_NODE_FOLDER ? static_cast<CVideoFolder*>(data)->GetPath()
                                                                      : static_cast<CVideo*>(data)->GetPath());
  }
  return names;
}

Names PathsOf(const VideoList& videos) {
  Names out;
  for (const auto& v : videos) out.push_back(v->GetPath());
  return out;
}

TEST_F(FolderAddTest, FilesInBatchesWhileTheCallerGoesOnAndEndsAsTheSynchronousAdd) {
  const std::wstring top = MakeTree(L"Shows", 150);

  // The same tree added at once by a library of its own.
  testlib::TempDir other;
  CVideoManage reference;
  reference.SetPlayListFile(other.Join(L"play_list.xml"));
  HeadlessLocalListView reference_view(reference);
  reference.LoadPlayList();
  reference.AddFolder(top);
  ASSERT_EQ(reference.Folders().size(), 1u);
  const std::size_t total = reference.AllVideos().size();
  ASSERT_GT(total, 600u);

  Add(top);
  EXPECT_FALSE(Ended()) << "the add ran to its end on the calling thread";
  EXPECT_LT(store->AllVideos().size(), total);
  ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 30000));

  EXPECT_EQ(result->kind, FolderAddResult::kAdded);
  EXPECT_TRUE(result->folder_filed);
  EXPECT_EQ(result->files_filed, total);
  EXPECT_GT(progress.size(), 1u) << "rows arrive in batches as they are found";
  EXPECT_EQ(progress.back(), total);
  // Element by element: the entries, the folder's list, the rows, the file.
  EXPECT_EQ(PathsOf(store->AllVideos()), PathsOf(reference.AllVideos()));
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(PathsOf(store->Folders().front()->Videos()), PathsOf(reference.Folders().front()->Videos()));
  EXPECT_EQ(RowsOf(*view, 0), RowsOf(reference_view, 0));
  EXPECT_EQ(RowsOf(*view, store->Folders().front()->GetNodeId()),
            RowsOf(reference_view, reference.Folders().front()->GetNodeId()));
  EXPECT_EQ(RowsOf(*view, store->Folders().front()->GetNodeId()).size(), total);
  EXPECT_EQ(store->GetDocumentText(), reference.GetDocumentText());
  EXPECT_FALSE(store->FolderAddsRunning());
}

TEST_F(FolderAddTest, FoldersWithNothingToAddEndWithoutAnEntry) {
  struct Case {
    const wchar_t* name;
    std::vector<std::pair<const wchar_t*, const char*>> files;
    FolderAddResult::Kind kind;
  } const cases[] = {
      {L"zeros", {{L"a.mp4", ""}, {L"b.mkv", ""}}, FolderAddResult::kNothingPlayable},
      {L"texts", {{L"a.txt", "x"}}, FolderAddResult::kNothingPlayable},
      {L"nothing", {}, FolderAddResult::kNothingPlayable},
  };
  for (const Case& c : cases) {
    const std::wstring dir = temp.Join(c.name);
    testlib::MakeDir(dir);
    for (const auto& [file, bytes] : c.files) testlib::WriteBytes(dir + L"\\" + file, bytes);
    result.reset();
    Add(dir);
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 10000));
    EXPECT_EQ(result->kind, c.kind) << testing::PrintToString(std::wstring(c.name));
    EXPECT_FALSE(result->folder_filed);
  }
  EXPECT_TRUE(store->Folders().empty());
  EXPECT_EQ(store->GetDocumentText().find(L"<FolderId"), std::wstring::npos);
  // A folder of no name, and one the library has already, add nothing.
  const std::wstring listed = MakeTree(L"Listed", 2);
  store->AddFolder(listed);
  for (const std::wstring& path : {std::wstring(), listed, temp.Join(L"LISTED")}) {
    result.reset();
    Add(path);
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 10000));
    EXPECT_EQ(result->kind, FolderAddResult::kAlreadyListed);
  }
  EXPECT_EQ(store->Folders().size(), 1u);
}

TEST_F(FolderAddTest, ACancelKeepsWhatWasFiledWritesItAndStopsTheWalk) {
  const std::wstring top = MakeTree(L"Big", 150);
  Add(top);
  ASSERT_TRUE(PumpUntil([&] { return !progress.empty(); }, 10000));
  HoldWorker();
  // At most the batch the worker had already begun comes before the cancel.
  test_support::PumpFor(100);
  store->CancelFolderAdds();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result->kind, FolderAddResult::kCancelled);
  EXPECT_TRUE(result->folder_filed);
  const std::size_t kept = store->AllVideos().size();
  EXPECT_EQ(result->files_filed, kept);
  EXPECT_GT(kept, 0u);
  OpenGate();
  test_support::PumpFor(300);
  EXPECT_EQ(store->AllVideos().size(), kept) << "files came after the cancel";
  EXPECT_LT(kept, 750u);
  // The folder's entry holds exactly what was kept.
  ASSERT_EQ(store->Folders().size(), 1u);
  const std::wstring doc = store->GetDocumentText();
  std::size_t entries = 0;
  for (std::size_t at = doc.find(L"<VideoId"); at != std::wstring::npos; at = doc.find(L"<VideoId", at + 1)) ++entries;
  EXPECT_EQ(entries, kept);
}

TEST_F(FolderAddTest, AFolderDeletedWhileItIsFilledTakesNoMoreFiles) {
  const std::wstring top = MakeTree(L"Gone", 150);
  Add(top);
  ASSERT_TRUE(PumpUntil([&] { return !progress.empty(); }, 10000));
  ASSERT_EQ(store->Folders().size(), 1u);
  store->DeleteFolder(store->Folders().front().get());
  ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 10000));
  EXPECT_EQ(result->kind, FolderAddResult::kFolderGone);
  EXPECT_FALSE(result->folder_filed);
  // The rest of the scan must not turn into loose entries.
  EXPECT_TRUE(store->LooseVideos().empty());
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_EQ(store->GetDocumentText().find(L"<FolderId"), std::wstring::npos);
}

TEST_F(FolderAddTest, AListClearedAtOnceWhileAFolderIsFilledTakesNoMoreFiles) {
  AddLoose(MakeMedia(L"loose.mp4"));
  const std::wstring top = MakeTree(L"Cleared", 150);
  Add(top);
  ASSERT_TRUE(PumpUntil([&] { return !progress.empty(); }, 10000));
  ASSERT_EQ(store->Folders().size(), 1u);
  ASSERT_TRUE(view->ClearAll());
  ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 10000));
  EXPECT_EQ(result->kind, FolderAddResult::kFolderGone);
  EXPECT_FALSE(result->folder_filed);
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_EQ(view->Tree().GetFirstTopNode(), 0u);
  EXPECT_EQ(store->GetDocumentText().find(L"<FolderId"), std::wstring::npos);
  EXPECT_EQ(store->GetDocumentText().find(L"<VideoId"), std::wstring::npos);
}

TEST_F(FolderAddTest, AddsAskedDuringAnAddWaitTheirTurnAndACancelStopsThemToo) {
  const std::wstring first = MakeTree(L"First", 60);
  const std::wstring second = MakeTree(L"Second", 5);
  std::vector<std::wstring> ends;
  store->AddFolderInBackground(first, [&](const FolderAddResult&) { ends.push_back(L"first"); });
  store->AddFolderInBackground(second, [&](const FolderAddResult&) { ends.push_back(L"second"); });
  bool step_cancelled = true;
  store->ThenAfterFolderAdds([&](bool cancelled) {
    ends.push_back(L"step");
    step_cancelled = cancelled;
  });
  EXPECT_TRUE(ends.empty()) << "a step ran before the adds ahead of it";
  ASSERT_TRUE(PumpUntil([&] { return ends.size() == 3; }, 30000));
  EXPECT_EQ(ends, (Names{L"first", L"second", L"step"}));
  EXPECT_FALSE(step_cancelled);
  ASSERT_EQ(store->Folders().size(), 2u);
  EXPECT_EQ(store->Folders()[0]->GetPath(), first);
  EXPECT_EQ(store->Folders()[1]->GetPath(), second);

  // A cancel stops the add going and the one waiting; the step is told.
  const std::wstring third = MakeTree(L"Third", 60);
  const std::wstring fourth = MakeTree(L"Fourth", 5);
  std::vector<FolderAddResult> results;
  store->AddFolderInBackground(third, [&](const FolderAddResult& r) { results.push_back(r); });
  store->AddFolderInBackground(fourth, [&](const FolderAddResult& r) { results.push_back(r); });
  store->ThenAfterFolderAdds([&](bool cancelled) { step_cancelled = cancelled; });
  store->CancelFolderAdds();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].kind, FolderAddResult::kCancelled);
  EXPECT_EQ(results[1].kind, FolderAddResult::kCancelled);
  EXPECT_FALSE(results[1].folder_filed);
  EXPECT_TRUE(step_cancelled);
  test_support::PumpFor(300);
  EXPECT_EQ(store->Folders().size(), 2u);
  EXPECT_FALSE(store->FolderAddsRunning());
}

}  // namespace
