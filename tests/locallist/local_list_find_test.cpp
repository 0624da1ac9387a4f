// Find in the list as a person uses it: Ctrl+F or the find button, typed
// text through the system's input queue, Enter, Down and Esc; what the list
// lists, the count beside the box, and the list given back afterwards.

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/strings.h"
#include "duilib/accessible_control.h"
#include "duilib/paint_manager.h"
#include "local_list_fixture.h"
#include "locallist/file_folder_item.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;
using Names = std::vector<std::wstring>;

class LocalListFindTest : public LocalListTest {
 protected:
  void SetUp() override {
    OpenPanel();
    store->AddFolder(MakeFolder(L"Alpha", {L"a1.mp4", L"a2.mp4"}));
    store->AddFolder(MakeFolder(L"Beta", {L"b1.mp4", L"第二集 b2.mp4"}));
    // Enough loose rows that the list scrolls.
    for (int i = 10; i < 30; ++i) AddLoose(MakeMedia(L"Clip " + std::to_wstring(i) + L".mp4"));
    Layout();
    ASSERT_TRUE(input::Activate(Hwnd()));
  }

  // The names of the listed rows, top to bottom.
  Names Listed() const {
    Names names;
    for (std::size_t i = 0; i < View()->GetRowCount(); ++i) {
      names.push_back(View()->FindNode(View()->GetRowNode(i))->keyText.str());
    }
    return names;
  }
  // The folder row's name colour: open (green) or closed.
  bool DrawnOpen(const wchar_t* folder) {
    auto* row = dynamic_cast<CFileFolderItem*>(RowControl(RowOf(folder)));
    return row && row->folderNameLabel->GetTextColor() == locallist::kFolderExpanded;
  }
  std::wstring Count() const { return panel->FindCountLabel()->GetText(); }
  bool BoxFocused() const {
    DuiLib::CEditUI* edit = panel->FindEdit();
    return edit && edit->GetNativeWindow() && ::GetFocus() == edit->GetNativeWindow();
  }
  void OpenByKeys() {
    input::KeyWithModifier(VK_CONTROL, 'F');
    ASSERT_TRUE(Eventually([&] { return panel->IsFindOpen() && BoxFocused(); })) << "Ctrl+F opens the box";
  }
  // Types into the box and waits until the list is narrowed by that text.
  void TypeText(const std::wstring& text) {
    const std::wstring before = panel->FindEdit()->GetText();
    input::Type(text);
    ASSERT_TRUE(Eventually([&] {
      Layout();
      return panel->FindEdit()->GetText() == before + text && View()->IsFinding();
    })) << base::WideToUtf8(text);
  }
};

