// Undo of the last removal: each kind of delete and the clear of a mixed
// list, undone, leaves the lists, the rows and the saved file as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play_list_fixture.h"

namespace testlib {
namespace {

// What a person and the file can tell of the library.
struct Picture {
  std::string file;
  std::vector<std::wstring> rows;  // in order, a folder's rows indented, open folders marked
  std::vector<std::wstring> all_videos;
  std::vector<std::wstring> loose_videos;
  std::vector<std::wstring> folders;  // each with its videos
  std::vector<std::wstring> marks;    // played, position, file there
  std::vector<std::wstring> random_queue;  // as a set
};

void ExpectSame(const Picture& after, const Picture& before) {
  EXPECT_EQ(after.file, before.file);
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.all_videos, before.all_videos);
  EXPECT_EQ(after.loose_videos, before.loose_videos);
  EXPECT_EQ(after.folders, before.folders);
  EXPECT_EQ(after.marks, before.marks);
  EXPECT_EQ(after.random_queue, before.random_queue);
}

std::wstring Marks(IVideo* v) {
  return v->GetPath() + L"|" + std::to_wstring(AsVideo(v)->Played) + L"|" + std::to_wstring(v->GetPlayPosition()) + L"|" +
         std::to_wstring(v->IsAvailable());
}

class UndoRemovalTest : public PlayListTest {
 protected:
  void SetUp() override {
    alpha = temp.Join(L"Alpha");
    beta = temp.Join(L"Beta");
    MakeDir(alpha);
    MakeDir(beta);
    auto video = [&](const std::wstring& path, const std::wstring& folder, const std::wstring& more) {
      return L"<VideoId VideoPath=\"" + path + L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"" +
             (folder.empty() ? L"0" : L"1") + L"\" FolderPath=\"" + (folder.empty() ? temp.path() : folder) +
             L"\" Duration=\"60\" " + more + L"/>";
    };
    const std::wstring gone = temp.Join(L"gone.mp4");  // never on disk: marked missing
    // Comments, an element and attributes no operation knows: all must come back.
    WritePlayList(L"<Root><!-- kept by hand -->"
                  L"<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"" +
                  alpha + L"\"/>"
                  L"<FolderId FolderPath=\"" + alpha + L"\" Colour=\"blue\"><!-- alpha's -->" +
                  video(MakeMedia(L"Alpha\\a1.mp4"), alpha, L"") +
                  video(MakeMedia(L"Alpha\\a2.mp4"), alpha, L"Rating=\"5\"") +
                  video(MakeMedia(L"Alpha\\a3.mp4"), alpha, L"") + L"</FolderId>"
                  L"<FolderId FolderPath=\"" + beta + L"\">" + video(MakeMedia(L"Beta\\b1.mp4"), beta, L"") +
                  L"</FolderId>" +
                  video(MakeMedia(L"l1.mp4"), L"", L"Played=\"1\" PlayPostion=\"42\" VideoTime=\"01:00\"") +
                  L"<Unknown Thing=\"1\"/>" + video(MakeMedia(L"l2.mp4"), L"", L"") + video(gone, L"", L"") +
                  video(MakeMedia(L"l3.mp4"), L"", L"Extra=\"x\"") + L"</Root>");
    store->LoadPlayList();
    ASSERT_EQ(store->AllVideos().size(), 8u);
    ASSERT_TRUE(view->Tree().IsNodeExpanded(Row(L"Alpha")));
    ASSERT_FALSE(store->FindVideo(gone, false)->IsAvailable());
  }

  TreeNodeId Row(const std::wstring& name) {
    DuiLib::CTreeListNodes& tree = view->Tree();
    for (TreeNodeId top = tree.GetFirstTopNode(); top; top = tree.GetNextSiblingNode(top)) {
      if (NameOf(top) == name) return top;
      for (TreeNodeId c = tree.GetFirstChildNode(top); c; c = tree.GetNextSiblingNode(c)) {
        if (NameOf(c) == name) return c;
      }
    }
    return 0;
  }
  std::wstring NameOf(TreeNodeId id) {
    DuiLib::CTreeListNodes& tree = view->Tree();
    if (tree.GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
      return static_cast<CVideoFolder*>(tree.GetNodeData(id))->GetName();
    }
    return static_cast<CVideo*>(tree.GetNodeData(id))->GetName();
  }

