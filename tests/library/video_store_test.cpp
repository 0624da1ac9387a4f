#include <gtest/gtest.h>

#include <algorithm>

#include "library_fixture.h"

namespace {
using testlib::LibraryTest;

std::vector<std::wstring> Names(const VideoList& list) {
  std::vector<std::wstring> out;
  for (const auto& v : list) out.push_back(v->GetName());
  return out;
}

class VideoStoreTest : public LibraryTest {
 protected:
  void SetUp() override { store->LoadPlayList(); }
};

TEST_F(VideoStoreTest, RejectionsAndIdentityOfLooseFiles) {
  const std::wstring clip = MakeMedia(L"Clip.mp4");
  MakeMedia(L"empty.mp4", 0);
  MakeMedia(L"notes.txt");
  EXPECT_TRUE(AddLoose(clip));
  const struct {
    std::wstring path;
    const char* why;
  } rejected[] = {
      {clip, "same file again"},
      {temp.Join(L"CLIP.MP4"), "same file in other letter case"},
      {temp.Join(L"empty.mp4"), "empty file"},
      {temp.Join(L"missing.mp4"), "no such file"},
      {temp.Join(L"notes.txt"), "not a media file"},
  };
  for (const auto& r : rejected) EXPECT_FALSE(AddLoose(r.path)) << r.why;
  ASSERT_EQ(store->AllVideos().size(), 1u);
  CAutoRefPtr<IVideo> v = store->AllVideos().front();
  EXPECT_EQ(v->GetName(), L"Clip.mp4");
  EXPECT_EQ(v->GetFolderPath(), temp.path());  // loose files keep their directory
  EXPECT_EQ(v->GetFileSize(), 16u);
  EXPECT_NE(v->GetNodeId(), 0u);
  EXPECT_TRUE(view->IsListVisible());

  // The same path inside a folder entry is another entry, but gets no second row.
  CAutoRefPtr<IVideo> in_folder =
      store->AddVideoByPath(clip, AddOriginPlayList, true, temp.path(), false, false, 0, L"", 0);
  EXPECT_TRUE(in_folder);
  EXPECT_TRUE(store->IsVideoExist(clip, true, temp.path()));
  EXPECT_FALSE(store->IsVideoExist(clip, true, L"C:\\elsewhere"));
}

TEST_F(VideoStoreTest, LoosePathAlreadyInAFolderIsFiledAgainWithoutARow) {
  const std::wstring dir = temp.Join(L"shows");
  testlib::MakeDir(dir);
  const std::wstring ep = MakeMedia(L"shows\\ep1.mkv");
  store->AddFolder(dir);
  ASSERT_EQ(store->AllVideos().size(), 1u);
  CAutoRefPtr<IVideo> loose = AddLoose(ep);
  ASSERT_TRUE(loose);
  EXPECT_EQ(store->AllVideos().size(), 2u);
  EXPECT_EQ(loose->GetNodeId(), 0u);
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[shows]"}));
}

TEST_F(VideoStoreTest, LinksAreFiledEveryTimeButShownOnce) {
  const std::wstring link = L"orvahd://1234/REC/CHK/Trailer.mp4";
  CAutoRefPtr<IVideo> first = AddLoose(link, AddOriginLink);
  CAutoRefPtr<IVideo> second = AddLoose(link, AddOriginLink);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetName(), L"Trailer.mp4");
  EXPECT_EQ(first->GetFileSize(), 1234u);
  EXPECT_TRUE(first->IsLink());
  EXPECT_EQ(first->GetFolderPath(), L"");
  EXPECT_NE(first->GetNodeId(), 0u);
  EXPECT_EQ(second->GetNodeId(), 0u);
  EXPECT_EQ(store->AllVideos().size(), 2u);
}

