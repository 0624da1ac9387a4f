// Rows from the library: where they go, what they show, how they go away.

#include <gtest/gtest.h>

#include "base/strings.h"
#include "local_list_fixture.h"
#include "locallist/file_folder_item.h"
#include "locallist/file_item.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

using Names = std::vector<std::wstring>;

TEST_F(LocalListTest, FoldersComeFirstInFilingOrderThenLooseVideosInFilingOrder) {
  OpenPanel();
  // F: file the next folder, v: file the next loose video.
  const char* const interleavings[] = {"FFvvv", "vvvFF", "vFvFv", "FvvFv", "vvFvF"};
  int round = 0;
  for (const char* order : interleavings) {
    const std::wstring tag = L"r" + std::to_wstring(round++) + L"_";
    int folders = 0;
    int videos = 0;
    for (const char* c = order; *c; ++c) {
      if (*c == 'F') {
        const std::wstring name = tag + L"F" + std::to_wstring(++folders);
        store->AddFolder(MakeFolder(name, {L"in.mp4"}));
      } else {
        AddLoose(MakeMedia(tag + L"v" + std::to_wstring(++videos) + L".mp4"));
      }
    }
    EXPECT_EQ(RowNames(), (Names{tag + L"F1", tag + L"F2", tag + L"v1.mp4", tag + L"v2.mp4", tag + L"v3.mp4"}))
        << order;
    View()->ClearAll();
    EXPECT_TRUE(RowNames().empty()) << order;
  }
}

TEST_F(LocalListTest, VideoFiledIntoAFolderBecomesItsLastChildAndItsCountGrows) {
  const std::wstring dir = MakeFolder(L"Shows", {L"a.mp4", L"b.mp4"});
  OpenPanel();
  store->AddFolder(dir);
  const TreeNodeId folder = RowOf(L"Shows");
  ASSERT_NE(folder, 0u);
  auto* row = dynamic_cast<CFileFolderItem*>(RowControl(folder));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->countLabel, nullptr);
  EXPECT_EQ(row->countLabel->GetText(), L"(2)");

  const std::wstring late = MakeMedia(L"Shows\\c.mp4");
  ASSERT_TRUE(store->AddVideoByPath(late, AddOriginFolderScan, true, dir, false, true, 0, L"", 0));
  EXPECT_EQ(RowNames(folder), (Names{L"a.mp4", L"b.mp4", L"c.mp4"}));
  EXPECT_EQ(row->countLabel->GetText(), L"(3)");
}

TEST_F(LocalListTest, DeletingTheSelectedVideoSelectsTheVideoThatFollowedIt) {
  OpenPanel();
  for (const wchar_t* name : {L"one.mp4", L"two.mp4", L"three.mp4"}) AddLoose(MakeMedia(name));
  const TreeNodeId two = RowOf(L"two.mp4");
  const TreeNodeId three = RowOf(L"three.mp4");
  View()->SetSelectedNode(two);
  View()->DeleteSelected();
  EXPECT_EQ(RowNames(), (Names{L"one.mp4", L"three.mp4"}));
  EXPECT_EQ(View()->GetSelectedNode(), three);
  auto* row = dynamic_cast<CFileItem*>(RowControl(three));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextSelected);
  EXPECT_EQ(row->GetBkColor(), locallist::kRowSelectedBackground);
  EXPECT_EQ(store->AllVideos().size(), 2u);
}

TEST_F(LocalListTest, DeletingTheLastVideoOfAFolderTakesTheFolderWithIt) {
  OpenPanel();
  store->AddFolder(MakeFolder(L"Solo", {L"only.mp4"}));
  AddLoose(MakeMedia(L"loose.mp4"));
  const TreeNodeId folder = RowOf(L"Solo");
  View()->ExpandNode(folder, 1);
  View()->DeleteRow(RowOf(L"only.mp4"), true);
  EXPECT_FALSE(View()->HasNode(folder));
  EXPECT_TRUE(store->Folders().empty());
  EXPECT_EQ(RowNames(), (Names{L"loose.mp4"}));
}

