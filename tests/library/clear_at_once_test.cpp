// The clear of the whole library at once against the same clear made row by
// row: for each shape of library, both leave the same store, rows, document
// and saved file, their undo gives back the same, and edits after either give
// the same. Shapes the one-pass clear cannot make exact must be left to the
// row-by-row clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "play_list_fixture.h"

namespace testlib {
namespace {

// Everything a person, the file and the play order can tell of the library.
struct Picture {
  std::string file;
  std::wstring document;
  std::vector<std::wstring> rows;  // a folder's rows indented; open, selected and playing marked
  std::vector<std::wstring> all_videos;
  std::vector<std::wstring> loose_videos;
  std::vector<std::wstring> folders;  // each with its videos and its random queue (as a set)
  std::vector<std::wstring> marks;
  std::vector<std::wstring> random_queue;
  std::wstring current;
  bool can_undo = false;

  bool operator==(const Picture&) const = default;
};

void ExpectSame(const Picture& fast, const Picture& slow) {
  EXPECT_EQ(fast.file, slow.file);
  EXPECT_EQ(fast.document, slow.document);
  EXPECT_EQ(fast.rows, slow.rows);
  EXPECT_EQ(fast.all_videos, slow.all_videos);
  EXPECT_EQ(fast.loose_videos, slow.loose_videos);
  EXPECT_EQ(fast.folders, slow.folders);
  EXPECT_EQ(fast.marks, slow.marks);
  EXPECT_EQ(fast.random_queue, slow.random_queue);
  EXPECT_EQ(fast.current, slow.current);
  EXPECT_EQ(fast.can_undo, slow.can_undo);
}

class ClearAtOnceTest : public PlayListTest {
 public:
  // The shapes' steps reach the fixture through a reference to it.
  using LibraryTest::MakeMedia;
  using LibraryTest::ReportState;
  using LibraryTest::store;
  using LibraryTest::temp;
  using LibraryTest::view;

  struct Shape {
    const char* what;
    std::function<std::wstring(ClearAtOnceTest&)> file;  // the play list's top element
    bool at_once;                                        // the one-pass clear takes it
    std::function<void(ClearAtOnceTest&)> before;        // after the load
    std::function<void(ClearAtOnceTest&)> between;       // between the clear and its undo
  };

  std::wstring Video(const std::wstring& name, const std::wstring& folder, const std::wstring& more = L"") {
    if (!folder.empty()) MakeDir(folder);
    const std::wstring path = MakeMedia(folder.empty() ? name : FolderName(folder) + L"\\" + name);
    return L"<VideoId VideoPath=\"" + path + L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"" +
           (folder.empty() ? L"0" : L"1") + L"\" FolderPath=\"" + (folder.empty() ? temp.path() : folder) +
           L"\" Duration=\"60\" " + more + L"/>";
  }
  std::wstring Folder(const std::wstring& name, const std::wstring& videos, const std::wstring& more = L"") {
    const std::wstring path = temp.Join(name);
    MakeDir(path);
    return L"<FolderId FolderPath=\"" + path + L"\" " + more + L">" + videos + L"</FolderId>";
  }
  std::wstring FolderPath(const std::wstring& name) { return temp.Join(name); }
  std::wstring FolderName(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }
  static std::wstring Settings(const std::wstring& expand = L"") {
    return L"<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"" + expand +
           L"\"/>";
  }