  Picture Take() {
    Picture p;
    p.file = SavedFile();
    DuiLib::CTreeListNodes& tree = view->Tree();
    for (TreeNodeId top = tree.GetFirstTopNode(); top; top = tree.GetNextSiblingNode(top)) {
      p.rows.push_back(NameOf(top) + (tree.IsNodeExpanded(top) ? L" [open]" : L""));
      for (TreeNodeId c = tree.GetFirstChildNode(top); c; c = tree.GetNextSiblingNode(c)) {
        p.rows.push_back(L"  " + NameOf(c));
      }
    }
    for (const auto& v : store->AllVideos()) {
      p.all_videos.push_back(v->GetName());
      p.marks.push_back(Marks(v.get()));
    }
    for (const auto& v : store->LooseVideos()) p.loose_videos.push_back(v->GetName());
    for (const auto& f : store->Folders()) {
      std::wstring text = f->GetName() + L":";
      for (const auto& v : f->Videos()) text += L" " + v->GetName();
      p.folders.push_back(text);
    }
    for (const auto& v : store->RandomQueue()) p.random_queue.push_back(v->GetName());
    std::sort(p.random_queue.begin(), p.random_queue.end());
    return p;
  }

  std::wstring alpha;
  std::wstring beta;
};

TEST_F(UndoRemovalTest, EachRemovalUndoneLeavesTheLibraryAndItsFileAsTheyWere) {
  struct Case {
    const char* what;
    std::vector<std::wstring> rows;  // deleted together, as one removal
  } const cases[] = {
      {"a loose entry", {L"l2.mp4"}},
      {"a video in a folder", {L"a2.mp4"}},
      {"a whole folder", {L"Alpha"}},
      {"a folder's last video, which takes its folder along", {L"b1.mp4"}},
      {"several rows of every kind at once", {L"l1.mp4", L"a1.mp4", L"Beta", L"gone.mp4"}},
      {"every row (a clear)", {L"Alpha", L"Beta", L"l1.mp4", L"l2.mp4", L"gone.mp4", L"l3.mp4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture before = Take();
    std::vector<TreeNodeId> ids;
    for (const auto& name : c.rows) ids.push_back(Row(name));
    view->DeleteRows(ids);
    const Picture removed = Take();
    ASSERT_NE(removed.rows, before.rows);
    ASSERT_NE(removed.file, before.file);
    ASSERT_TRUE(store->CanUndoRemoval());

    ASSERT_TRUE(store->UndoRemoval());
    ExpectSame(Take(), before);
    // The entries are filed again: the same file is not taken twice.
    EXPECT_FALSE(store->AddVideoByPath(MakeMedia(L"l2.mp4"), AddOriginAddDialog, false, L"", false, true, 0, L"", 0));
    // Undone once only.
    EXPECT_FALSE(store->UndoRemoval());
    ExpectSame(Take(), before);
  }
}

TEST_F(UndoRemovalTest, AfterAnUndoTheFileIsEditedAsItWouldHaveBeenBeforeTheRemoval) {
  // Later edits find their elements by the document's index: the undo must
  // give it back naming the elements put back, each folder with every video
  // it holds again.
  struct Case {
    const char* what;
    std::vector<std::wstring> removal;  // one removal, undone
    std::vector<std::wstring> then;     // deleted after the undo
  } const cases[] = {
      {"a clear", {L"Alpha", L"Beta", L"l1.mp4", L"l2.mp4", L"gone.mp4", L"l3.mp4"}, {L"a2.mp4"}},
      {"a folder, then its last video", {L"Alpha"}, {L"a3.mp4"}},
      {"a folder's video and then the folder", {L"a2.mp4", L"Alpha"}, {L"a2.mp4"}},
      {"a folder's video and then the folder, then another", {L"a1.mp4", L"Alpha"}, {L"a3.mp4", L"a1.mp4"}},
      {"loose entries", {L"l1.mp4", L"l3.mp4"}, {L"l3.mp4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture before = Take();
    auto delete_rows = [&](const std::vector<std::wstring>& names) {
      std::vector<TreeNodeId> ids;
      for (const auto& name : names) ids.push_back(Row(name));
      view->DeleteRows(ids);
    };
    delete_rows(c.then);
    const Picture expected = Take();
    ASSERT_NE(expected.file, before.file);
    ASSERT_TRUE(store->UndoRemoval());

    delete_rows(c.removal);
    ASSERT_TRUE(store->UndoRemoval());
    delete_rows(c.then);
    ExpectSame(Take(), expected);
    ASSERT_TRUE(store->UndoRemoval());
    ExpectSame(Take(), before);
  }
}

TEST_F(UndoRemovalTest, TheDeletedPlayingEntryComesBackWithoutPlaying) {
  CAutoRefPtr<IVideo> l2 = store->FindVideo(temp.Join(L"l2.mp4"), false);
  store->PlayVideo(l2.get());
  ReportState(l2.get(), PlayStatePlaying, 30);
  ASSERT_EQ(view->GetPlayingNode(), l2->GetNodeId());
  view->Tree().SetSelectedNode(l2->GetNodeId());
  const std::size_t plays = engine.plays.size();
  const Picture before = Take();

  view->DeleteRows({l2->GetNodeId()});
  EXPECT_EQ(view->GetPlayingNode(), 0u);
  ASSERT_TRUE(store->UndoRemoval());

  // It was played, so random play had passed it; back, it is one to come again.
  Picture after = Take();
  EXPECT_EQ(after.random_queue.size(), before.random_queue.size() + 1);
  after.random_queue = before.random_queue;
  ExpectSame(after, before);
  EXPECT_EQ(engine.plays.size(), plays);
  EXPECT_FALSE(store->GetCurrentVideo());
  EXPECT_EQ(view->GetPlayingNode(), 0u);
  EXPECT_EQ(view->Tree().GetSelectedNode(), l2->GetNodeId());
}

TEST_F(UndoRemovalTest, OnlyTheLastRemovalIsUndoneAndFilingForgetsIt) {
  view->DeleteRows({Row(L"l1.mp4")});
  const Picture after_first = Take();
  view->DeleteRows({Row(L"Beta")});
  ASSERT_TRUE(store->UndoRemoval());
  ExpectSame(Take(), after_first);  // Beta is back, l1 is not
  EXPECT_FALSE(store->UndoRemoval());

  // Something filed after a removal: the removal is no longer the last change.
  view->DeleteRows({Row(L"l3.mp4")});
  ASSERT_TRUE(store->AddVideoByPath(MakeMedia(L"new.mp4"), AddOriginAddDialog, false, L"", false, true, 0, L"", 0));
  EXPECT_FALSE(store->CanUndoRemoval());
  EXPECT_FALSE(store->UndoRemoval());
  EXPECT_EQ(Row(L"l3.mp4"), 0u);
}

TEST_F(UndoRemovalTest, ADocumentReplacedSinceTheRemovalGetsTheEntriesBackAsWell) {
  view->DeleteRows({Row(L"l2.mp4"), Row(L"a2.mp4"), Row(L"Beta")});
  // Something put another document in place: the kept elements went with the old one.
  ASSERT_TRUE(store->SetDocumentText(store->GetDocumentText()));
  ASSERT_TRUE(store->UndoRemoval());
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "l2.mp4\""), 1u) << saved;
  EXPECT_EQ(Count(saved, "a2.mp4\""), 1u) << saved;
  EXPECT_EQ(Count(saved, "b1.mp4\""), 1u) << saved;
  EXPECT_EQ(Count(saved, "<VideoId"), 8u) << saved;
}

TEST_F(UndoRemovalTest, ASortSinceTheRemovalKeepsItsOrderAfterTheUndo) {
  view->DeleteRows({Row(L"l2.mp4")});
  view->SetSortType(SortByName);
  view->SetSortDescending(false);
  store->SortVideos(SortByName, false);
  view->ReorderRows();
  ASSERT_TRUE(store->UndoRemoval());
  std::vector<std::wstring> loose;
  for (const auto& v : store->LooseVideos()) loose.push_back(v->GetName());
  EXPECT_EQ(loose, (std::vector<std::wstring>{L"gone.mp4", L"l1.mp4", L"l2.mp4", L"l3.mp4"}));
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[Alpha]", L"[Beta]", L"gone.mp4", L"l1.mp4", L"l2.mp4", L"l3.mp4"}));
}

}  // namespace
}  // namespace testlib

namespace testlib {
namespace {

// A folder written twice (another program wrote its path in another letter
// case): its videos leave both elements one by one, then the first element
// goes whole with what is left in it; each comes back where it stood.
TEST_F(PlayListTest, UndoingTheDeleteOfAFolderWrittenTwicePutsBothElementsBackAsTheyWere) {
  const std::wstring dir = temp.Join(L"f");
  MakeDir(dir);
  const std::wstring a = MakeMedia(L"f\\a.mp4");
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  auto element = [&](const std::wstring& folder_text) {
    return L"<FolderId FolderPath=\"" + folder_text + L"\"><!-- first --><VideoId VideoPath=\"" + a +
           L"\" HasFolder=\"1\" FolderPath=\"" + dir + L"\"/><!-- between --><VideoId VideoPath=\"" + b +
           L"\" HasFolder=\"1\" FolderPath=\"" + dir + L"\"/></FolderId>";
  };
  WritePlayList(L"<Root>" + element(dir) + element(temp.Join(L"F")) + L"</Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->Folders().size(), 1u);
  const std::string before = SavedFile();

  view->DeleteRows({store->Folders().front()->GetNodeId()});
  ASSERT_EQ(Count(SavedFile(), "<VideoId"), 0u);
  ASSERT_TRUE(store->UndoRemoval());

  EXPECT_EQ(SavedFile(), before);
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(store->Folders().front()->Videos().size(), 2u);
  EXPECT_EQ(RowNames(store->Folders().front()->GetNodeId()), (std::vector<std::wstring>{L"a.mp4", L"b.mp4"}));
}

}  // namespace
}  // namespace testlib