TEST_F(VideoStoreTest, FoldersStayAboveLooseVideosInFilingOrder) {
  for (const wchar_t* d : {L"one", L"two"}) testlib::MakeDir(temp.Join(d));
  MakeMedia(L"one\\a.mp4");
  MakeMedia(L"two\\b.mp4");
  const std::wstring x = MakeMedia(L"x.mp4");
  const std::wstring y = MakeMedia(L"y.mp4");
  AddLoose(x);
  store->AddFolder(temp.Join(L"one"));
  AddLoose(y);
  store->AddFolder(temp.Join(L"two"));
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[one]", L"[two]", L"x.mp4", L"y.mp4"}));
  const TreeNodeId one = store->Folders().front()->GetNodeId();
  EXPECT_EQ(RowNames(one), (std::vector<std::wstring>{L"a.mp4"}));
  MakeMedia(L"one\\c.mp4");
  store->AddVideoByPath(temp.Join(L"one\\c.mp4"), AddOriginFolderScan, true, temp.Join(L"one"),
                        false, true, 0, L"", 0);
  EXPECT_EQ(RowNames(one), (std::vector<std::wstring>{L"a.mp4", L"c.mp4"}));  // last child
}

TEST_F(VideoStoreTest, VideoOfAMissingFolderIsTakenBackWhenTheViewHasNoRowForIt) {
  const std::wstring v = MakeMedia(L"v.mp4");
  store->AddVideoByPath(v, AddOriginPlayList, true, L"C:\\gone", false, false, 0, L"", 0);
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_TRUE(store->LooseVideos().empty());
  WithoutView();  // with no view the entry stays, as a loose video with its folder path
  store->AddVideoByPath(v, AddOriginPlayList, true, L"C:\\gone", false, false, 0, L"", 0);
  ASSERT_EQ(store->LooseVideos().size(), 1u);
  EXPECT_TRUE(store->LooseVideos().front()->GetHasFolder());
}

TEST_F(VideoStoreTest, DropInsideFilesAndPlaysOnceOnly) {
  const std::wstring v = MakeMedia(L"dropped.mp4");
  EXPECT_TRUE(AddLoose(v, AddOriginDropInside));
  ASSERT_EQ(engine.plays.size(), 1u);
  EXPECT_EQ(engine.plays[0].texts[0], v);
  EXPECT_FALSE(AddLoose(v, AddOriginDropInside));
  EXPECT_EQ(engine.plays.size(), 1u);
  EXPECT_TRUE(AddLoose(MakeMedia(L"outside.mp4"), AddOriginDropOutside));
  EXPECT_EQ(engine.plays.size(), 1u);  // the view plays outside drops itself
}

// A file deleted and added back is listed again, not filed out of sight.
TEST_F(VideoStoreTest, ADeletedPathAddedAgainGetsItsRowAgain) {
  const std::wstring v = MakeMedia(L"v.mp4");
  CAutoRefPtr<IVideo> first = AddLoose(v);
  view->DeleteRow(first->GetNodeId(), true);
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_EQ(store->GetDocumentText().find(L"v.mp4"), std::wstring::npos);
  CAutoRefPtr<IVideo> again = AddLoose(v);
  ASSERT_TRUE(again);
  EXPECT_NE(again->GetNodeId(), 0u);
  EXPECT_EQ(RowNames(), std::vector<std::wstring>{L"v.mp4"});
}

TEST_F(VideoStoreTest, DeletingTheLastVideoOfAFolderDeletesTheFolder) {
  testlib::MakeDir(temp.Join(L"f"));
  MakeMedia(L"f\\a.mp4");
  MakeMedia(L"f\\b.mp4");
  store->AddFolder(temp.Join(L"f"));
  CAutoRefPtr<CVideoFolder> folder = store->Folders().front();
  ASSERT_EQ(folder->Videos().size(), 2u);
  const TreeNodeId a = folder->Videos()[0]->GetNodeId();
  const TreeNodeId b = folder->Videos()[1]->GetNodeId();
  view->Nodes().SetSelectedNode(a);
  view->DeleteRow(a, true);
  EXPECT_EQ(view->Nodes().GetSelectedNode(), b);  // the next video row is selected
  EXPECT_EQ(folder->Videos().size(), 1u);
  view->DeleteRow(b, true);
  EXPECT_TRUE(store->Folders().empty());
  EXPECT_FALSE(store->IsFolderExist(temp.Join(L"f")));
  EXPECT_EQ(store->GetDocumentText().find(L"FolderId"), std::wstring::npos);
  EXPECT_TRUE(RowNames().empty());
}

