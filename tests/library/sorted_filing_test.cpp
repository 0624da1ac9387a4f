#include <gtest/gtest.h>

#include "library/sorted_filing.h"
#include "library_fixture.h"

namespace {
using testlib::LibraryTest;
using Names = std::vector<std::wstring>;

Names NamesOf(const VideoList& list) {
  Names out;
  for (const auto& v : list) out.push_back(v->GetName());
  return out;
}

CAutoRefPtr<IVideo> Entry(const std::wstring& name, std::uint32_t size = 0) {
  CAutoRefPtr<CVideo> video(new CVideo());
  video->SetName(name);
  video->SetFileSize(size);
  return CAutoRefPtr<IVideo>(video.get());
}

// ------------------------------------------------------------ the place in a sorted list

TEST(SortedFiling, ANewEntryGoesWhereTheSortPutsItAndLastAmongEqualKeys) {
  const struct Case {
    const char* what;
    Names list;  // already in the order
    std::vector<std::uint32_t> sizes;
    int type;
    bool descending;
    std::wstring name;
    std::uint32_t size;
    std::size_t want;
  } cases[] = {
      {"name, between", {L"a.mp4", L"c.mp4"}, {}, SortByName, false, L"b.mp4", 0, 1},
      {"name, first", {L"b.mp4", L"c.mp4"}, {}, SortByName, false, L"a.mp4", 0, 0},
      {"name, last", {L"a.mp4", L"b.mp4"}, {}, SortByName, false, L"c.mp4", 0, 2},
      {"name by code units", {L"B.mp4", L"b.mp4"}, {}, SortByName, false, L"a.mp4", 0, 1},
      {"name, descending", {L"c.mp4", L"a.mp4"}, {}, SortByName, true, L"b.mp4", 0, 1},
      {"equal name goes last of its kind", {L"a.mp4", L"b.mp4", L"b.mp4", L"c.mp4"}, {}, SortByName, false,
       L"b.mp4", 0, 3},
      {"equal name, descending", {L"c.mp4", L"b.mp4", L"a.mp4"}, {}, SortByName, true, L"b.mp4", 0, 2},
      {"size", {L"x", L"y", L"z"}, {1, 5, 9}, SortBySize, false, L"n", 6, 2},
      {"size, descending", {L"x", L"y", L"z"}, {9, 5, 1}, SortBySize, true, L"n", 6, 1},
      {"type", {L"a.avi", L"b.mp4"}, {}, SortByType, false, L"z.mkv", 0, 1},
      {"type of a name without a dot", {L"a.mkv", L"b.mp4"}, {}, SortByType, false, L"mkz", 0, 1},
      {"empty list", {}, {}, SortByName, false, L"a.mp4", 0, 0},
      {"no order: the end", {L"b.mp4", L"c.mp4"}, {}, SortNone, false, L"a.mp4", 0, 2},
      {"unknown order: the end", {L"b.mp4", L"c.mp4"}, {}, 12345, false, L"a.mp4", 0, 2},
      {"a list out of order still gives a place in it", {L"z", L"a", L"m", L"b"}, {}, SortByName, false, L"c", 0, 4},
  };
  for (const Case& c : cases) {
    VideoList list;
    for (std::size_t i = 0; i < c.list.size(); ++i) list.push_back(Entry(c.list[i], i < c.sizes.size() ? c.sizes[i] : 0));
    const CAutoRefPtr<IVideo> video = Entry(c.name, c.size);
    const std::size_t at = SortedVideoPosition(list, video.get(), c.type, c.descending);
    EXPECT_LE(at, list.size()) << c.what;
    if (std::string_view(c.what).starts_with("a list out of order")) continue;
    EXPECT_EQ(at, c.want) << c.what;
  }
}

TEST(SortedFiling, FoldersTakeTheirPlaceByNameOnly) {
  std::vector<CAutoRefPtr<CVideoFolder>> folders;
  for (const wchar_t* name : {L"Alpha", L"Delta"}) {
    CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
    folder->SetName(name);
    folders.push_back(folder);
  }
  CAutoRefPtr<CVideoFolder> added(new CVideoFolder());
  added->SetName(L"Charlie");
  EXPECT_EQ(SortedFolderPosition(folders, added.get(), SortByName, false), 1u);
  EXPECT_EQ(SortedFolderPosition(folders, added.get(), SortBySize, false), 2u) << "folders keep filing order";
  EXPECT_EQ(SortedFolderPosition(folders, added.get(), SortByType, true), 2u);
  EXPECT_EQ(SortedFolderPosition(folders, nullptr, SortByName, false), 2u);
}

// ------------------------------------------------------------ entries filed after a sort

class SortedFilingTest : public LibraryTest {
 protected:
  void SetUp() override {
    store->LoadPlayList();
    testlib::MakeDir(temp.Join(L"m"));
    MakeMedia(L"m\\4.mp4");
    MakeMedia(L"m\\2.mp4");
    store->AddFolder(temp.Join(L"m"));
    AddLoose(MakeMedia(L"c.mp4"));
    AddLoose(MakeMedia(L"a.mp4"));
  }
  // As the sort command does it.
  void SortBy(int type, bool descending) {
    view->SetSortType(type);
    view->SetSortDescending(descending);
    store->SortVideos(type, descending);
    view->ReorderRows();
  }
  TreeNodeId FolderRow(const std::wstring& name) const {
    for (const auto& folder : store->Folders()) {
      if (folder->GetName() == name) return folder->GetNodeId();
    }
    return 0;
  }
};

TEST_F(SortedFilingTest, EveryKindOfAddTakesTheCurrentSortOnRowsAndInTheLists) {
  SortBy(SortByName, false);
  ASSERT_EQ(RowNames(), (Names{L"[m]", L"a.mp4", L"c.mp4"}));
  ASSERT_EQ(RowNames(FolderRow(L"m")), (Names{L"2.mp4", L"4.mp4"}));

  AddLoose(MakeMedia(L"b.mp4"));                        // add files
  AddLoose(MakeMedia(L"0.mp4"), AddOriginDropInside);   // a drop: first of the loose rows, after the folders
  store->AddVideoByPath(L"http://example.test/media/bb.mp4", AddOriginAddDialog, false, L"", false, true, 0, L"", 0);
  store->AddVideoByPath(L"orvahd://7/x/y/ab.mp4", AddOriginLink, false, L"", false, true, 0, L"", 0);  // handed over
  const Names loose{L"0.mp4", L"a.mp4", L"ab.mp4", L"b.mp4", L"bb.mp4", L"c.mp4"};
  EXPECT_EQ(NamesOf(store->LooseVideos()), loose);
  Names rows{L"[m]"};
  rows.insert(rows.end(), loose.begin(), loose.end());
  EXPECT_EQ(RowNames(), rows);

  // A folder sorts among the folders by name, and its videos within it.
  testlib::MakeDir(temp.Join(L"k"));
  MakeMedia(L"k\\z.mp4");
  MakeMedia(L"k\\y.mp4");
  MakeMedia(L"k\\x.mp4");
  store->AddFolder(temp.Join(L"k"));
  ASSERT_EQ(store->Folders().size(), 2u);
  EXPECT_EQ(store->Folders()[0]->GetName(), L"k");
  EXPECT_EQ(RowNames().front(), L"[k]");
  EXPECT_EQ(RowNames()[1], L"[m]");
  EXPECT_EQ(NamesOf(store->Folders()[0]->Videos()), (Names{L"x.mp4", L"y.mp4", L"z.mp4"}));
  EXPECT_EQ(RowNames(FolderRow(L"k")), (Names{L"x.mp4", L"y.mp4", L"z.mp4"}));

  // Sorting again changes nothing: the adds were already in their places.
  const Names before = RowNames();
  SortBy(SortByName, false);
  EXPECT_EQ(RowNames(), before);
}

TEST_F(SortedFilingTest, ADescendingOrderAndTheSizeOrderPlaceNewEntriesToo) {
  SortBy(SortByName, true);
  AddLoose(MakeMedia(L"b.mp4"));
  EXPECT_EQ(RowNames(), (Names{L"[m]", L"c.mp4", L"b.mp4", L"a.mp4"}));

  SortBy(SortBySize, true);
  AddLoose(MakeMedia(L"big.mp4", 64));
  AddLoose(MakeMedia(L"mid.mp4", 20));
  EXPECT_EQ(RowNames().at(1), L"big.mp4");
  EXPECT_EQ(RowNames().at(2), L"mid.mp4");
  // Folders keep their filing order under any sort but by name.
  testlib::MakeDir(temp.Join(L"a folder"));
  MakeMedia(L"a folder\\v.mp4");
  store->AddFolder(temp.Join(L"a folder"));
  EXPECT_EQ(RowNames().at(0), L"[m]");
  EXPECT_EQ(RowNames().at(1), L"[a folder]");
}

TEST_F(SortedFilingTest, WithoutASortAndWhileTheListLoadsNewEntriesGoLast) {
  AddLoose(MakeMedia(L"b.mp4"));
  EXPECT_EQ(RowNames(), (Names{L"[m]", L"c.mp4", L"a.mp4", L"b.mp4"}));
  // The play list's own entries are filed in its order; the load sorts once at the end.
  view->SetSortType(SortByName);
  AddLoose(MakeMedia(L"0.mp4"), AddOriginPlayList);
  EXPECT_EQ(NamesOf(store->LooseVideos()).back(), L"0.mp4");
}

}  // namespace