TEST_F(LocalListFindTest, TypingNarrowsTheRowsAndEscGivesTheListBackAsItWas) {
  const TreeNodeId beta = RowOf(L"Beta");
  View()->ExpandNode(beta, 1);
  const TreeNodeId clip28 = RowOf(L"Clip 28.mp4");
  View()->SetSelectedNode(clip28);
  View()->EnsureNodeVisible(clip28);
  Layout();
  const Names before = Listed();
  const SIZE scroll = View()->GetScrollPos();
  ASSERT_GT(scroll.cy, 0) << "the list is scrolled to its selected row";
  const std::size_t entries = store->AllVideos().size();

  OpenByKeys();
  EXPECT_EQ(Count(), L"24 / 24") << "nothing typed lists all";
  TypeText(L"A1");
  EXPECT_EQ(Listed(), (Names{L"Alpha", L"a1.mp4"})) << "case ignored; the folder listed open";
  EXPECT_EQ(Count(), L"1 / 24");
  EXPECT_EQ(View()->GetSelectedNode(), 0u) << "a selected row that is not listed is not selected";
  EXPECT_FALSE(View()->IsNodeExpanded(RowOf(L"Alpha"))) << "the folder's own state is kept";
  EXPECT_TRUE(DrawnOpen(L"Alpha")) << "while it is drawn open";

  input::Key(VK_BACK);
  input::Key(VK_BACK);
  TypeText(L"第二");
  EXPECT_EQ(Listed(), (Names{L"Beta", L"第二集 b2.mp4"}));
  TypeText(L"x");
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Count(), L"0 / 24");
  EXPECT_EQ(store->AllVideos().size(), entries) << "finding removes nothing";

  input::Key(VK_ESCAPE);
  ASSERT_TRUE(Eventually([&] { return !panel->IsFindOpen(); })) << "Esc closes the box";
  Layout();
  EXPECT_EQ(panel->FindEdit()->GetText(), L"") << "and clears it";
  EXPECT_EQ(Listed(), before);
  EXPECT_TRUE(View()->IsNodeExpanded(beta));
  EXPECT_FALSE(View()->IsNodeExpanded(RowOf(L"Alpha")));
  EXPECT_EQ(View()->GetSelectedNode(), clip28);
  EXPECT_EQ(View()->GetScrollPos().cy, scroll.cy);
  EXPECT_EQ(window->Manager().GetFocus(), View()) << "the keyboard is back in the list";
  View()->SetScrollPos(SIZE{0, 0});
  ASSERT_NE(RowControl(RowOf(L"Alpha")), nullptr);
  EXPECT_FALSE(DrawnOpen(L"Alpha")) << "drawn closed again";
  EXPECT_TRUE(DrawnOpen(L"Beta"));
}

TEST_F(LocalListFindTest, EnterPlaysTheFirstMatchAndDownMovesIntoTheList) {
  OpenByKeys();
  TypeText(L"clip 2");
  EXPECT_EQ(Listed().front(), L"Clip 20.mp4");
  EXPECT_EQ(Count(), L"10 / 24");
  input::Key(VK_RETURN);
  ASSERT_TRUE(Eventually([&] { return !engine.played.empty(); })) << "Enter plays";
  EXPECT_EQ(engine.played.front(), temp_dir + L"\\Clip 20.mp4");
  EXPECT_TRUE(panel->IsFindOpen()) << "the box stays for the next search";

  View()->SetSelectedNode(0);
  input::Key(VK_DOWN);
  ASSERT_TRUE(Eventually([&] { return window->Manager().GetFocus() == View(); })) << "↓ goes into the list";
  EXPECT_EQ(View()->GetSelectedNode(), RowOf(L"Clip 20.mp4")) << "at the first match";
  input::Key(VK_DOWN);
  EXPECT_TRUE(Eventually([&] { return View()->GetSelectedNode() == RowOf(L"Clip 21.mp4"); }))
      << "the list's keys move among the matches";
  input::Key(VK_ESCAPE);
  EXPECT_TRUE(Eventually([&] { return !panel->IsFindOpen(); })) << "Esc in the narrowed list ends the find too";
  EXPECT_EQ(View()->GetSelectedNode(), RowOf(L"Clip 21.mp4")) << "the row the user chose stays selected";
}