TEST_F(VideoStoreTest, FolderToExpand) {
  for (const wchar_t* d : {L"small", L"big", L"tie"}) testlib::MakeDir(temp.Join(d));
  MakeMedia(L"small\\1.mp4");
  MakeMedia(L"big\\1.mp4");
  MakeMedia(L"big\\2.mp4");
  MakeMedia(L"tie\\1.mp4");
  MakeMedia(L"tie\\2.mp4");
  for (const wchar_t* d : {L"small", L"big", L"tie"}) store->AddFolder(temp.Join(d));
  const TreeNodeId big = store->Folders()[1]->GetNodeId();
  EXPECT_EQ(store->FindFolderToExpand(), big);  // most videos; the earlier wins a tie
  store->SetExpandFolder(temp.Join(L"SMALL"));
  EXPECT_EQ(store->FindFolderToExpand(), store->Folders()[0]->GetNodeId());
  store->SetExpandFolder(L"C:\\not-in-the-list");
  EXPECT_EQ(store->FindFolderToExpand(), 0u);  // no other folder is chosen
}

TEST_F(VideoStoreTest, SortsByCodeUnitsSizeAndType) {
  const std::wstring sizes[] = {MakeMedia(L"b.mp4", 3), MakeMedia(L"B.mkv", 1),
                                MakeMedia(L"a.avi", 2)};
  for (const auto& p : sizes) AddLoose(p);
  struct Case {
    int type;
    bool descending;
    std::vector<std::wstring> names;
  } cases[] = {
      {SortBySize, false, {L"B.mkv", L"a.avi", L"b.mp4"}},
      {SortBySize, true, {L"b.mp4", L"a.avi", L"B.mkv"}},
      {SortByName, false, {L"B.mkv", L"a.avi", L"b.mp4"}},
      {SortByName, true, {L"b.mp4", L"a.avi", L"B.mkv"}},
      {SortByType, false, {L"a.avi", L"B.mkv", L"b.mp4"}},
  };
  for (const auto& c : cases) {
    store->SortVideos(c.type, c.descending);
    view->ReorderRows();
    EXPECT_EQ(Names(store->LooseVideos()), c.names) << c.type << " " << c.descending;
    EXPECT_EQ(Names(store->AllVideos()), c.names) << c.type << " " << c.descending;
    EXPECT_EQ(RowNames(), c.names) << c.type << " " << c.descending;
  }
  store->SortVideos(SortNone, false);  // no sorting at all
  EXPECT_EQ(Names(store->LooseVideos()), cases[4].names);
}

