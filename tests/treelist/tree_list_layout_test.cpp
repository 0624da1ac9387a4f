// The view in a real window: which rows get live controls, where they sit,
// and how scrolling, collapsing and removal change that.

#include <gtest/gtest.h>

#include "tree_list_view_fixture.h"

namespace treelist_test {
namespace {

using DuiLib::CControlUI;

TEST_F(TreeListViewTest, OnlyTheRowsInViewGetLiveControls) {
  Open(240, 300);
  const auto ids = AddRows(100);
  Settle();
  EXPECT_EQ(list_->GetRowCount(), 100u);
  EXPECT_EQ(list_->GetShownCount(), 10);
  EXPECT_EQ(list_->LiveRows(), 10u);
  EXPECT_EQ(list_->GetCount(), 10);  // the container holds the shown rows only
  EXPECT_EQ(list_->GetFirstShownNode(), ids[0]);
  ASSERT_NE(list_->GetNodeRowControl(ids[9]), nullptr);
  EXPECT_EQ(list_->GetNodeRowControl(ids[10]), nullptr);
  const RECT row9 = list_->GetNodeRowControl(ids[9])->GetPos();
  EXPECT_EQ(row9.top, 270);
  EXPECT_EQ(row9.bottom, 300);
  EXPECT_EQ(list_->ScrollRangeY(), 100 * kRowHeight - 300);

  CControlUI* first_row = list_->GetNodeRowControl(ids[0]);
  first_row->OnDestroy += [&first_row](void*) {
    first_row = nullptr;
    return true;
  };
  list_->SetScrollPos(SIZE{0, kRowHeight});
  Layout();
  EXPECT_EQ(first_row, nullptr) << "the row scrolled out keeps its control";
  EXPECT_EQ(list_->GetNodeRowControl(ids[0]), nullptr);
  ASSERT_NE(list_->GetNodeRowControl(ids[10]), nullptr);
  EXPECT_EQ(list_->GetNodeRowControl(ids[10])->GetPos().top, 270);
  EXPECT_EQ(list_->LiveRows(), 10u);
  EXPECT_EQ(list_->GetFirstShownNode(), ids[1]);
}

TEST_F(TreeListViewTest, AHalfScrolledRowCountsAsShown) {
  Open(240, 300);
  const auto ids = AddRows(100);
  Settle();
  list_->SetScrollPos(SIZE{0, 15});
  Layout();
  EXPECT_EQ(list_->GetShownCount(), 11);
  EXPECT_EQ(list_->LiveRows(), 11u);
  EXPECT_EQ(list_->GetNodeRowControl(ids[0])->GetPos().top, -15);
  EXPECT_EQ(list_->GetNodeRowControl(ids[10])->GetPos().bottom, 315);
}

TEST_F(TreeListViewTest, AnEmptyTreeLaysOutNothing) {
  Open(240, 300);
  Settle();
  EXPECT_EQ(list_->GetCount(), 0);
  EXPECT_EQ(list_->GetShownCount(), 0);
  EXPECT_EQ(list_->GetFirstShownNode(), 0u);
  EXPECT_EQ(list_->LiveRows(), 0u);
}

TEST_F(TreeListViewTest, ANodeWithoutATemplateIsNotListedButItsExpandedChildrenAre) {
  Open(240, 300);
  const TreeNodeId group = list_->InsertNode(L"group", nullptr, nullptr, 0, 0);
  const auto children = AddRows(3, group);
  const TreeNodeId tail = list_->InsertNode(L"tail", kRowTemplate, nullptr, 0, group);
  list_->ExpandNode(group, 1);
  Layout();
  EXPECT_EQ(list_->GetRowCount(), 4u);
  EXPECT_EQ(list_->GetNodeRowControl(group), nullptr);
  EXPECT_EQ(list_->GetFirstShownNode(), children[0]);
  EXPECT_EQ(list_->GetNodeRowControl(children[0])->GetPos().top, 0);
  EXPECT_EQ(list_->GetNodeRowControl(tail)->GetPos().top, 3 * kRowHeight);

  list_->CollapseNode(group, true, 1);
  Layout();
  EXPECT_EQ(list_->GetRowCount(), 1u);
  EXPECT_EQ(list_->GetNodeRowControl(tail)->GetPos().top, 0);
}

TEST_F(TreeListViewTest, CollapsingReleasesEveryDescendantRow) {
  Open(240, 300);
  const TreeNodeId folder = list_->InsertNode(L"folder", kFolderTemplate, nullptr, 0, 0);
  const auto videos = AddRows(40, folder);
  list_->ExpandNode(folder, 1);
  Layout();
  EXPECT_EQ(list_->LiveRows(), 10u);
  // Scrolled so that the first children are above the view: the rows that
  // are released on collapse are not the first ones.
  list_->SetScrollPos(SIZE{0, 20 * kRowHeight});
  Layout();
  EXPECT_EQ(list_->GetNodeRowControl(videos[0]), nullptr);
  ASSERT_NE(list_->GetNodeRowControl(videos[25]), nullptr);

  list_->CollapseNode(folder, true, 1);
  EXPECT_EQ(list_->GetNodeRowControl(videos[25]), nullptr) << "released at the collapse, not at a later layout";
  Layout();
  EXPECT_EQ(list_->GetRowCount(), 1u);
  EXPECT_EQ(list_->LiveRows(), 1u);
  EXPECT_NE(list_->GetNodeRowControl(folder), nullptr);
  EXPECT_EQ(list_->GetNodeRowControl(folder)->GetPos().top, 0);
}

TEST_F(TreeListViewTest, SingleExpandCollapsesTheExpandedSibling) {
  Open(240, 300);
  const TreeNodeId first = list_->InsertNode(L"first", kFolderTemplate, nullptr, 0, 0);
  const TreeNodeId second = list_->InsertNode(L"second", kFolderTemplate, nullptr, 0, first);
  const auto first_videos = AddRows(3, first);
  const auto second_videos = AddRows(3, second);
  list_->ExpandNode(first, 1);
  Layout();
  EXPECT_NE(list_->GetNodeRowControl(first_videos[2]), nullptr);
  list_->ExpandNode(second, 1);
  Layout();
  EXPECT_FALSE(list_->IsNodeExpanded(first));
  EXPECT_EQ(list_->GetNodeRowControl(first_videos[2]), nullptr);
  EXPECT_EQ(list_->GetRowCount(), 5u);
  EXPECT_EQ(list_->GetNodeRowControl(second_videos[0])->GetPos().top, 2 * kRowHeight);
}

struct EnsureVisibleCase {
  const char* name;
  int scroll_before;  // position before the call
  int row;            // index of the row to bring into view
  int scroll_after;
};

class EnsureVisibleTest : public TreeListViewTest, public ::testing::WithParamInterface<EnsureVisibleCase> {};

TEST_P(EnsureVisibleTest, MovesTheScrollPositionAsTheRowNeeds) {
  const EnsureVisibleCase& c = GetParam();
  Open(240, 300);
  const auto ids = AddRows(100);
  Settle();
  list_->SetScrollPos(SIZE{0, c.scroll_before});
  Layout();
  list_->EnsureNodeVisible(ids[static_cast<size_t>(c.row)]);
  Layout();
  EXPECT_EQ(list_->ScrollY(), c.scroll_after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EnsureVisibleTest,
    ::testing::Values(
        // Well inside the view: nothing moves.
        EnsureVisibleCase{"inside", 300, 12, 300},
        // The bottom 20 px above the view bottom is too close: the row's
        // bottom is brought down to the view bottom.
        EnsureVisibleCase{"near_bottom", 320, 19, 300},
        // Below the view: its bottom meets the view bottom.
        EnsureVisibleCase{"below", 0, 30, 31 * kRowHeight - 300},
        // Above the view: its top meets the view top.
        EnsureVisibleCase{"above", 600, 5, 5 * kRowHeight},
        // The first row near the bottom of a short scroll: clamped at 0.
        EnsureVisibleCase{"clamped", 0, 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeListViewTest, RemovingRowsNearTheEndOfAScrolledListKeepsRowsInView) {
  Open(240, 300);
  const auto ids = AddRows(40);
  Settle();
  list_->SetScrollPos(SIZE{0, list_->ScrollRangeY()});
  Layout();
  ASSERT_EQ(list_->ScrollY(), 40 * kRowHeight - 300);
  for (int i = 35; i < 40; ++i) list_->RemoveNode(ids[static_cast<size_t>(i)]);
  Settle();
  EXPECT_EQ(list_->ScrollY(), 35 * kRowHeight - 300);
  EXPECT_EQ(list_->GetShownCount(), 10);
  ASSERT_NE(list_->GetNodeRowControl(ids[34]), nullptr);
  EXPECT_EQ(list_->GetNodeRowControl(ids[34])->GetPos().bottom, 300) << "the last row meets the view bottom";
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), 60, 295), 0x2C2A29u);
}

TEST_F(TreeListViewTest, RemovedRowsLeaveTheViewAtOnceAndRowsBelowMoveUp) {
  Open(240, 300);
  const auto ids = AddRows(5);
  Settle();
  list_->RemoveNode(ids[1]);
  EXPECT_EQ(list_->GetCount(), 4) << "the removed row's control left the container";
  Layout();  // no refresh: the empty entry takes no place
  EXPECT_EQ(list_->GetNodeRowControl(ids[2])->GetPos().top, kRowHeight);
  EXPECT_EQ(list_->LiveRows(), 4u);
}

TEST_F(TreeListViewTest, InsetPaddingAndChildPaddingPlaceRows) {
  skin_.Write(L"padded.xml", L"<HorizontalLayout height='20' padding='4,2,6,3' bkcolor='#FF102030'/>");
  Open(240, 300, L"inset='5,10,5,0' childpadding='1'");
  TreeNodeId after = 0;
  std::vector<TreeNodeId> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(after = list_->InsertNode(L"p", L"padded.xml", nullptr, 0, after));
  Settle();
  const RECT first = list_->GetNodeRowControl(ids[0])->GetPos();
  const RECT second = list_->GetNodeRowControl(ids[1])->GetPos();
  EXPECT_EQ(first.left, 5 + 4);
  EXPECT_EQ(first.top, 10 + 2);
  EXPECT_EQ(first.right, 240 - 5 - 6);
  EXPECT_EQ(first.bottom, 10 + 2 + 20);
  EXPECT_EQ(second.top, first.bottom + 3 + 1 + 2);
}

// A manager whose templates give a prototype but no further rows.
class PrototypeOnlyMgr : public DuiLib::CTreeListUITemplateMgr {
 public:
  CControlUI* CreateTemplateControl(const std::wstring& name) override {
    if (built++ > 0) return nullptr;
    return CTreeListUITemplateMgr::CreateTemplateControl(name);
  }
  int built = 0;
};

TEST_F(TreeListViewTest, TemplatesThatYieldNoControlLeaveRowsUnlistedOrBlank) {
  Open(240, 300);
  duilib_test::LogCatcher log;
  const TreeNodeId missing = list_->InsertNode(L"missing", L"no_such_row.xml", nullptr, 0, 0);
  const auto ids = AddRows(2, 0);
  Settle();
  EXPECT_EQ(list_->GetRowCount(), 2u) << "no prototype: not listed";
  EXPECT_EQ(list_->GetNodeRowControl(missing), nullptr);
  EXPECT_EQ(list_->GetNodeRowControl(ids[0])->GetPos().top, 0);

  TreeListFactory factory;
  TreeListWindow window(&factory);
  ASSERT_TRUE(window.Open(300, 40, 240, 300));
  factory.list->SetTemplateMgr(std::make_unique<PrototypeOnlyMgr>());
  const TreeNodeId blank = factory.list->InsertNode(L"blank", kRowTemplate, nullptr, 0, 0);
  factory.list->RefreshRows();
  duilib_test::Repaint(window.GetHWND());
  EXPECT_EQ(factory.list->GetRowCount(), 1u) << "a prototype: listed";
  EXPECT_EQ(factory.list->GetShownCount(), 1);
  EXPECT_EQ(factory.list->GetNodeRowControl(blank), nullptr) << "but blank";
  EXPECT_EQ(factory.list->GetCount(), 0);
}

TEST_F(TreeListViewTest, IdsThatNameNoNodeAreIgnored) {
  Open(240, 300);
  const auto ids = AddRows(3);
  Settle();
  const TreeNodeId stale = ids[2];
  CControlUI* stale_row = list_->GetNodeRowControl(stale);
  ASSERT_NE(stale_row, nullptr);
  EXPECT_EQ(list_->GetNodeIdOfControl(stale_row), stale);
  list_->RemoveNode(stale);
  const TreeNodeId bogus = 0x7700000042ull;
  for (TreeNodeId id : {TreeNodeId{0}, bogus, stale}) {
    EXPECT_EQ(list_->GetNodeRowControl(id), nullptr);
    EXPECT_EQ(list_->FindNodeSubControl(id, L"title"), nullptr);
    list_->EnsureNodeVisible(id);
    list_->ExpandNode(id, 1);
    list_->CollapseNode(id, true, 1);
  }
  DuiLib::CTreeListUITemplateInfo* row = list_->GetTemplateMgr()->AcquireInstance(kRowTemplate);
  ASSERT_NE(row, nullptr);
  list_->AttachRow(bogus, row);
  EXPECT_EQ(row->GetControl()->GetInt64Data(), 0);
  EXPECT_TRUE(list_->GetTemplateMgr()->ReleaseInstance(row));

  DuiLib::CLabelUI outsider;
  outsider.SetInt64Data(static_cast<int64_t>(bogus));
  EXPECT_EQ(list_->GetNodeIdOfControl(&outsider), 0u);
  EXPECT_EQ(list_->GetNodeIdOfControl(nullptr), 0u);
  Layout();
  EXPECT_EQ(list_->GetShownCount(), 2);
}

TEST_F(TreeListViewTest, ANodeThatAHookRemovesWhileItComesIntoViewGetsNoRow) {
  Open(240, 300);
  const auto ids = AddRows(20);
  Settle();
  list_->remove_when_shown = ids[10];
  list_->SetScrollPos(SIZE{0, kRowHeight});
  Layout();
  EXPECT_FALSE(list_->HasNode(ids[10]));
  EXPECT_EQ(list_->LiveRows(), static_cast<size_t>(list_->GetCount())) << "a row registered for no node";
  ASSERT_NE(list_->GetNodeRowControl(ids[11]), nullptr) << "the gap was not closed";
  EXPECT_EQ(list_->GetNodeRowControl(ids[11])->GetPos().top, 9 * kRowHeight);
}

TEST_F(TreeListViewTest, EveryControlOfARowNamesItsNodeAndSubControlsAreFoundByName) {
  Open(240, 300);
  const auto ids = AddRows(3);
  Settle();
  CControlUI* detail = list_->FindNodeSubControl(ids[1], L"DETAIL");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->GetName(), L"Detail");
  EXPECT_EQ(list_->GetNodeIdOfControl(detail), ids[1]);
  EXPECT_EQ(list_->GetNodeIdOfControl(list_->GetNodeRowControl(ids[1])), ids[1]);
  EXPECT_EQ(list_->FindNodeSubControl(ids[1], L""), nullptr);
  EXPECT_EQ(list_->FindNodeSubControl(ids[1], L"nothing"), nullptr);
  EXPECT_EQ(list_->FindNodeSubControl(ids[1], L"title")->GetText(), L"row 1");
}

TEST_F(TreeListViewTest, ShownHooksReportRowsEnteringAndLeavingTheView) {
  Open(240, 300);
  const auto ids = AddRows(30);
  Settle();
  list_->shown_changes.clear();
  list_->SetScrollPos(SIZE{0, kRowHeight});
  Layout();
  auto count = [&](bool changed, TreeNodeId id, bool shown) {
    int n = 0;
    for (const auto& c : list_->shown_changes) n += c.changed == changed && c.id == id && c.shown == shown;
    return n;
  };
  EXPECT_EQ(count(true, ids[0], false), 1);
  EXPECT_EQ(count(true, ids[10], true), 1);
  EXPECT_EQ(count(false, ids[5], true), 1);
  EXPECT_EQ(count(true, ids[20], false) + count(false, ids[20], false), 0);
}

TEST_F(TreeListViewTest, AHandedBackRowIsForgottenByItsWindow) {
  Open(240, 300);
  const auto ids = AddRows(3);
  Settle();
  CControlUI* title = list_->FindNodeSubControl(ids[0], L"title");
  ASSERT_NE(title, nullptr);
  int timer_events = 0;
  title->OnEvent += [&timer_events](void* param) {
    timer_events += static_cast<DuiLib::TEventUI*>(param)->Type == DuiLib::kEventTimer;
    return true;
  };
  title->SetFocus();
  ASSERT_EQ(window_->Manager().GetFocus(), title);
  ASSERT_TRUE(window_->Manager().SetTimer(title, 7, 10));
  // Held elsewhere, as a node holds its row until it lets go.
  CAutoRefPtr<IRefObject> held = list_->FindNode(ids[0])->rowInstance;
  auto* row = static_cast<DuiLib::CTreeListUITemplateInfo*>(held.get());
  ASSERT_TRUE(list_->GetTemplateMgr()->ReleaseInstance(row));
  EXPECT_EQ(window_->Manager().GetFocus(), nullptr);
  timer_events = 0;
  duilib_test::PumpFor(100);
  EXPECT_EQ(timer_events, 0);
  EXPECT_EQ(title->GetInt64Data(), 0);
}

TEST_F(TreeListViewTest, DestroyingTheListDestroysEveryRowControl) {
  Open(240, 300);
  AddRows(50);
  Settle();
  const std::shared_ptr<int> destroyed = list_->row_controls_destroyed;
  ASSERT_EQ(*destroyed, 0);
  window_.reset();  // the window's tree owns the list
  list_ = nullptr;
  // Ten rows of three controls each.
  EXPECT_EQ(*destroyed, 30);
}

}  // namespace
}  // namespace treelist_test