TEST_F(LocalListFindTest, TheFindButtonOpensTheBoxAndReadersReadItAndTheCount) {
  Layout();
  const RECT button = panel->FindButton()->GetPos();
  input::Click(Hwnd(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return panel->IsFindOpen() && BoxFocused(); }));
  TypeText(L"b");
  const DuiLib::TAccessibleInfo box = DuiLib::DescribeForReader(*panel->FindEdit());
  EXPECT_EQ(box.role, ROLE_SYSTEM_TEXT);
  EXPECT_EQ(box.name, L"在播放列表中查找");
  EXPECT_EQ(box.value, L"b");
  const DuiLib::TAccessibleInfo count = DuiLib::DescribeForReader(*panel->FindCountLabel());
  EXPECT_EQ(count.role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(count.name, L"2 / 24");
  const DuiLib::TAccessibleInfo find = DuiLib::DescribeForReader(*panel->FindButton());
  EXPECT_EQ(find.role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(find.name, L"查找 (Ctrl+F)");
}

TEST_F(LocalListFindTest, DeleteReachesOnlyWhatTheNarrowedListShows) {
  OpenByKeys();
  TypeText(L"b1");
  ASSERT_EQ(Listed(), (Names{L"Beta", L"b1.mp4"}));
  // The folder row selected: what the user sees of it is its one listed video.
  View()->SetSelectedNode(RowOf(L"Beta"));
  window->Manager().SetFocus(View());
  input::Key(VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"b1.mp4") == 0; })) << "the listed video goes";
  EXPECT_NE(RowOf(L"第二集 b2.mp4"), 0u) << "the folder's hidden video stays";
  EXPECT_NE(RowOf(L"Beta"), 0u);
  EXPECT_EQ(Count(), L"0 / 23");

  // Deleting a listed video passes the selection to the next listed one,
  // never to a hidden row.
  panel->FindEdit()->SetText(L"");
  input::KeyWithModifier(VK_CONTROL, 'F');
  TypeText(L"a");
  ASSERT_EQ(Listed(), (Names{L"Alpha", L"a1.mp4", L"a2.mp4"}));
  View()->SetSelectedNode(RowOf(L"a1.mp4"));
  window->Manager().SetFocus(View());
  input::Key(VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"a1.mp4") == 0; }));
  EXPECT_EQ(View()->GetSelectedNode(), RowOf(L"a2.mp4"));
  input::Key(VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"a2.mp4") == 0; }));
  EXPECT_EQ(RowOf(L"Alpha"), 0u) << "the emptied folder goes";
  EXPECT_EQ(View()->GetSelectedNode(), 0u) << "nothing listed is left to select";
  input::Key(VK_DELETE);
  duilib_test::PumpFor(200);
  EXPECT_EQ(store->AllVideos().size(), 21u) << "Delete with nothing selected deletes nothing";
}

TEST_F(LocalListFindTest, RowsFiledWhileFindingAreListedWhenTheyMatch) {
  OpenByKeys();
  TypeText(L"new");
  EXPECT_EQ(Count(), L"0 / 24");
  AddLoose(MakeMedia(L"other.mp4"));
  AddLoose(MakeMedia(L"A NEW clip.mp4"));
  Layout();
  EXPECT_EQ(Listed(), (Names{L"A NEW clip.mp4"}));
  EXPECT_EQ(Count(), L"1 / 26");
  input::Key(VK_ESCAPE);
  ASSERT_TRUE(Eventually([&] { return !panel->IsFindOpen(); }));
  Layout();
  EXPECT_EQ(Listed().back(), L"A NEW clip.mp4");
  EXPECT_EQ(Listed().size(), 2u + 22u);  // two closed folders and the 22 loose videos
}

}  // namespace
}  // namespace locallist_test

namespace locallist_test {
namespace {

// The narrowest list the window allows, with a six-digit count: the header's
// buttons, the find button among them, all stay inside the panel; the title
// and count give way.
TEST_F(LocalListTest, TheHeaderKeepsEveryButtonInTheNarrowestList) {
  OpenPanel(240, 200);
  AddLoose(MakeMedia(L"a.mp4"));
  Layout();
  panel->ShowCount(100000, false);
  Layout();
  const RECT whole = panel->GetPos();
  for (const wchar_t* name : {L"findbtn", L"addfile", L"delfile", L"localloop", L"localmenu"}) {
    DuiLib::CControlUI* button = window->Find(name);
    ASSERT_NE(button, nullptr) << base::WideToUtf8(name);
    const RECT rc = button->GetPos();
    EXPECT_TRUE(rc.right > rc.left && rc.left >= whole.left && rc.right <= whole.right) << base::WideToUtf8(name);
  }
}

}  // namespace
}  // namespace locallist_test
