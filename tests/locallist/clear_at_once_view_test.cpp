// The list view's clear of the whole library at once against deleting every
// row one by one with the same view: for a list in several states (a folder
// open, a row playing, while finding, after a sort, every row selected and
// deleted) both leave the same rows, library and document, and their undo
// gives back the same.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "local_list_fixture.h"
#include "base/strings.h"
#include "locallist/list_commands.h"

namespace locallist_test {
namespace {

struct ViewPicture {
  std::vector<std::wstring> rows;  // a folder's rows indented; open and selected marked
  std::wstring document;
  std::size_t videos = 0;
  std::size_t folders = 0;
  bool playing_row = false;
  std::wstring current;
  bool can_undo = false;
  bool list_shown = false;

  bool operator==(const ViewPicture&) const = default;
};

void ExpectSame(const ViewPicture& fast, const ViewPicture& slow) {
  EXPECT_EQ(fast.rows, slow.rows);
  EXPECT_EQ(fast.document, slow.document);
  EXPECT_EQ(fast.videos, slow.videos);
  EXPECT_EQ(fast.folders, slow.folders);
  EXPECT_EQ(fast.playing_row, slow.playing_row);
  EXPECT_EQ(fast.current, slow.current);
  EXPECT_EQ(fast.can_undo, slow.can_undo);
  EXPECT_EQ(fast.list_shown, slow.list_shown);
}

class ClearAtOnceViewTest : public LocalListTest {
 protected:
  void SetUp() override { Open(); }

  // A new start over the same file: each clear begins from the same list.
  void Open() {
    if (panel) {
      panel.reset();
      window.reset();
      store->ResetForTesting();
    }
    const std::wstring alpha = MakeFolder(L"Alpha", {L"a1.mp4", L"a2.mp4"});
    const std::wstring beta = MakeFolder(L"Beta", {L"b1.mp4"});
    auto video = [&](const std::wstring& path, const std::wstring& folder) {
      return L"<VideoId VideoPath=\"" + path + L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"" +
             (folder.empty() ? L"0" : L"1") + L"\" FolderPath=\"" + folder + L"\" Duration=\"60\"/>";
    };
    WritePlayList(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><!-- by hand -->"
                  L"<FolderId FolderPath=\"" + alpha + L"\" Colour=\"blue\">" + video(alpha + L"\\a1.mp4", alpha) +
                  video(alpha + L"\\a2.mp4", alpha) + L"</FolderId><FolderId FolderPath=\"" + beta + L"\">" +
                  video(beta + L"\\b1.mp4", beta) + L"</FolderId>" + video(MakeMedia(L"l1.mp4"), L"") +
                  L"<Unknown Thing=\"1\"/>" + video(MakeMedia(L"l2.mp4"), L"") + video(MakeMedia(L"l3.mp4"), L"") +
                  L"</Root>");
    OpenPanel();
    ASSERT_TRUE(Eventually([&] {
      store->FinishLoading();
      return store->VideoCount() == 6;
    }));
    Layout();
  }

  std::wstring RowText(TreeNodeId id) const {
    std::wstring text;
    if (View()->GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
      text = static_cast<CVideoFolder*>(View()->GetNodeData(id))->GetName();
    } else {
      text = static_cast<CVideo*>(View()->GetNodeData(id))->GetName();
    }
    if (View()->IsNodeExpanded(id)) text += L" [open]";
    if (View()->IsNodeSelected(id)) text += L" [selected]";
    return text;
  }

  ViewPicture Take() {
    Layout();
    ViewPicture p;
    for (TreeNodeId top = View()->GetFirstTopNode(); top; top = View()->GetNextSiblingNode(top)) {
      p.rows.push_back(RowText(top));
      for (TreeNodeId c = View()->GetFirstChildNode(top); c; c = View()->GetNextSiblingNode(c)) {
        p.rows.push_back(L"  " + RowText(c));
      }
    }
    p.document = store->GetDocumentText();
    p.videos = store->AllVideos().size();
    p.folders = store->Folders().size();
    p.playing_row = View()->GetPlayingNode() != 0;
    if (const auto current = store->GetCurrentVideo()) p.current = current->GetName();
    p.can_undo = store->CanUndoRemoval();
    p.list_shown = View()->IsVisible();
    return p;
  }

  // The rows deleted one by one through the view's own row deletion, as one
  // removal: what the clear did before it went at once.
  void DeleteRowByRow(const std::vector<TreeNodeId>& rows, bool as_clear) {
    if (as_clear) View()->ShowEmptyView();
    {
      const RemovalBatch removal(store);
      for (const TreeNodeId id : rows) {
        if (View()->HasNode(id)) View()->DeleteRow(id, false);
      }
    }
    View()->SetSelectedNode(0);
    View()->RefreshRows();
  }

