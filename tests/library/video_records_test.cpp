#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "library/video.h"
#include "library/video_folder.h"

namespace {

TEST(VideoRecord, NewEntryDefaults) {
  CAutoRefPtr<CVideo> v(new CVideo());
  EXPECT_TRUE(v->IsAvailable());
  EXPECT_TRUE(v->IsPlayable());
  EXPECT_FALSE(v->GetHasFolder());
  EXPECT_EQ(v->GetNodeId(), 0u);
  EXPECT_EQ(v->GetPlayPositionText(), L"");
  v->SetPlayPosition(3725);
  EXPECT_EQ(v->GetPlayPositionText(), L"01:02:05");
  EXPECT_EQ(v->SetNodeId(0x100000002ull), 0x100000002ull);
}

// The name is what was set last, in whichever order name and path come, and
// stays when the path changes afterwards.
TEST(VideoRecord, NameIsWhatWasSetWhateverThePath) {
  const struct {
    const wchar_t* name;
    const wchar_t* path;
    bool name_first;
    const wchar_t* later_path;  // set after both, or null
  } kCases[] = {
      {L"clip.mp4", L"C:\\Films\\clip.mp4", true, nullptr},
      {L"clip.mp4", L"C:\\Films\\clip.mp4", false, nullptr},
      {L"Trailer", L"orvahd://x|Trailer|1|", true, nullptr},  // a link's display name
      {L"clip.mp4", L"C:\\Films\\clip.mp4", true, L"D:\\Other\\renamed.mkv"},
      {L"Own", L"C:\\Films\\clip.mp4", false, L"C:\\Films\\Own"},
      {L"", L"C:\\Films\\clip.mp4", true, nullptr},
      {L"clip.mp4", L"", true, nullptr},
      {L"x", L"x", false, L""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    CAutoRefPtr<CVideo> v(new CVideo());
    if (c.name_first) v->SetName(c.name);
    v->SetPath(c.path);
    if (!c.name_first) v->SetName(c.name);
    if (c.later_path) v->SetPath(c.later_path);
    EXPECT_EQ(v->GetName(), c.name);
    EXPECT_EQ(v->NameRef(), c.name);
    EXPECT_STREQ(v->NameText(), c.name);
    EXPECT_EQ(v->GetPath(), c.later_path ? c.later_path : c.path);
  }
}

TEST(VideoRecord, RareTextsAreKeptBesideAViewedName) {
  CAutoRefPtr<CVideo> v(new CVideo());
  v->SetVideoTime(L"62 : 05");
  v->SetName(L"clip.mp4");
  v->SetPath(L"C:\\Films\\clip.mp4");
  v->SetExtraText2(L"e2");
  EXPECT_EQ(v->GetVideoTime(), L"62 : 05");
  EXPECT_EQ(v->GetExtraText2(), L"e2");
  EXPECT_EQ(v->GetExtraText1(), L"");
  EXPECT_EQ(v->GetName(), L"clip.mp4");
  v->SetName(L"Other");
  v->SetPath(L"C:\\Films\\Other");
  EXPECT_EQ(v->GetVideoTime(), L"62 : 05");
  EXPECT_EQ(v->GetName(), L"Other");
}

// Entries of one folder share its path's text; each still reads its own.
TEST(VideoRecord, FolderPathsAreSharedAndReadBackAsSet) {
  std::vector<CAutoRefPtr<CVideo>> videos;
  const wchar_t* kFolders[] = {L"C:\\A", L"C:\\B", L"C:\\A", L"", L"c:\\a", L"C:\\A"};
  for (const wchar_t* folder : kFolders) {
    CAutoRefPtr<CVideo> v(new CVideo());
    v->SetFolderPath(folder);
    videos.push_back(v);
  }
  for (std::size_t i = 0; i < videos.size(); ++i) {
    EXPECT_EQ(videos[i]->GetFolderPath(), kFolders[i]);
    EXPECT_EQ(videos[i]->FolderPathRef(), kFolders[i]);
  }
  EXPECT_EQ(&videos[0]->FolderPathRef(), &videos[2]->FolderPathRef());
  EXPECT_EQ(&videos[0]->FolderPathRef(), &videos[5]->FolderPathRef());
  EXPECT_NE(&videos[0]->FolderPathRef(), &videos[4]->FolderPathRef());  // letter case kept
  // One entry's change leaves the others as they were.
  videos[0]->SetFolderPath(L"C:\\Renamed");
  EXPECT_EQ(videos[0]->GetFolderPath(), L"C:\\Renamed");
  EXPECT_EQ(videos[2]->GetFolderPath(), L"C:\\A");
}

TEST(VideoRecord, IsLinkOnlyForTheSchemeAtTheStart) {
  const struct {
    const wchar_t* path;
    bool link;
  } cases[] = {
      {L"orvahd://1/A/B/name", true},
      {L"x orvahd://1/A/B/name", false},
      {L"ORVAHD://1/A/B/name", false},
      {L"", false},
      {L"C:\\video\\orvahd://", false},
  };
  for (const auto& c : cases) {
    CAutoRefPtr<CVideo> v(new CVideo());
    v->SetPath(c.path);
    EXPECT_EQ(v->IsLink(), c.link) << c.path;
  }
}

TEST(VideoRecord, DurationTexts) {
  const struct {
    std::uint32_t seconds;
    const wchar_t* formatted;
    const wchar_t* row_text;
  } cases[] = {
      {0, L"00:00:00", L"00 : 00"},
      {59, L"00:00:59", L"00 : 59"},
      {187, L"00:03:07", L"03 : 07"},
      {3600, L"01:00:00", L"60 : 00"},
      {3725, L"01:02:05", L"62 : 05"},
      {7200, L"02:00:00", L"120 : 00"},
      {36000 + 61, L"10:01:01", L"601 : 01"},
      // Three hour digits: the fixed positions read "10" as hours, "0:" as minutes.
      {360000, L"100:00:00", L"600 : 00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDuration(c.seconds), c.formatted) << c.seconds;
    EXPECT_EQ(MakeVideoTime(FormatDuration(c.seconds)), c.row_text) << c.seconds;
  }
}

VideoQueue QueueOf(int n, std::vector<IVideo*>* raw) {
  VideoQueue queue;
  for (int i = 0; i < n; ++i) {
    CAutoRefPtr<CVideo> v(new CVideo());
    v->SetPath(std::to_wstring(i));
    raw->push_back(v.get());
    queue.emplace_back(v.get());
  }
  return queue;
}

std::vector<int> Order(const VideoQueue& queue) {
  std::vector<int> out;
  for (const auto& v : queue) out.push_back(std::stoi(v->GetPath()));
  return out;
}

TEST(ShuffleRandomQueue, SwapsPositionKWithDrawModuloKPlusOne) {
  std::vector<IVideo*> raw;
  VideoQueue queue = QueueOf(4, &raw);
  // Draws of 0 swap each position with the first: 0123 -> 1023 -> 2013 -> 3012.
  ShuffleRandomQueue(queue, [] { return 0; });
  EXPECT_EQ(Order(queue), (std::vector<int>{3, 0, 1, 2}));

  queue = QueueOf(4, &raw);
  int k = 0;
  // A draw of k leaves position k where it is.
  ShuffleRandomQueue(queue, [&k] { return ++k; });
  EXPECT_EQ(Order(queue), (std::vector<int>{0, 1, 2, 3}));

  queue = QueueOf(3, &raw);
  // Only the low 15 bits of a draw count: 0x8001 acts as 1, 0x8000 as 0.
  int calls = 0;
  ShuffleRandomQueue(queue, [&calls] { return ++calls == 1 ? 0x8000 : 0x8001; });
  // k=1: r=0 -> swap(1,0): 1 0 2; k=2: r=1 -> swap(2,1): 1 2 0.
  EXPECT_EQ(Order(queue), (std::vector<int>{1, 2, 0}));
}

TEST(ShuffleRandomQueue, LongQueuesTakeAFurtherDrawPerPositionBeyond15Bits) {
  std::vector<IVideo*> raw;
  VideoQueue queue = QueueOf(40000, &raw);
  long draws = 0;
  ShuffleRandomQueue(queue, [&draws] {
    ++draws;
    return static_cast<int>(draws * 7919 % 32768);
  });
  // One draw for k = 1..39999, and a second one while k + 1 > 0x7FFF.
  EXPECT_EQ(draws, 39999 + (39999 - 32767 + 1));
  std::vector<int> order = Order(queue);
  std::sort(order.begin(), order.end());
  std::vector<int> all(40000);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(order, all);  // a permutation: nothing lost or doubled
}

TEST(VideoFolder, AddingReshufflesTheWholeQueueAndRemoveDropsByIdentity) {
  std::srand(7);
  CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
  std::vector<CAutoRefPtr<CVideo>> videos;
  for (int i = 0; i < 12; ++i) {
    CAutoRefPtr<CVideo> v(new CVideo());
    v->SetPath(std::to_wstring(i));
    videos.push_back(v);
    folder->AddVideo(v);
  }
  EXPECT_EQ(folder->Videos().size(), 12u);
  EXPECT_EQ(folder->Videos().front(), videos.front().get());  // Videos keep insertion order
  const std::vector<int> before = Order(folder->RandomQueue());
  CAutoRefPtr<CVideo> extra(new CVideo());
  extra->SetPath(L"12");
  folder->AddVideo(extra);
  std::vector<int> after = Order(folder->RandomQueue());
  after.erase(std::find(after.begin(), after.end(), 12));
  // Appending alone would keep the earlier twelve in their order.
  EXPECT_NE(after, before);

  CAutoRefPtr<CVideo> twin(new CVideo());
  twin->SetPath(L"3");  // same path, other object: not removed
  folder->RemoveVideo(twin.get());
  EXPECT_EQ(folder->Videos().size(), 13u);
  folder->RemoveVideo(videos[3].get());
  EXPECT_EQ(folder->Videos().size(), 12u);
  EXPECT_EQ(folder->RandomQueue().size(), 12u);
  EXPECT_EQ(std::count(folder->Videos().begin(), folder->Videos().end(), videos[3].get()), 0);
}

TEST(VideoFolder, LastPlayPlaceholderResolvesIgnoringCase) {
  CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
  CAutoRefPtr<CVideo> placeholder(new CVideo());
  placeholder->SetPath(L"C:\\Films\\Été.mkv");
  folder->SetLastPlayVideo(placeholder.get());
  folder->SetLastPlayVideo(nullptr);  // none: nothing changes
  EXPECT_EQ(folder->GetLastPlayVideo(), placeholder.get());

  CAutoRefPtr<CVideo> other(new CVideo());
  other->SetPath(L"C:\\Films\\other.mkv");
  folder->AddVideo(other);
  EXPECT_FALSE(folder->IsLastPlayResolved());
  CAutoRefPtr<CVideo> real(new CVideo());
  real->SetPath(L"c:\\films\\ÉTÉ.MKV");
  folder->AddVideo(real);
  EXPECT_TRUE(folder->IsLastPlayResolved());
  EXPECT_EQ(folder->GetLastPlayVideo(), real.get());

  CAutoRefPtr<CVideoFolder> empty(new CVideoFolder());
  empty->AddVideo(other);
  EXPECT_TRUE(empty->IsLastPlayResolved());  // no placeholder: resolved at once
}

}  // namespace