  std::wstring NameOf(TreeNodeId id) {
    DuiLib::CTreeListNodes& tree = view->Tree();
    if (tree.GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) return static_cast<CVideoFolder*>(tree.GetNodeData(id))->GetName();
    return static_cast<CVideo*>(tree.GetNodeData(id))->GetName();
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
  std::wstring RowText(TreeNodeId id) {
    DuiLib::CTreeListNodes& tree = view->Tree();
    std::wstring text = NameOf(id);
    if (tree.IsNodeExpanded(id)) text += L" [open]";
    if (tree.IsNodeSelected(id)) text += L" [selected]";
    if (view->GetPlayingNode() == id) text += L" [playing]";
    return text;
  }

  Picture Take() {
    Picture p;
    p.file = SavedFile();
    p.document = store->GetDocumentText();
    DuiLib::CTreeListNodes& tree = view->Tree();
    for (TreeNodeId top = tree.GetFirstTopNode(); top; top = tree.GetNextSiblingNode(top)) {
      p.rows.push_back(RowText(top));
      for (TreeNodeId c = tree.GetFirstChildNode(top); c; c = tree.GetNextSiblingNode(c)) {
        p.rows.push_back(L"  " + RowText(c));
      }
    }
    for (const auto& v : store->AllVideos()) {
      p.all_videos.push_back(v->GetName());
      p.marks.push_back(v->GetPath() + L"|" + std::to_wstring(AsVideo(v.get())->Played) + L"|" +
                        std::to_wstring(v->GetPlayPosition()) + L"|" + std::to_wstring(v->IsAvailable()));
    }
    for (const auto& v : store->LooseVideos()) p.loose_videos.push_back(v->GetName());
    for (const auto& f : store->Folders()) {
      std::wstring text = f->GetName() + L":";
      for (const auto& v : f->Videos()) text += L" " + v->GetName();
      std::vector<std::wstring> queued;
      for (const auto& v : f->RandomQueue()) queued.push_back(v->GetName());
      std::sort(queued.begin(), queued.end());
      text += L" | queued:";
      for (const auto& name : queued) text += L" " + name;
      p.folders.push_back(text);
    }
    for (const auto& v : store->RandomQueue()) p.random_queue.push_back(v->GetName());
    if (const auto current = store->GetCurrentVideo()) p.current = current->GetName();
    p.can_undo = store->CanUndoRemoval();
    return p;
  }

  // What one clear gives: right after it, after its undo and edits, and
  // (in a second start) after edits made on the cleared list.
  struct Outcome {
    bool at_once = false;
    Picture cleared, undone, edited_after_undo, edited_after_clear;
  };

  void Load(const Shape& shape) {
    WritePlayList(shape.file(*this));
    StartAgain();
    store->LoadPlayList();
    ASSERT_FALSE(store->AllVideos().empty());
    if (shape.before) shape.before(*this);
  }

  bool Clear(bool at_once) {
    if (at_once) return view->ClearAll();
    view->ClearRowByRow();
    return false;
  }

  Outcome Run(const Shape& shape, bool at_once) {
    Outcome out;
    Load(shape);
    out.at_once = Clear(at_once);
    out.cleared = Take();
    if (shape.between) shape.between(*this);
    EXPECT_TRUE(store->UndoRemoval());
    out.undone = Take();
    // Edits through the document's index: a delete, an add, new settings.
    view->DeleteRows({Row(L"l2.mp4"), Row(L"a2.mp4")});
    AddLoose(MakeMedia(L"added.mp4"));
    view->SetPlayMode(217106);
    store->SaveListSettings();
    out.edited_after_undo = Take();

    Load(shape);
    Clear(at_once);
    AddLoose(MakeMedia(L"added.mp4"));
    view->SetPlayMode(217106);
    store->SaveListSettings();
    EXPECT_FALSE(store->UndoRemoval());
    out.edited_after_clear = Take();
    return out;
  }
};

TEST_F(ClearAtOnceTest, GivesWhatTheRowByRowClearGivesAndItsUndoAsWell) {
  using T = ClearAtOnceTest;
  const Shape shapes[] = {
      {"loose entries", [](T& t) {
         return L"<Root>" + Settings() + t.Video(L"l1.mp4", L"") + t.Video(L"l2.mp4", L"") + t.Video(L"l3.mp4", L"") +
                L"</Root>";
       },
       true, nullptr, nullptr},
      {"folders, one open", [](T& t) {
         return L"<Root>" + Settings(t.FolderPath(L"Alpha")) +
                t.Folder(L"Alpha", t.Video(L"a1.mp4", t.FolderPath(L"Alpha")) + t.Video(L"a2.mp4", t.FolderPath(L"Alpha"))) +
                t.Folder(L"Beta", t.Video(L"b1.mp4", t.FolderPath(L"Beta"))) + L"</Root>";
       },
       true, nullptr, nullptr},
      {"mixed, with comments, unknown elements and attributes, a missing file", [](T& t) {
         return L"<Root Version=\"7\"><!-- by hand -->" + Settings(t.FolderPath(L"Alpha")) +
                t.Folder(L"Alpha", L"<!-- inside -->" + t.Video(L"a1.mp4", t.FolderPath(L"Alpha"), L"Rating=\"5\"") +
                                       t.Video(L"a2.mp4", t.FolderPath(L"Alpha")),
                         L"Colour=\"blue\"") +
                t.Video(L"l1.mp4", L"", L"Played=\"1\" PlayPostion=\"42\" VideoTime=\"01:00\"") + L"<Unknown Thing=\"1\"/>" +
                t.Video(L"l2.mp4", L"", L"Extra=\"x\"") +
                L"<VideoId VideoPath=\"" + t.temp.Join(L"gone.mp4") +
                L"\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"\" Duration=\"0\"/><!-- last --></Root>";
       },
       true, nullptr, nullptr},
      {"no settings element, a folder opened by hand (its close writes them)", [](T& t) {
         return L"<Root>" + t.Folder(L"Alpha", t.Video(L"a1.mp4", t.FolderPath(L"Alpha")) + t.Video(L"a2.mp4", t.FolderPath(L"Alpha"))) +
                t.Video(L"l2.mp4", L"") + L"</Root>";
       },
       true,
       [](T& t) {
         const TreeNodeId alpha = t.Row(L"Alpha");
         if (!t.view->Tree().IsNodeExpanded(alpha)) t.view->Tree().ExpandNode(alpha, 0);
       },
       nullptr},
      {"a loose entry playing, another selected", [](T& t) {
         return L"<Root>" + Settings() + t.Video(L"l1.mp4", L"") + t.Video(L"l2.mp4", L"") + t.Video(L"l3.mp4", L"") +
                L"</Root>";
       },
       true,
       [](T& t) {
         CAutoRefPtr<IVideo> l1 = t.store->FindVideo(t.temp.Join(L"l1.mp4"), false);
         t.store->PlayVideo(l1.get());
         t.ReportState(l1.get(), PlayStatePlaying, 30);
         t.view->Tree().SetSelectedNode(t.Row(L"l3.mp4"));
       },
       nullptr},
      {"a video in a folder playing", [](T& t) {
         return L"<Root>" + Settings(t.FolderPath(L"Alpha")) +
                t.Folder(L"Alpha", t.Video(L"a1.mp4", t.FolderPath(L"Alpha")) + t.Video(L"a2.mp4", t.FolderPath(L"Alpha"))) +
                t.Video(L"l2.mp4", L"") + L"</Root>";
       },
       true,
       [](T& t) {
         CAutoRefPtr<IVideo> a1 = t.store->AllVideos().front();
         t.store->PlayVideo(a1.get());
         t.ReportState(a1.get(), PlayStatePlaying, 10);
       },
       nullptr},
      {"sorted before the clear and again before the undo", [](T& t) {
         return L"<Root>" + Settings() + t.Folder(L"Beta", t.Video(L"b1.mp4", t.FolderPath(L"Beta"))) +
                t.Folder(L"Alpha", t.Video(L"a2.mp4", t.FolderPath(L"Alpha")) + t.Video(L"a1.mp4", t.FolderPath(L"Alpha"))) +
                t.Video(L"l3.mp4", L"") + t.Video(L"l2.mp4", L"") + t.Video(L"l1.mp4", L"") + L"</Root>";
       },
       true,
       [](T& t) {
         t.view->SetSortType(SortByName);
         t.view->SetSortDescending(false);
         t.store->SortVideos(SortByName, false);
         t.view->ReorderRows();
         t.store->SaveListSettings();
       },
       [](T& t) {
         // The settings element changes while the entries are set aside.
         t.view->SetSortDescending(true);
         t.store->SortVideos(SortByName, true);
         t.view->ReorderRows();
         t.store->SaveListSettings();
       }},
      // Shapes whose row-by-row clear leaves something behind: the one-pass
      // clear would take it, so it must leave them to the rows.
      {"two folder elements of one path", [](T& t) {
         return L"<Root>" + Settings() + t.Folder(L"Alpha", t.Video(L"a1.mp4", t.FolderPath(L"Alpha"))) +
                t.Folder(L"Alpha", t.Video(L"a2.mp4", t.FolderPath(L"Alpha"))) + t.Video(L"l2.mp4", L"") + L"</Root>";
       },
       false, nullptr, nullptr},
      {"a loose element without its has-folder text", [](T& t) {
         return L"<Root>" + Settings() + t.Video(L"l1.mp4", L"") + L"<VideoId VideoPath=\"" + t.MakeMedia(L"l2.mp4") +
                L"\" Played=\"0\"/></Root>";
       },
       false, nullptr, nullptr},
      {"a loose element of a type no entry takes", [](T& t) {
         return L"<Root>" + Settings() + t.Video(L"l1.mp4", L"") + t.Video(L"l2.mp4", L"") + L"<VideoId VideoPath=\"" +
                t.MakeMedia(L"notes.txt") + L"\" Played=\"0\" HasFolder=\"0\"/></Root>";
       },
       false, nullptr, nullptr},
      {"a folder element no folder was filed for", [](T& t) {
         return L"<Root>" + Settings() + L"<FolderId FolderPath=\"\"><!-- empty --></FolderId>" + t.Video(L"l2.mp4", L"") +
                L"</Root>";
       },
       false, nullptr, nullptr},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    const Outcome slow = Run(shape, false);
    const Outcome fast = Run(shape, true);
    EXPECT_EQ(fast.at_once, shape.at_once);
    EXPECT_TRUE(slow.cleared.rows.empty());
    EXPECT_TRUE(slow.cleared.all_videos.empty());
    EXPECT_TRUE(slow.cleared.can_undo);
    ExpectSame(fast.cleared, slow.cleared);
    ExpectSame(fast.undone, slow.undone);
    ExpectSame(fast.edited_after_undo, slow.edited_after_undo);
    ExpectSame(fast.edited_after_clear, slow.edited_after_clear);
  }
}

TEST_F(ClearAtOnceTest, TheUndoGivesBackTheLibraryAsItWasBeforeTheClear) {
  // Against the library itself rather than the row-by-row clear: every list,
  // row, queue and the file, for a list that is cleared twice in a row.
  WritePlayList(L"<Root><!-- kept -->" + Settings(FolderPath(L"Alpha")) +
                Folder(L"Alpha", Video(L"a1.mp4", FolderPath(L"Alpha")) + Video(L"a2.mp4", FolderPath(L"Alpha"))) +
                Video(L"l1.mp4", L"", L"Played=\"1\"") + L"<Unknown/>" + Video(L"l2.mp4", L"") + L"</Root>");
  store->LoadPlayList();
  const Picture before = Take();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(view->ClearAll());
    EXPECT_TRUE(store->AllVideos().empty());
    EXPECT_TRUE(store->Folders().empty());
    EXPECT_EQ(view->Tree().GetFirstTopNode(), 0u);
    EXPECT_TRUE(store->RandomQueue().empty());
    const std::string cleared = SavedFile();
    EXPECT_EQ(Count(cleared, "<VideoId"), 0u) << cleared;
    EXPECT_EQ(Count(cleared, "<FolderId"), 0u) << cleared;
    EXPECT_EQ(Count(cleared, "<!-- kept -->"), 1u) << cleared;
    EXPECT_EQ(Count(cleared, "<Unknown"), 1u) << cleared;
    // Nothing of the cleared list is found any more, so it can be added again.
    EXPECT_FALSE(store->IsVideoExist(temp.Join(L"l1.mp4"), false, L""));
    EXPECT_FALSE(store->IsFolderExist(FolderPath(L"Alpha")));
    ASSERT_TRUE(store->UndoRemoval());
    Picture after = Take();
    // The queue takes the loose entries back in list order, not its old shuffle.
    std::sort(after.random_queue.begin(), after.random_queue.end());
    Picture expected = before;
    std::sort(expected.random_queue.begin(), expected.random_queue.end());
    ExpectSame(after, expected);
    EXPECT_TRUE(store->IsVideoExist(temp.Join(L"l1.mp4"), false, L""));
    EXPECT_TRUE(store->IsFolderExist(FolderPath(L"Alpha")));
  }
}

TEST_F(ClearAtOnceTest, ADocumentReplacedSinceTheClearGetsTheEntriesWrittenAgain) {
  WritePlayList(L"<Root>" + Settings() + Folder(L"Alpha", Video(L"a1.mp4", FolderPath(L"Alpha"))) + Video(L"l1.mp4", L"") +
                Video(L"l2.mp4", L"") + L"</Root>");
  store->LoadPlayList();
  ASSERT_TRUE(view->ClearAll());
  ASSERT_TRUE(store->SetDocumentText(store->GetDocumentText()));
  ASSERT_TRUE(store->UndoRemoval());
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 3u) << saved;
  EXPECT_EQ(Count(saved, "<FolderId"), 1u) << saved;
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"[Alpha]", L"l1.mp4", L"l2.mp4"}));
}

}  // namespace
}  // namespace testlib