// The playing row's id goes with its row, whichever delete takes it.
TEST_F(LocalListTest, DeletingThePlayingEntryForgetsItsRowAsThePlayingOne) {
  OpenPanel();
  store->AddFolder(MakeFolder(L"Shows", {L"s1.mp4", L"s2.mp4"}));
  AddLoose(MakeMedia(L"loose.mp4"));
  AddLoose(MakeMedia(L"other.mp4"));
  const struct {
    const char* what;
    const wchar_t* playing;
    const wchar_t* deleted;
    bool still_playing_row;
  } cases[] = {
      {"another row goes", L"loose.mp4", L"other.mp4", true},
      {"the playing loose video goes", L"loose.mp4", L"loose.mp4", false},
      {"the folder of the playing video goes", L"s2.mp4", L"Shows", false},
  };
  for (const auto& c : cases) {
    // As the play order marks it when the engine reports the start.
    const TreeNodeId playing = RowOf(c.playing);
    View()->SetPlayingNode(playing);
    View()->DeleteRow(RowOf(c.deleted), true);
    EXPECT_EQ(View()->GetPlayingNode(), c.still_playing_row ? playing : 0) << c.what;
  }
}

// A video filed as a folder's whose folder has no row gets no row either, and
// leaves the library again instead of living there unseen.
TEST_F(LocalListTest, AVideoWhoseFolderHasNoRowLeavesTheLibraryAgain) {
  OpenPanel();
  AddLoose(MakeMedia(L"kept.mp4"));
  const std::wstring orphan = MakeMedia(L"orphan.mp4");
  store->AddVideoByPath(orphan, AddOriginFolderScan, true, temp_dir + L"\\no such folder", false, true, 0, L"", 0);
  Layout();
  EXPECT_EQ(RowNames(), (Names{L"kept.mp4"}));
  ASSERT_EQ(store->AllVideos().size(), 1u);
  EXPECT_EQ(store->AllVideos().front()->GetName(), L"kept.mp4");
  EXPECT_EQ(store->LooseVideos().size(), 1u);
  EXPECT_EQ(panel->CountLabel()->GetText(), L"(1)");
}

// The folder left open is part of the list settings: opening one writes them.
TEST_F(LocalListTest, ExpandingAFolderSavesTheFolderToOpenAtTheNextStart) {
  OpenPanel();
  const std::wstring dir = MakeFolder(L"Opened", {L"o1.mp4"});
  store->AddFolder(dir);
  const std::wstring expand_attribute = L"ExpandFolder=\"" + dir + L"\"";
  ASSERT_EQ(store->GetDocumentText().find(expand_attribute), std::wstring::npos);
  View()->ExpandNode(RowOf(L"Opened"), 1);
  EXPECT_NE(store->GetDocumentText().find(expand_attribute), std::wstring::npos) << base::WideToUtf8(store->GetDocumentText());
}

TEST_F(LocalListTest, DeletingAFolderRowRemovesItsVideosFromTheLibrary) {
  OpenPanel();
  store->AddFolder(MakeFolder(L"Two", {L"x.mp4", L"y.mp4"}));
  AddLoose(MakeMedia(L"keep.mp4"));
  View()->ExpandNode(RowOf(L"Two"), 1);
  Layout();
  View()->DeleteRow(RowOf(L"Two"), true);
  Layout();
  EXPECT_EQ(RowNames(), (Names{L"keep.mp4"}));
  EXPECT_EQ(View()->GetRowCount(), 1u);
  ASSERT_EQ(store->AllVideos().size(), 1u);
  EXPECT_EQ(store->AllVideos().front()->GetName(), L"keep.mp4");
  EXPECT_TRUE(store->Folders().empty());
}

TEST_F(LocalListTest, PlayVideoByPathMatchesTheExactPathOnly) {
  OpenPanel();
  const std::wstring path = MakeMedia(L"Movie.mp4");
  AddLoose(path);
  std::wstring other_case = path;
  for (auto& ch : other_case) ch = static_cast<wchar_t>(::towupper(ch));
  ASSERT_NE(other_case, path);
  EXPECT_FALSE(View()->PlayVideoByPath(other_case));
  EXPECT_TRUE(engine.played.empty());
  EXPECT_TRUE(View()->PlayVideoByPath(path));
  EXPECT_EQ(engine.played, (Names{path}));
}

TEST_F(LocalListTest, SortedRowsFollowTheSortedListsLooseVideosIncluded) {
  OpenPanel();
  store->AddFolder(MakeFolder(L"B", {L"2.mp4", L"1.mp4"}));
  store->AddFolder(MakeFolder(L"A", {L"z.mp4"}));
  for (const wchar_t* name : {L"c.mp4", L"a.mp4", L"d.mp4", L"b.mp4"}) AddLoose(MakeMedia(name));
  store->SortVideos(SortByName, false);
  View()->ReorderRows();
  EXPECT_EQ(RowNames(), (Names{L"A", L"B", L"a.mp4", L"b.mp4", L"c.mp4", L"d.mp4"}));
  EXPECT_EQ(RowNames(RowOf(L"B")), (Names{L"1.mp4", L"2.mp4"}));
}