  std::vector<TreeNodeId> TopRows() const {
    std::vector<TreeNodeId> rows;
    for (TreeNodeId top = View()->GetFirstTopNode(); top; top = View()->GetNextSiblingNode(top)) rows.push_back(top);
    return rows;
  }
};

TEST_F(ClearAtOnceViewTest, TheClearAtOnceLeavesWhatDeletingEveryRowLeavesAndUndoesTheSame) {
  struct Case {
    const char* what;
    std::function<void()> before;
    bool select_all_and_delete;  // else the list's clear
  } const cases[] = {
      {"a folder open, a setting changed since they were saved",
       [&] {
         View()->ExpandNode(RowOf(L"Alpha"), 1);
         // Closing the open folder on its way out writes the settings as they are now.
         View()->SetPlayMode(217103);
       },
       false},
      {"a row playing, another selected",
       [&] {
         CAutoRefPtr<IVideo> l2 = store->FindVideo(temp_dir + L"\\l2.mp4", false);
         store->PlayVideo(l2.get());
         View()->SetPlayingNode(l2->GetNodeId());
         View()->SetSelectedNode(RowOf(L"l3.mp4"));
       },
       false},
      {"while finding", [&] {
         View()->BeginFind();
         View()->SetFindText(L"a");
       },
       false},
      {"after a sort",
       [&] {
         View()->SetSortType(locallist::kCommandSortByName);
         View()->SetSortDescending(false);
         store->SortVideos(locallist::kCommandSortByName, false);
         View()->ReorderRows();
         store->SaveListSettings();
       },
       false},
      {"every row selected, then deleted", [&] {
         View()->ExpandNode(RowOf(L"Beta"), 1);
         Layout();
         View()->SelectAllRows();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    c.before();
    const ViewPicture start = Take();
    if (c.select_all_and_delete) {
      DeleteRowByRow(View()->GetSelectedNodes(), false);
    } else {
      DeleteRowByRow(TopRows(), true);
    }
    const ViewPicture slow = Take();
    EXPECT_TRUE(slow.rows.empty());
    EXPECT_EQ(slow.videos, 0u);
    ASSERT_TRUE(store->UndoRemoval());
    const ViewPicture slow_undone = Take();

    Open();
    c.before();
    ExpectSame(Take(), start);
    if (c.select_all_and_delete) {
      View()->DeleteSelected();
    } else {
      EXPECT_TRUE(View()->ClearAll());
    }
    ExpectSame(Take(), slow);
    ASSERT_TRUE(store->UndoRemoval());
    ExpectSame(Take(), slow_undone);
  }
}

// Entries filed without a row of their own (a loose path one of a folder's
// videos shows) went with no row and stayed in the file:
// the next start gave them rows, so a cleared list came back in part.
TEST_F(ClearAtOnceViewTest, AClearedListKeepsNoEntryThatHadNoRow) {
  panel.reset();
  window.reset();
  store->ResetForTesting();
  const std::wstring shows = MakeFolder(L"Shows", {L"ep1.mp4"});
  const std::wstring link = L"orvahd://1234/REC/CHK/Trailer.mp4";
  auto video = [&](const std::wstring& path, const std::wstring& folder) {
    return L"<VideoId VideoPath=\"" + path + L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"" +
           (folder.empty() ? L"0" : L"1") + L"\" FolderPath=\"" + folder + L"\" Duration=\"60\"/>";
  };
  WritePlayList(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><FolderId FolderPath=\"" + shows + L"\">" +
                video(shows + L"\\ep1.mp4", shows) + L"</FolderId>" + video(shows + L"\\ep1.mp4", L"") +
                video(link, L"") + video(link, L"") + L"</Root>");
  OpenPanel();
  ASSERT_TRUE(Eventually([&] {
    store->FinishLoading();
    return !store->IsLoadingPlayList();
  }));
  ASSERT_EQ(store->VideoCount(), 3u) << "the folder's video, the loose copy of its path, the link";
  Layout();
  ASSERT_EQ(TopRows().size(), 2u) << "the folder and one row for the link";
  const ViewPicture start = Take();

  View()->ClearAll();
  const ViewPicture cleared = Take();
  EXPECT_TRUE(cleared.rows.empty());
  EXPECT_EQ(cleared.videos, 0u);
  EXPECT_EQ(cleared.document.find(L"VideoId"), std::wstring::npos) << base::WideToUtf8(cleared.document);
  EXPECT_EQ(cleared.document.find(L"FolderId"), std::wstring::npos);

  ASSERT_TRUE(store->UndoRemoval());
  const ViewPicture undone = Take();
  EXPECT_EQ(undone.videos, start.videos);
  EXPECT_EQ(undone.rows, start.rows);
  EXPECT_EQ(undone.document, start.document);
}

}  // namespace
}  // namespace locallist_test