// Entries of equal key keep the order they had, so a sort asked again does
// not shuffle them (over 16 entries the library's sort is no longer an
// insertion sort, and an unstable one moves equal keys).
TEST_F(VideoStoreTest, EqualKeysKeepTheirOrderThroughEverySort) {
  std::vector<std::wstring> ones;
  std::vector<std::wstring> twos;
  for (int i = 0; i < 40; ++i) {
    wchar_t name[16];
    swprintf(name, 16, L"n%02d.mp4", i);
    AddLoose(MakeMedia(name, i % 2 + 1));
    (i % 2 ? twos : ones).push_back(name);
  }
  const auto joined = [](std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  store->SortVideos(SortBySize, false);
  view->ReorderRows();
  EXPECT_EQ(Names(store->LooseVideos()), joined(ones, twos));
  EXPECT_EQ(RowNames(), joined(ones, twos));
  store->SortVideos(SortBySize, true);
  EXPECT_EQ(Names(store->LooseVideos()), joined(twos, ones)) << "descending keeps equals in their order too";
  store->SortVideos(SortByType, false);  // every key equal: nothing moves
  EXPECT_EQ(Names(store->LooseVideos()), joined(twos, ones));
}

TEST_F(VideoStoreTest, EachFolderIsSortedWithinItselfAndItsRowsFollow) {
  for (const wchar_t* d : {L"one", L"two"}) testlib::MakeDir(temp.Join(d));
  MakeMedia(L"one\\c.mp4", 3);
  MakeMedia(L"one\\a.mp4", 1);
  MakeMedia(L"one\\b.mp4", 5);
  MakeMedia(L"two\\z.mp4", 2);
  MakeMedia(L"two\\y.mp4", 4);
  store->AddFolder(temp.Join(L"one"));
  store->AddFolder(temp.Join(L"two"));
  AddLoose(MakeMedia(L"loose.mp4", 6));
  store->SortVideos(SortBySize, true);
  view->ReorderRows();
  const TreeNodeId one = store->Folders()[0]->GetNodeId();
  const TreeNodeId two = store->Folders()[1]->GetNodeId();
  EXPECT_EQ(Names(store->Folders()[0]->Videos()), (std::vector<std::wstring>{L"b.mp4", L"c.mp4", L"a.mp4"}));
  EXPECT_EQ(RowNames(one), (std::vector<std::wstring>{L"b.mp4", L"c.mp4", L"a.mp4"}));
  EXPECT_EQ(RowNames(two), (std::vector<std::wstring>{L"y.mp4", L"z.mp4"}));
  EXPECT_EQ(Names(store->LooseVideos()), (std::vector<std::wstring>{L"loose.mp4"}));
  EXPECT_EQ(Names(store->AllVideos()),
            (std::vector<std::wstring>{L"loose.mp4", L"b.mp4", L"y.mp4", L"c.mp4", L"z.mp4", L"a.mp4"}));
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[one]", L"[two]", L"loose.mp4"}));
}

TEST_F(VideoStoreTest, TypeSortUsesTheWholeNameWithoutADotAndFoldersKeepTheirOrder) {
  for (const wchar_t* d : {L"zeta.mp4", L"alpha"}) testlib::MakeDir(temp.Join(d));
  MakeMedia(L"zeta.mp4\\x.mp4");
  MakeMedia(L"alpha\\y.mp4");
  store->AddFolder(temp.Join(L"zeta.mp4"));
  store->AddFolder(temp.Join(L"alpha"));
  CAutoRefPtr<CVideo> bare(new CVideo());
  bare->SetName(L"mkz");  // no dot: sorts on "mkz", between "mkv" and "mp4"
  bare->SetPath(L"orvahd://1/a/b/mkz");
  store->AddVideo(bare);
  CAutoRefPtr<IVideo> mkv = AddLoose(MakeMedia(L"v.mkv"));
  CAutoRefPtr<IVideo> mp4 = AddLoose(MakeMedia(L"w.mp4"));
  store->SortVideos(SortByType, false);
  EXPECT_EQ(Names(store->LooseVideos()), (std::vector<std::wstring>{L"v.mkv", L"mkz", L"w.mp4"}));
  EXPECT_EQ(store->Folders()[0]->GetName(), L"zeta.mp4");
  store->SortVideos(SortByName, false);
  EXPECT_EQ(store->Folders()[0]->GetName(), L"alpha");  // folders sort by name only
  view->ReorderRows();
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[alpha]", L"[zeta.mp4]", L"mkz", L"v.mkv",
                                                   L"w.mp4"}));
}

TEST_F(VideoStoreTest, ResetLeavesNothingOfTheLibraryButKeepsTheServices) {
  store->LoadPlayList();
  testlib::MakeDir(temp.Join(L"f"));
  MakeMedia(L"f\\1.mp4");
  store->AddFolder(temp.Join(L"f"));
  CAutoRefPtr<IVideo> x = AddLoose(MakeMedia(L"x.mp4"));
  store->SelectAndPlay(x.get());
  ASSERT_TRUE(store->GetCurrentVideo());
  ASSERT_TRUE(store->HasUnsavedChanges());

  store->ResetForTesting();
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_TRUE(store->LooseVideos().empty());
  EXPECT_TRUE(store->Folders().empty());
  EXPECT_TRUE(store->RandomQueue().empty());
  EXPECT_FALSE(store->GetCurrentVideo());
  EXPECT_FALSE(store->IsPathShown(x->GetPath()));
  EXPECT_FALSE(store->IsVideoExist(x->GetPath(), false, L""));
  EXPECT_FALSE(store->IsFolderExist(temp.Join(L"f")));
  EXPECT_EQ(store->GetDocumentText(), L"");
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetListView(), nullptr);
  EXPECT_FALSE(store->SavePlayList()) << "not loaded again yet";

  // The same files are filed again from scratch, through the same services.
  HeadlessLocalListView again(*store);
  store->LoadPlayList();
  EXPECT_TRUE(AddLoose(x->GetPath()));
  EXPECT_TRUE(store->IsPathShown(x->GetPath()));
  EXPECT_TRUE(AddLoose(L"orvahd://9/R/C/link.mp4", AddOriginLink)) << "the link parser stays";
}

}  // namespace