TEST_F(LocalListTest, CountAndButtonsFollowWhetherTheLibraryHasContent) {
  OpenPanel();
  ASSERT_NE(panel->CountLabel(), nullptr);
  EXPECT_FALSE(panel->DeleteButton()->IsEnabled());
  EXPECT_FALSE(panel->ListMenuButton()->IsEnabled());
  EXPECT_FALSE(panel->CountLabel()->IsOwnVisible());
  EXPECT_TRUE(panel->EmptyView()->IsOwnVisible());
  EXPECT_FALSE(View()->IsOwnVisible());

  AddLoose(MakeMedia(L"first.mp4"));
  Layout();  // the count shows at the panel's next layout
  EXPECT_EQ(panel->CountLabel()->GetText(), L"(1)");
  EXPECT_TRUE(panel->CountLabel()->IsOwnVisible());
  EXPECT_TRUE(panel->DeleteButton()->IsEnabled());
  EXPECT_TRUE(panel->ListMenuButton()->IsEnabled());
  EXPECT_FALSE(panel->EmptyView()->IsOwnVisible());
  EXPECT_TRUE(View()->IsOwnVisible());

  View()->DeleteRow(RowOf(L"first.mp4"), true);
  Layout();
  EXPECT_FALSE(panel->DeleteButton()->IsEnabled());
  EXPECT_FALSE(panel->ListMenuButton()->IsEnabled());
  EXPECT_FALSE(panel->CountLabel()->IsOwnVisible());

  AddLoose(MakeMedia(L"second.mp4"));
  View()->ClearAll();
  EXPECT_TRUE(panel->EmptyView()->IsOwnVisible());
  EXPECT_FALSE(View()->IsOwnVisible());
}

TEST_F(LocalListTest, PlayModeButtonShowsTheModesStripAndName) {
  OpenPanel();
  DuiLib::CButtonUI* button = panel->PlayModeButton();
  ASSERT_NE(button, nullptr);
  View()->SetPlayMode(PlayRandom);
  EXPECT_EQ(button->GetNormalImage(), L"file='LocalListRes/random.png' source='0,0,14,16'");
  EXPECT_EQ(button->GetHotImage(), L"file='LocalListRes/random.png' source='14,0,28,16'");
  EXPECT_EQ(button->GetPushedImage(), L"file='LocalListRes/random.png' source='28,0,42,16'");
  EXPECT_EQ(button->GetToolTip(), L"随机播放");
  View()->SetPlayMode(12345);
  EXPECT_EQ(button->GetToolTip(), L"随机播放");
  EXPECT_EQ(View()->GetPlayMode(), 12345);
}

TEST_F(LocalListTest, LibraryLoadedAtInitFillsTheRowsAndOpensTheRememberedFolder) {
  const std::wstring dir = MakeFolder(L"Kept", {L"k1.mp4", L"k2.mp4"});
  const std::wstring loose = MakeMedia(L"kept.mp4");
  WritePlayList(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><Root>"
                L"<LocalGlobalParam CurrentPlayType=\"217103\" ExpandFolder=\"" + dir + L"\"/>"
                L"<FolderId FolderPath=\"" + dir + L"\" LastPlayVideo=\"\">"
                L"<VideoId VideoPath=\"" + dir + L"\\k1.mp4\" Played=\"1\" PlayPostion=\"0\" HasFolder=\"1\" "
                L"FolderPath=\"" + dir + L"\" Duration=\"0\"/>"
                L"<VideoId VideoPath=\"" + dir + L"\\k2.mp4\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"1\" "
                L"FolderPath=\"" + dir + L"\" Duration=\"0\"/></FolderId>"
                L"<VideoId VideoPath=\"" + loose + L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
                L"FolderPath=\"\" Duration=\"0\"/></Root>");
  OpenPanel();
  EXPECT_EQ(RowNames(), (Names{L"Kept", L"kept.mp4"}));
  const TreeNodeId folder = RowOf(L"Kept");
  EXPECT_EQ(RowNames(folder), (Names{L"k1.mp4", L"k2.mp4"}));
  EXPECT_TRUE(View()->IsNodeExpanded(folder));
  EXPECT_TRUE(View()->IsOwnVisible());
  EXPECT_EQ(panel->CountLabel()->GetText(), L"(3)");
}

}  // namespace
}  // namespace locallist_test
