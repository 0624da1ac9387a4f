// The row placement on a bare node model: after a sort the rows take the
// order of the store's lists, also when some entries' rows are gone or sit
// under another folder.

#include "locallist/row_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/check_ui_thread.h"

namespace {

using Names = std::vector<std::wstring>;

class RowPlacementTest : public ::testing::Test {
 protected:
  RowPlacementTest() { base::ResetUiThreadForTesting(); }

  CAutoRefPtr<CVideoFolder> Folder(const wchar_t* name, const Names& videos) {
    CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
    folder->SetName(name);
    folder->SetPath(std::wstring(L"C:\\media\\") + name);
    placement.PlaceFolderRow(folder.get());
    for (const auto& video_name : videos) {
      CAutoRefPtr<CVideo> video = Video(video_name);
      video->SetHasFolder(true);
      video->SetFolderPath(folder->GetPath());
      folder->AddVideo(video);
      placement.PlaceFolderVideoRow(folder->GetNodeId(), video.get());
    }
    folders.push_back(folder);
    return folder;
  }
  CAutoRefPtr<CVideo> Video(const std::wstring& name) {
    CAutoRefPtr<CVideo> video(new CVideo());
    video->SetName(name);
    return video;
  }
  void Loose(const Names& names) {
    for (const auto& name : names) {
      CAutoRefPtr<CVideo> video = Video(name);
      placement.PlaceLooseVideoRow(video.get());
      loose.emplace_back(video.get());
    }
  }
  // The rows' names under a parent, read both ways along the links.
  Names Rows(TreeNodeId parent = 0) const {
    Names forward, backward;
    for (TreeNodeId n = parent ? tree.GetFirstChildNode(parent) : tree.GetFirstTopNode(); n;
         n = tree.GetNextSiblingNode(n)) {
      forward.push_back(NameOf(n));
    }
    for (TreeNodeId n = parent ? tree.GetLastChildNode(parent) : tree.GetLastTopNode(); n;
         n = tree.GetPrevSiblingNode(n)) {
      backward.insert(backward.begin(), NameOf(n));
    }
    EXPECT_EQ(forward, backward);
    return forward;
  }
  std::wstring NameOf(TreeNodeId id) const {
    if (tree.GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
      return L"[" + static_cast<CVideoFolder*>(tree.GetNodeData(id))->GetName() + L"]";
    }
    return static_cast<CVideo*>(tree.GetNodeData(id))->GetName();
  }
  static void Reverse(VideoList& list) { std::reverse(list.begin(), list.end()); }

  DuiLib::CTreeListNodes tree;
  locallist::RowPlacement placement{tree};
  FolderList folders;
  VideoList loose;
};

TEST_F(RowPlacementTest, RowsTakeTheOrderOfTheLists) {
  CAutoRefPtr<CVideoFolder> one = Folder(L"one", {L"1a", L"1b", L"1c"});
  CAutoRefPtr<CVideoFolder> two = Folder(L"two", {L"2a", L"2b"});
  Loose({L"x", L"y", L"z"});
  ASSERT_EQ(Rows(), (Names{L"[one]", L"[two]", L"x", L"y", L"z"}));
  std::reverse(folders.begin(), folders.end());
  Reverse(one->Videos());
  Reverse(loose);
  placement.Reorder(folders, loose);
  EXPECT_EQ(Rows(), (Names{L"[two]", L"[one]", L"z", L"y", L"x"}));
  EXPECT_EQ(Rows(one->GetNodeId()), (Names{L"1c", L"1b", L"1a"}));
  EXPECT_EQ(Rows(two->GetNodeId()), (Names{L"2a", L"2b"}));
  // A folder filed now goes after the last folder in the new order.
  Folder(L"three", {});
  EXPECT_EQ(Rows(), (Names{L"[two]", L"[one]", L"[three]", L"z", L"y", L"x"}));
}

TEST_F(RowPlacementTest, EntriesWithoutARowOfTheirParentAreLeftOut) {
  CAutoRefPtr<CVideoFolder> one = Folder(L"one", {L"1a", L"1b", L"1c", L"1d"});
  CAutoRefPtr<CVideoFolder> two = Folder(L"two", {L"2a"});
  Loose({L"x", L"y", L"z"});
  VideoList& videos = one->Videos();
  tree.RemoveNode(videos[1]->GetNodeId());              // 1b: its row is gone
  videos[2]->SetNodeId(two->Videos()[0]->GetNodeId());  // 1c: names the other folder's row
  Reverse(videos);                                      // 1d 1c 1b 1a
  videos.push_back(videos[0]);                          // 1d twice: its last place holds
  loose[0]->SetNodeId(0);                               // x: has no row of its own now
  Reverse(loose);
  placement.Reorder(folders, loose);
  // The row 1c no entry names now stays, behind the named ones.
  EXPECT_EQ(Rows(one->GetNodeId()), (Names{L"1a", L"1d", L"1c"}));
  EXPECT_EQ(Rows(two->GetNodeId()), (Names{L"2a"}));
  EXPECT_EQ(Rows(), (Names{L"[one]", L"[two]", L"z", L"y", L"x"}));
}

}  // namespace
