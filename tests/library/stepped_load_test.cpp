// A play list filed in short steps between the window's messages (the start
// of a big library): the same rows, order, selection and file as a load at
// once, and whatever edits or plays before the last step sees the whole
// library first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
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
  std::wstring document;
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
    outcome.document = store->GetDocumentText();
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

// The document's index and the memory of the file as read are made after
// the first rows are on screen (on the worker, or by the first edit when
// there is none, or the worker has not begun them). An edit or play arriving
// then must find them whole: each gives the document and file that the same
// edit gives after a full load.
TEST_F(SteppedLoadTest, AnEditBeforeTheIndexIsMadeGivesWhatItGivesAfterAFullLoad) {
  const std::wstring first_of_a = temp.Join(L"a\\f0.mkv");
  const std::wstring third_of_a = temp.Join(L"a\\f3.mkv");
  auto video_of_a = [this](const std::wstring& path) {
    CAutoRefPtr<IVideo> video = store->FindVideo(path, true);
    EXPECT_TRUE(video) << "not filed yet";
    return video;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    // The library starts with a link instead of folders.
    bool link_first = false;
  };
  const std::wstring first_link = L"orvahd://1/x/y/first.mp4";
  auto file_a_link_as_another_launch = [this] {
    std::string bytes = testlib::ReadBytes(PlayListFile());
    bytes.insert(bytes.rfind("</Root>"), "<VideoId VideoPath=\"orvahd://7/x/y/filed.mp4\" HasFolder=\"0\"/>");
    testlib::WriteBytes(PlayListFile(), bytes);
  };
  const std::vector<Case> cases = {
      {"a file added", [this] { AddLoose(temp.Join(L"new.mp4")); }},
      {"a video of a folder deleted",
       [&] {
         if (auto video = video_of_a(third_of_a)) {
           const RemovalBatch removal(store.get());
           store->DeleteVideo(video.get());
         }
       }},
      {"a folder deleted",
       [this] {
         const RemovalBatch removal(store.get());
         store->DeleteFolder(store->Folders().front().get());
       }},
      {"sorted by name",
       [this] {
         store->SortVideos(SortByName, false);
         store->SaveListSettings();
       }},
      {"a video played and stopped part-way",
       [&] {
         if (auto video = video_of_a(first_of_a)) {
           store->PlayVideo(video.get());
           ReportState(video.get(), PlayStatePlaying, 60);
           ReportState(video.get(), PlayStateStopped, 60);
         }
       }},
      {"saved after another launch filed a link into the file",
       [&] {
         file_a_link_as_another_launch();
         EXPECT_TRUE(store->SavePlayList());
       }},
      // The file as read must be remembered whole: a link deleted here is
      // still in it, and must not pass for one another launch filed.
      {"a link deleted, then saved after another launch filed one",
       [&] {
         CAutoRefPtr<IVideo> link = store->FindVideo(first_link, false);
         ASSERT_TRUE(link);
         store->DeleteVideo(link.get());
         file_a_link_as_another_launch();
         const std::string saved = SavedFile();
         EXPECT_EQ(saved.find("first.mp4"), std::string::npos);
         EXPECT_NE(saved.find("filed.mp4"), std::string::npos);
       },
       true},
      {"a removal undone",
       [&] {
         if (auto video = video_of_a(third_of_a)) {
           {
             const RemovalBatch removal(store.get());
             store->DeleteVideo(video.get());
           }
           EXPECT_TRUE(store->UndoRemoval());
         }
       }},
  };
  // Where the index is made: by the edit itself (no worker, or the worker
  // still busy), or on the worker while the edit may come at any moment.
  enum class Worker { kNone, kHeld, kRunning };
  const struct {
    const char* what;
    Worker worker;
  } modes[] = {{"no worker", Worker::kNone}, {"worker held", Worker::kHeld}, {"worker running", Worker::kRunning}};
  auto write_library = [&](bool link_first) {
    if (!link_first) return WriteLibrary();
    std::wstring body = L"<Root><VideoId VideoPath=\"" + first_link + L"\" HasFolder=\"0\"/>";
    for (int i = 0; i < kLoose; ++i) {
      body += L"<VideoId VideoPath=\"" + temp.Join(L"loose" + std::to_wstring(i) + L".mp4") + L"\" HasFolder=\"0\"/>";
    }
    WritePlayList(body + L"</Root>");
  };
  using Common::app_thread::AppThread;
  for (const auto& mode : modes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode.what) + ": " + c.what);
      base::win::ScopedHandle gate(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
      if (mode.worker != Worker::kNone) {
        Common::app_thread::AppInitializeMainThread();
        Common::app_thread::AppCreateOtherThreads();
      }
      testlib::MakeDir(temp.Join(L"a"));
      MakeMedia(L"a\\f0.mkv", 8);
      write_library(c.link_first);
      FreshStore();
      store->LoadPlayList();
      // Indexed afresh and written once: what the edit finds owes nothing
      // to how the load made the index or remembered the file.
      ASSERT_TRUE(store->SetDocumentText(store->GetDocumentText()));
      ASSERT_TRUE(store->SavePlayList());
      c.act();
      const LoadOutcome after_full_load = Outcome();

      write_library(c.link_first);
      FreshStore();
      store->BeginLoadPlayList();
      while (store->IsReadingPlayList()) ::Sleep(1);
      if (mode.worker == Worker::kHeld) {
        HANDLE held = gate.get();
        AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [held] { ::WaitForSingleObject(held, 10000); });
      }
      // The first rows (folder a's, or the link), with the rest still to come.
      while (store->VideoCount() == 0) ASSERT_FALSE(store->LoadPlayListSome(Clock::now()));
      ASSERT_LT(store->VideoCount(), 20u);
      c.act();
      EXPECT_FALSE(store->IsLoadingPlayList());
      EXPECT_EQ(Outcome(), after_full_load);
      if (mode.worker != Worker::kNone) {
        ::SetEvent(gate.get());
        Common::app_thread::AppShutdownThreadsAndCleanUp();
      }
    }
  }
}

}  // namespace
