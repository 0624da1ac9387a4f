// A play list filed in short steps between the window's messages (the start
// of a big library): the same rows, order, selection and file as a load at
// once, and whatever edits or plays before the last step sees the whole
// library first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "play_list_fixture.h"

namespace {
using testlib::Count;
using testlib::PlayListTest;
using Clock = PlayListWriter::Clock;

// What a load left: the rows (folders with their rows), the order of the
// library, the expanded folder and the file written back.
struct LoadOutcome {
  std::vector<std::wstring> rows;
  std::vector<std::wstring> all_videos;
  std::wstring expanded;
  std::string file;
  bool operator==(const LoadOutcome&) const = default;
};

class SteppedLoadTest : public PlayListTest {
 protected:
  static constexpr int kLoose = 70;

  void SetUp() override { WriteLibrary(); }

  void WriteLibrary() {
    // Sorted by name, newest first; a comment and an attribute the program
    // does not know must survive; one loose file exists, the rest are gone.
    present_ = MakeMedia(L"loose0.mp4", 8);
    MakeMedia(L"loose" + std::to_wstring(kLoose - 1) + L".mp4", 8);
    std::wstring body =
        L"<Root><!-- kept --><LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"1\" ExpandFolder=\"" +
        temp.Join(L"b") + L"\" Unknown=\"u\"/>";
    for (const wchar_t* folder : {L"a", L"b"}) {
      body += L"<FolderId FolderPath=\"" + temp.Join(folder) + L"\">";
      for (int i = 0; i < 20; ++i) {
        body += L"<VideoId VideoPath=\"" + temp.Join(std::wstring(folder) + L"\\f" + std::to_wstring(i) + L".mkv") +
                L"\" HasFolder=\"1\" FolderPath=\"" + temp.Join(folder) + L"\"/>";
      }
      body += L"</FolderId>";
    }
    for (int i = 0; i < kLoose; ++i) {
      body += L"<VideoId VideoPath=\"" + temp.Join(L"loose" + std::to_wstring(i) + L".mp4") +
              L"\" HasFolder=\"0\" Extra=\"" + std::to_wstring(i) + L"\"/>";
    }
    WritePlayList(body + L"</Root>");
  }

  // A store and view as the fixture makes them, over the same file.
  void FreshStore() {
    view.reset();
    store = std::make_unique<CVideoManage>();
    UsePlayListFolder(temp.path());
    store->SetSaveScheduler(std::make_unique<testlib::FakeScheduler>(&save_requests));
    store->SetLinkParser(&testlib::FakeLinkParser);
    store->SetPlayEngineGetter([this]() -> IPlayEngine* { return &engine; });
    view = std::make_unique<HeadlessLocalListView>(*store);
  }

  // Steps whose deadline has passed when they start: each files the fewest
  // entries a step files. The number of steps it took.
  int LoadInSteps() {
    store->BeginLoadPlayList();
    int steps = 1;
    while (!store->LoadPlayListSome(Clock::now())) ++steps;
    return steps;
  }

  LoadOutcome Outcome() {
    LoadOutcome outcome;
    for (TreeNodeId node = view->Tree().GetFirstTopNode(); node; node = view->Tree().GetNextSiblingNode(node)) {
      if (CVideoFolder* folder = FolderOfNode(view.get(), node)) {
        outcome.rows.push_back(L"[" + folder->GetName() + L"]");
        for (const std::wstring& name : RowNames(node)) outcome.rows.push_back(L"  " + name);
      } else {
        outcome.rows.push_back(static_cast<CVideo*>(view->Tree().GetNodeData(node))->GetName());
      }
    }
    for (const auto& video : store->AllVideos()) outcome.all_videos.push_back(video->GetPath());
    if (CVideoFolder* folder = FolderOfNode(view.get(), view->Tree().GetLastExpandedNode())) {
      outcome.expanded = folder->GetPath();
    }
    outcome.file = SavedFile();
    return outcome;
  }

  std::wstring present_;
};

TEST_F(SteppedLoadTest, FilesTheSameRowsOrderAndFileAsALoadAtOnce) {
  store->LoadPlayList();
  const LoadOutcome at_once = Outcome();
  ASSERT_EQ(at_once.all_videos.size(), 40u + kLoose);

  FreshStore();
  EXPECT_GT(LoadInSteps(), 2);
  EXPECT_FALSE(store->IsLoadingPlayList());
  EXPECT_EQ(Outcome(), at_once);
  // The entries' own state came with them: the one file there is available.
  ASSERT_TRUE(store->FindVideo(present_, false));
  EXPECT_TRUE(store->FindVideo(present_, false)->IsAvailable());
  EXPECT_NE(at_once.file.find("<!-- kept -->"), std::string::npos);
  EXPECT_NE(at_once.file.find("Extra=\"69\""), std::string::npos);
}

// Anything that edits the library or plays from it while steps remain files
// the rest first: it never works on part of the library, and the walk over
// the document never meets an element an edit took away.
TEST_F(SteppedLoadTest, AnEditOrPlayBeforeTheLastStepSeesTheWholeLibrary) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::size_t videos_after;
    std::function<void()> check = {};
  };
  const std::wstring last_loose = temp.Join(L"loose" + std::to_wstring(kLoose - 1) + L".mp4");
  const std::vector<Case> cases = {
      {"the last loose entry played by its path",
       [&] { store->PlayLooseVideoByPath(last_loose); }, 40u + kLoose,
       // Played, not filed again: the entry that was there plays.
       [&] { EXPECT_EQ(LastPlayedPath(), last_loose); }},
      {"a folder deleted",
       [this] { store->DeleteFolder(store->Folders().front().get()); }, 20u + kLoose},
      {"a file added", [this] { AddLoose(MakeMedia(L"new.mp4")); }, 41u + kLoose},
      {"sorted by name", [this] { store->SortVideos(SortByName, false); }, 40u + kLoose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLibrary();
    FreshStore();
    store->BeginLoadPlayList();
    ASSERT_FALSE(store->LoadPlayListSome(Clock::now()));
    ASSERT_LT(store->AllVideos().size(), 40u + kLoose);
    c.act();
    EXPECT_FALSE(store->IsLoadingPlayList());
    EXPECT_EQ(store->AllVideos().size(), c.videos_after);
    const std::string file = SavedFile();
    EXPECT_EQ(Count(file, "<VideoId"), c.videos_after);
    EXPECT_EQ(Count(file, "Extra=\""), static_cast<std::size_t>(kLoose));
    // Nothing was filed twice: each path once among the library's entries.
    std::vector<std::wstring> paths;
    for (const auto& video : store->AllVideos()) paths.push_back(video->GetPath());
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
    // A step after the load is over has nothing left to do.
    EXPECT_TRUE(store->LoadPlayListSome(Clock::now()));
    if (c.check) c.check();
  }
}

}  // namespace
