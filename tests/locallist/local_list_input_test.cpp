// The list as a person uses it: real clicks, double clicks and mouse moves
// through the system's input queue.

#include <gtest/gtest.h>

#include "local_list_fixture.h"
#include "locallist/file_folder_item.h"
#include "locallist/file_item.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;
using Names = std::vector<std::wstring>;

class LocalListInputTest : public LocalListTest {
 protected:
  void SetUp() override {
    OpenPanel();
    store->AddFolder(MakeFolder(L"Alpha", {L"a1.mp4", L"a2.mp4"}));
    store->AddFolder(MakeFolder(L"Beta", {L"b1.mp4"}));
    first = MakeMedia(L"first.mp4");
    second = MakeMedia(L"second.mp4");
    AddLoose(first);
    AddLoose(second);
    Layout();
  }

  // A point inside a shown row, clear of its arrow button.
  POINT NamePoint(TreeNodeId id) {
    const RECT rc = RowRect(id);
    return POINT{rc.left + (rc.right - rc.left) * 2 / 3, (rc.top + rc.bottom) / 2};
  }
  POINT ControlCenter(TreeNodeId id, const wchar_t* name) {
    Layout();
    DuiLib::CControlUI* c = View()->FindNodeSubControl(id, name);
    if (!c) return POINT{-1, -1};
    const RECT rc = c->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  std::wstring first;
  std::wstring second;
};

TEST_F(LocalListInputTest, ClickingAFolderTogglesItAndOpensOnlyOneAtATime) {
  const TreeNodeId alpha = RowOf(L"Alpha");
  const TreeNodeId beta = RowOf(L"Beta");
  POINT p = NamePoint(alpha);
  input::Click(Hwnd(), p.x, p.y);
  EXPECT_TRUE(Eventually([&] { return View()->IsNodeExpanded(alpha); }));
  EXPECT_EQ(View()->GetSelectedNode(), alpha);

  p = NamePoint(beta);  // Beta moved down below Alpha's videos
  input::Click(Hwnd(), p.x, p.y);
  EXPECT_TRUE(Eventually([&] { return View()->IsNodeExpanded(beta); }));
  EXPECT_FALSE(View()->IsNodeExpanded(alpha));

  p = NamePoint(beta);
  input::Click(Hwnd(), p.x, p.y);
  EXPECT_TRUE(Eventually([&] { return !View()->IsNodeExpanded(beta); }));
  EXPECT_FALSE(View()->IsNodeExpanded(alpha));
}

TEST_F(LocalListInputTest, ExpandAndCollapseButtonsOpenAndCloseTheirFolder) {
  const TreeNodeId alpha = RowOf(L"Alpha");
  DuiLib::CControlUI* collapse = View()->FindNodeSubControl(alpha, L"Collapse");
  ASSERT_NE(collapse, nullptr);
  EXPECT_FALSE(collapse->IsOwnVisible());

  POINT p = ControlCenter(alpha, L"Expand");
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->IsNodeExpanded(alpha); }));
  EXPECT_TRUE(View()->FindNodeSubControl(alpha, L"Collapse")->IsOwnVisible());
  EXPECT_FALSE(View()->FindNodeSubControl(alpha, L"Expand")->IsOwnVisible());
  auto* row = dynamic_cast<CFileFolderItem*>(RowControl(alpha));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->folderNameLabel->GetTextColor(), locallist::kFolderExpanded);
  EXPECT_EQ(row->countLabel->GetTextColor(), locallist::kFolderExpanded);

  p = ControlCenter(alpha, L"Collapse");
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return !View()->IsNodeExpanded(alpha); }));
  EXPECT_EQ(row->folderNameLabel->GetTextColor(), locallist::kFolderCollapsed);
  EXPECT_EQ(row->countLabel->GetTextColor(), locallist::kFolderCountOther);
}

