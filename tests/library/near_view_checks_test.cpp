// The whole library's file checks take the rows the user sees first: a view
// scrolled to the middle of 10 000 entries has its rows checked by the first
// batch, a view that moves mid-run is followed by the next batch, and the
// run ends exactly as one in list order, each entry checked once.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "library/file_checks.h"
#include "play_list_fixture.h"
#include "support/pump.h"

namespace {
using test_support::PumpUntil;

constexpr std::size_t kEntries = 10000;
constexpr std::size_t kBatch = FileCheckRun::kBatch;
constexpr std::size_t kInView = 30;
// Every 97th entry's file is there, with its own size; the rest are gone.
constexpr std::size_t kPresentEvery = 97;

class NearViewChecksTest : public testlib::PlayListTest {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    std::wstring body = L"<Root>";
    for (std::size_t i = 0; i < kEntries; ++i) {
      const std::wstring name = L"clip" + std::to_wstring(i) + L".mp4";
      if (i % kPresentEvery == 0) MakeMedia(name, 1 + i % 13);
      body += L"<VideoId VideoPath=\"" + temp.Join(name) + L"\" HasFolder=\"0\"/>";
    }
    WritePlayList(body + L"</Root>");
  }
  void TearDown() override {
    Release(true);
    FileCheckRun::SetBatchHookForTesting(nullptr);
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }

  // Holds the worker before each batch after the first until Release.
  void HoldEachBatch() {
    HANDLE go = go_.get();
    HANDLE held = held_.get();
    FileCheckRun::SetBatchHookForTesting([go, held](std::size_t) {
      ::SetEvent(held);
      ::WaitForSingleObject(go, 60000);
    });
  }
  // Lets one more batch go (or all of them).
  void Release(bool all = false) {
    if (all) {
      FileCheckRun::SetBatchHookForTesting(nullptr);
    }
    ::SetEvent(go_.get());
  }
  // Pumps until the worker waits before its next batch and `marked` rows
  // carry the missing look.
  bool WaitForHeldWith(std::size_t marked) {
    // The event resets when it is seen: a sighting before the batch's rows
    // arrived must count too.
    bool held = false;
    return PumpUntil(
        [&] {
          held = held || ::WaitForSingleObject(held_.get(), 0) == WAIT_OBJECT_0;
          return held && Marked() >= marked;
        },
        20000);
  }
  std::size_t Marked() const { return view->row_events.size(); }
  // The listed row positions of the row events from `from` on.
  std::set<std::size_t> MarkedRows(std::size_t from) const {
    const std::vector<TreeNodeId> rows = view->ListedRows();
    std::map<TreeNodeId, std::size_t> position;
    for (std::size_t i = 0; i < rows.size(); ++i) position[rows[i]] = i;
    std::set<std::size_t> marked;
    for (std::size_t i = from; i < view->row_events.size(); ++i) marked.insert(position.at(view->row_events[i].first));
    return marked;
  }
  // The missing rows of listed positions [first, end).
  static std::set<std::size_t> MissingRows(std::size_t first, std::size_t end) {
    std::set<std::size_t> rows;
    for (std::size_t i = first; i < end; ++i) {
      if (i % kPresentEvery != 0) rows.insert(i);
    }
    return rows;
  }
  // What the checks found: path to (there, size).
  std::map<std::wstring, std::pair<bool, std::uint32_t>> Found() const {
    std::map<std::wstring, std::pair<bool, std::uint32_t>> found;
    for (const auto& v : store->AllVideos()) found[v->GetPath()] = {v->IsAvailable(), v->GetFileSize()};
    return found;
  }
  bool RunEnds() {
    return PumpUntil([&] { return !store->FileChecksRunning(); }, 60000);
  }

  base::win::ScopedHandle go_{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  base::win::ScopedHandle held_{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

TEST_F(NearViewChecksTest, TheFirstBatchTakesTheViewAndTheNextFollowsItWhenItMoves) {
  HoldEachBatch();
  // Rows come from the file in order, so listed row i is entry i.
  view->SetRowsInView(5000, kInView);
  store->LoadPlayList();
  ASSERT_EQ(view->ListedRows().size(), kEntries);

  // The first batch: the rows in view and the nearest around them, half below
  // and half above. The present files are checked too, without an event.
  const std::size_t around = (kBatch - kInView) / 2;
  const std::set<std::size_t> first_expected = MissingRows(5000 - around, 5000 + kInView + around);
  ASSERT_TRUE(WaitForHeldWith(first_expected.size())) << Marked();
  EXPECT_EQ(MarkedRows(0), first_expected);
  for (std::size_t row = 5000; row < 5000 + kInView; ++row) {
    if (row % kPresentEvery == 0) continue;
    const TreeNodeId id = view->ListedRows()[row];
    EXPECT_EQ(view->LookOf(id), locallist::VideoRowLookFor(RowEvent::kMissing, 0)) << row;
  }
  EXPECT_TRUE(store->FileChecksRunning());

  // The user scrolls near the top while the worker waits: its next batch is there.
  const std::size_t before = Marked();
  view->SetRowsInView(300, kInView);
  Release();
  const std::set<std::size_t> second_expected = MissingRows(300 - around, 300 + kInView + around);
  ASSERT_TRUE(WaitForHeldWith(before + second_expected.size())) << Marked();
  EXPECT_EQ(MarkedRows(before), second_expected);

  Release(true);
  ASSERT_TRUE(RunEnds());
  // Each missing entry was marked once, every one of them.
  const std::set<std::size_t> all = MarkedRows(0);
  EXPECT_EQ(Marked(), all.size());
  EXPECT_EQ(all, MissingRows(0, kEntries));
  const auto near_view = Found();

  // A run in list order (no view) over the same library finds the same.
  view.reset();
  store = std::make_unique<CVideoManage>();
  UsePlayListFolder(temp.path());
  view = std::make_unique<HeadlessLocalListView>(*store);
  store->LoadPlayList();
  ASSERT_TRUE(RunEnds());
  EXPECT_EQ(Found(), near_view);
  EXPECT_EQ(near_view.at(temp.Join(L"clip97.mp4")), std::make_pair(true, std::uint32_t{1 + 97 % 13}));
  EXPECT_EQ(near_view.at(temp.Join(L"clip98.mp4")).first, false);
}

TEST_F(NearViewChecksTest, WithoutARowInViewTheChecksGoInListOrder) {
  HoldEachBatch();
  store->LoadPlayList();
  ASSERT_TRUE(WaitForHeldWith(kBatch - 3));  // rows 0, 97 and 194 are there
  EXPECT_EQ(MarkedRows(0), MissingRows(0, kBatch));
}

}  // namespace

namespace {

// A library closed while its checks run: the worker, held mid-run, goes on
// with entries the store no longer holds; the run lets them go when it ends,
// and nothing more reaches the closed library.
TEST_F(NearViewChecksTest, ARunOutlivingItsLibraryEndsAndLetsItsEntriesGo) {
  HoldEachBatch();
  store->LoadPlayList();
  ASSERT_TRUE(WaitForHeldWith(kBatch - 3));
  CAutoRefPtr<IVideo> kept = store->AllVideos()[kEntries - 1];
  view.reset();
  store.reset();
  Release(true);
  EXPECT_TRUE(PumpUntil([&] { return kept->GetRefCount() == 1; }, 20000))
      << "the entry is still held " << kept->GetRefCount() << " times";
  EXPECT_TRUE(kept->IsAvailable()) << "an unchecked entry keeps its look";
}

}  // namespace