TEST_F(LocalListInputTest, DoubleClickingAVideoRowPlaysIt) {
  const POINT p = NamePoint(RowOf(L"second.mp4"));
  input::DoubleClick(Hwnd(), p.x, p.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return !engine.played.empty(); }));
  EXPECT_EQ(engine.played.back(), second);
}

TEST_F(LocalListInputTest, ClickSelectsAVideoRowAndPaintsItSelected) {
  const TreeNodeId row_id = RowOf(L"first.mp4");
  const POINT p = NamePoint(row_id);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == row_id; }));
  auto* row = dynamic_cast<CFileItem*>(RowControl(row_id));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextSelected);
  // The selected background under the row, and only there.
  input::MoveTo(Hwnd(), 5, 5);
  Layout();
  const RECT rc = RowRect(row_id);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 4, rc.top + 3), locallist::kRowSelectedBackground & 0xFFFFFF);
  const RECT other = RowRect(RowOf(L"second.mp4"));
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), other.right - 4, other.top + 3), locallist::kRowBackground & 0xFFFFFF);
  // The selection bar at its left edge, in the middle of the row only.
  const int mid = (rc.top + rc.bottom) / 2;
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.left + 2, mid), locallist::kRowSelectionBar & 0xFFFFFF);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.left + 2, rc.top + 2), locallist::kRowSelectedBackground & 0xFFFFFF);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), other.left + 2, (other.top + other.bottom) / 2),
            locallist::kRowBackground & 0xFFFFFF);
}

TEST_F(LocalListInputTest, ClickingASecondRowTakesTheSelectionFromTheFirst) {
  const TreeNodeId first_row = RowOf(L"first.mp4");
  const TreeNodeId second_row = RowOf(L"second.mp4");
  POINT p = NamePoint(first_row);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == first_row; }));
  p = NamePoint(second_row);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == second_row; }));
  auto* old_row = dynamic_cast<CFileItem*>(RowControl(first_row));
  auto* new_row = dynamic_cast<CFileItem*>(RowControl(second_row));
  ASSERT_NE(old_row, nullptr);
  ASSERT_NE(new_row, nullptr);
  EXPECT_EQ(old_row->rowState, locallist::RowNormal);
  EXPECT_EQ(old_row->GetBkColor(), locallist::kRowBackground);
  EXPECT_EQ(old_row->nameLabel->GetTextColor(), locallist::kTextNeverPlayed);
  EXPECT_EQ(new_row->GetBkColor(), locallist::kRowSelectedBackground);
  EXPECT_EQ(new_row->nameLabel->GetTextColor(), locallist::kTextSelected);
  // On screen, with the pointer off both: one selected row.
  input::MoveTo(Hwnd(), 5, 5);
  Layout();
  const RECT old_rc = RowRect(first_row);
  const RECT new_rc = RowRect(second_row);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), old_rc.right - 4, old_rc.top + 3), locallist::kRowBackground & 0xFFFFFF);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), new_rc.right - 4, new_rc.top + 3),
            locallist::kRowSelectedBackground & 0xFFFFFF);
}

// The pointer going straight from one row to the next: the first gets back
// its own look (playing, when its video plays), the second the hover look.
TEST_F(LocalListInputTest, MovingToTheNextRowRestoresTheLookOfTheRowLeft) {
  const TreeNodeId first_row = RowOf(L"first.mp4");
  const TreeNodeId second_row = RowOf(L"second.mp4");
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "first plays" : "nothing plays");
    if (playing) store->SetRowPlayState(PlayStatePlaying, static_cast<CVideo*>(View()->GetNodeData(first_row)));
    POINT p = NamePoint(first_row);
    input::MoveTo(Hwnd(), p.x, p.y);
    ASSERT_TRUE(Eventually([&] { return View()->HotRow() == first_row; }));
    p = NamePoint(second_row);
    input::MoveTo(Hwnd(), p.x, p.y);
    ASSERT_TRUE(Eventually([&] { return View()->HotRow() == second_row; }));
    auto* left = dynamic_cast<CFileItem*>(RowControl(first_row));
    auto* entered = dynamic_cast<CFileItem*>(RowControl(second_row));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(left->rowState, playing ? locallist::RowPlaying : locallist::RowNormal);
    EXPECT_EQ(left->nameLabel->GetTextColor(), playing ? locallist::kTextPlaying : locallist::kTextNeverPlayed);
    EXPECT_EQ(entered->rowState, locallist::RowHovered);
    EXPECT_EQ(entered->nameLabel->GetTextColor(), locallist::kTextHovered);
    input::MoveTo(Hwnd(), 20, 10);
    ASSERT_TRUE(Eventually([&] { return View()->HotRow() == 0; }));
  }
}

// A row handed back is forgotten by the window at once: it is no longer the
// control under the pointer nor the one with the keyboard.
TEST_F(LocalListInputTest, AReleasedRowIsNoLongerTheWindowsHoverOrFocus) {
  const TreeNodeId row_id = RowOf(L"first.mp4");
  const POINT p = NamePoint(row_id);
  input::MoveTo(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->HotRow() == row_id; }));
  DuiLib::CControlUI* row = RowControl(row_id);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(window->Manager().GetHotControl(), row);
  auto* folder_row = dynamic_cast<CFileFolderItem*>(RowControl(RowOf(L"Alpha")));
  ASSERT_NE(folder_row, nullptr);
  folder_row->SetFocus();
  ASSERT_EQ(window->Manager().GetFocus(), folder_row);

  row->ReleaseTemplate();
  folder_row->ReleaseTemplate();
  EXPECT_EQ(window->Manager().GetHotControl(), nullptr);
  EXPECT_EQ(window->Manager().GetFocus(), nullptr);
}

TEST_F(LocalListInputTest, HoverMarksTheRowAndLeavingTheListRestoresIt) {
  const TreeNodeId row_id = RowOf(L"first.mp4");
  const POINT p = NamePoint(row_id);
  input::MoveTo(Hwnd(), p.x, p.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return View()->HotRow() == row_id; }));
  auto* row = dynamic_cast<CFileItem*>(RowControl(row_id));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rowState, locallist::RowHovered);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextHovered);
  // The hover surface under the hovered row only.
  const RECT rc = RowRect(row_id);
  const RECT other = RowRect(RowOf(L"second.mp4"));
  duilib_test::Repaint(Hwnd());
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 4, rc.top + 3), locallist::kRowHoverBackground & 0xFFFFFF);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), other.right - 4, other.top + 3), locallist::kRowBackground & 0xFFFFFF);

  // Off the list, onto the panel's header.
  input::MoveTo(Hwnd(), 20, 10);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return View()->HotRow() == 0; }));
  EXPECT_EQ(row->rowState, locallist::RowNormal);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextNeverPlayed);
  duilib_test::Repaint(Hwnd());
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 4, rc.top + 3), locallist::kRowBackground & 0xFFFFFF);
}

TEST_F(LocalListInputTest, LeavingTheListRestoresAPlayingRowAsPlaying) {
  const TreeNodeId row_id = RowOf(L"first.mp4");
  store->SetRowPlayState(PlayStatePlaying, static_cast<CVideo*>(View()->GetNodeData(row_id)));
  const POINT p = NamePoint(row_id);
  input::MoveTo(Hwnd(), p.x, p.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return View()->HotRow() == row_id; }));
  input::MoveTo(Hwnd(), 20, 10);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return View()->HotRow() == 0; }));
  auto* row = dynamic_cast<CFileItem*>(RowControl(row_id));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rowState, locallist::RowPlaying);
}

TEST_F(LocalListInputTest, TheWheelScrollsALongListAndHoverFollowsTheRowsUnderTheCursor) {
  for (int i = 0; i < 40; ++i) AddLoose(MakeMedia(L"many " + std::to_wstring(100 + i) + L".mp4"));
  Layout();
  const TreeNodeId top = View()->GetFirstShownNode();
  const RECT list = View()->GetPos();
  const POINT p{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
  input::MoveTo(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->HotRow() != 0; }));
  const TreeNodeId hovered = View()->HotRow();
  input::Wheel(Hwnd(), p.x, p.y, -1);
  ASSERT_TRUE(Eventually([&] {
    Layout();
    return View()->GetFirstShownNode() != top;
  }));
  // The row now under the cursor is the hovered one.
  EXPECT_TRUE(Eventually([&] { return View()->HotRow() != 0 && View()->HotRow() != hovered; }));
  auto* row = dynamic_cast<CFileItem*>(RowControl(View()->HotRow()));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rowState, locallist::RowHovered);
}

TEST_F(LocalListInputTest, AddButtonOpensTheAddMenuBesideTheCursor) {
  DuiLib::CControlUI* add = window->Find(L"addfile");
  ASSERT_NE(add, nullptr);
  const RECT rc = add->GetPos();
  const POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->LastAddMenuPoint().x != 0; }));
  const POINT menu = View()->LastAddMenuPoint();
  EXPECT_EQ(menu.x, p.x + 12);
  EXPECT_EQ(menu.y, p.y + 12);
}

TEST_F(LocalListInputTest, DeleteButtonDeletesTheSelectedRow) {
  const TreeNodeId row_id = RowOf(L"first.mp4");
  POINT p = NamePoint(row_id);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == row_id; }));
  DuiLib::CControlUI* del = window->Find(L"delfile");
  ASSERT_NE(del, nullptr);
  const RECT rc = del->GetPos();
  input::Click(Hwnd(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return RowNames().size() == 3; }));
  EXPECT_EQ(RowNames(), (Names{L"Alpha", L"Beta", L"second.mp4"}));
  EXPECT_EQ(View()->GetSelectedNode(), RowOf(L"second.mp4"));
}

// A click on a folder opens it; Shift+click from there takes the folder, its
// video and the loose video below; Ctrl+click adds the other folder, which
// stays closed; the delete button deletes them all in one go, and the row
// that followed them takes the selection.
TEST_F(LocalListInputTest, ShiftAndCtrlClicksAndTheDeleteButtonDeleteFoldersAndAVideoTogether) {
  const TreeNodeId alpha = RowOf(L"Alpha");
  const TreeNodeId beta = RowOf(L"Beta");
  POINT p = NamePoint(beta);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->IsNodeExpanded(beta); }));
  Layout();
  p = NamePoint(RowOf(L"first.mp4"));
  input::ClickWithModifier(Hwnd(), p.x, p.y, VK_SHIFT);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNodes().size() == 3; }));
  EXPECT_EQ(View()->GetSelectedNodes(), (std::vector<TreeNodeId>{beta, RowOf(L"b1.mp4"), RowOf(L"first.mp4")}));
  p = NamePoint(alpha);
  input::ClickWithModifier(Hwnd(), p.x, p.y, VK_CONTROL);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNodes().size() == 4; }));
  duilib_test::PumpFor(100);
  EXPECT_FALSE(View()->IsNodeExpanded(alpha)) << "a Ctrl click selects a folder; it leaves it closed";
  EXPECT_TRUE(View()->IsNodeExpanded(beta));

  DuiLib::CControlUI* del = window->Find(L"delfile");
  ASSERT_NE(del, nullptr);
  const RECT rc = del->GetPos();
  input::Click(Hwnd(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return RowNames().size() == 1; }));
  EXPECT_EQ(RowNames(), (Names{L"second.mp4"}));
  ASSERT_EQ(store->AllVideos().size(), 1u) << "only second is kept";
  const TreeNodeId next = RowOf(L"second.mp4");
  EXPECT_EQ(View()->GetSelectedNodes(), std::vector<TreeNodeId>{next});
  auto* row = dynamic_cast<CFileItem*>(RowControl(next));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextSelected);
}

// Ctrl+click adds a folder's video and a loose video; closing the folder
// lets its video go from the selection, so that Delete takes only what is
// in sight.
TEST_F(LocalListInputTest, ClosingAFolderLetsItsSelectedVideosGoBeforeADelete) {
  const TreeNodeId alpha = RowOf(L"Alpha");
  POINT p = NamePoint(alpha);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->IsNodeExpanded(alpha); }));
  Layout();
  const TreeNodeId a1 = RowOf(L"a1.mp4");
  p = NamePoint(a1);
  input::Click(Hwnd(), p.x, p.y);
  p = NamePoint(RowOf(L"second.mp4"));
  input::ClickWithModifier(Hwnd(), p.x, p.y, VK_CONTROL);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNodes().size() == 2; }));
  EXPECT_TRUE(View()->IsNodeSelected(a1));

  View()->CollapseNode(alpha, true, 1);
  Layout();
  EXPECT_FALSE(View()->IsNodeSelected(a1));
  EXPECT_EQ(View()->GetSelectedNodes(), std::vector<TreeNodeId>{RowOf(L"second.mp4")});
  View()->DeleteSelected();
  EXPECT_EQ(RowNames(), (Names{L"Alpha", L"Beta", L"first.mp4"}));
  EXPECT_EQ(store->AllVideos().size(), 4u) << "a1 stayed";
  EXPECT_EQ(View()->GetSelectedNodes(), std::vector<TreeNodeId>{RowOf(L"first.mp4")})
      << "at the end, the row before takes the selection";
}

// Shift+End in a long list selects down to the last row and scrolls it into
// view; a Delete then leaves the row before the range selected, in view.
TEST_F(LocalListInputTest, ShiftEndSelectsToTheLastRowInViewAndDeleteKeepsTheNextSelectionInView) {
  for (int i = 0; i < 40; ++i) AddLoose(MakeMedia(L"many " + std::to_wstring(100 + i) + L".mp4"));
  Layout();
  const TreeNodeId start = RowOf(L"second.mp4");
  const POINT p = NamePoint(start);
  ASSERT_TRUE(input::Activate(Hwnd()));
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == start; }));
  input::KeyWithModifier(VK_SHIFT, VK_END);
  const std::size_t last = View()->GetRowCount() - 1;
  ASSERT_TRUE(Eventually([&] { return View()->GetFocusedNode() == View()->GetRowNode(last); }));
  const auto in_view = [&](TreeNodeId id) {
    Layout();
    const int index = View()->GetRowIndex(id);
    const int first = View()->GetFirstShownIndex();
    return index >= first && index < first + View()->GetShownCount() &&
           RowRect(id).bottom <= View()->GetPos().bottom;
  };
  EXPECT_TRUE(in_view(View()->GetRowNode(last))) << "the focused last row is scrolled into view";
  EXPECT_EQ(View()->GetSelectedNodes().size(), 41u) << "second.mp4 and the 40 after it";

  input::Key(VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowNames().size() == 3; }));
  EXPECT_EQ(RowNames(), (Names{L"Alpha", L"Beta", L"first.mp4"}));
  const TreeNodeId before = RowOf(L"first.mp4");
  EXPECT_EQ(View()->GetSelectedNodes(), std::vector<TreeNodeId>{before});
  EXPECT_TRUE(in_view(before));
}

TEST_F(LocalListInputTest, ChosenMenuItemsBecomeListMenuCommands) {
  // A menu's chosen item, whatever menu of the window it came from, reaches
  // the list as a posted command: here the random play mode.
  ASSERT_NE(View()->GetPlayMode(), PlayRandom);
  window->Manager().SendNotify(View(), DuiLib::kNotifyItemClick, 0, PlayRandom);
  EXPECT_NE(View()->GetPlayMode(), PlayRandom) << "the command runs after the menu, from the posted message";
  ASSERT_TRUE(Eventually([&] { return View()->GetPlayMode() == PlayRandom; }));
  EXPECT_EQ(panel->PlayModeButton()->GetToolTip(), L"随机播放");
}

}  // namespace
}  // namespace locallist_test
