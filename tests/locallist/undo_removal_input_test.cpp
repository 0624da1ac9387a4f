// Undo of a delete and of a clear as a person does it: the delete button or
// the Delete key, then the notice's "撤销" link or Ctrl+Z.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/common_dlg.h"
#include "local_list_fixture.h"
#include "locallist/list_commands.h"
#include "locallist/removal_notice.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;
using Names = std::vector<std::wstring>;

class UndoRemovalInputTest : public LocalListTest {
 protected:
  void SetUp() override {
    OpenPanel();
    store->AddFolder(MakeFolder(L"Alpha", {L"a1.mp4", L"a2.mp4"}));
    AddLoose(MakeMedia(L"first.mp4"));
    AddLoose(MakeMedia(L"second.mp4"));
    AddLoose(MakeMedia(L"third.mp4"));
    View()->ExpandNode(RowOf(L"Alpha"), 1);
    Layout();
    ASSERT_TRUE(input::Activate(Hwnd()));
    before_rows = AllRows();
    before_file = store->GetDocumentText();
  }

  // Every row in order, a folder's rows after it.
  Names AllRows() const {
    Names rows;
    for (const std::wstring& top : RowNames()) {
      rows.push_back(top);
      const TreeNodeId id = RowOf(top);
      if (View()->GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
        for (const std::wstring& child : RowNames(id)) rows.push_back(L"  " + child);
      }
    }
    return rows;
  }

  void ClickRow(const std::wstring& name) {
    const TreeNodeId id = RowOf(name);
    const RECT rc = RowRect(id);
    input::Click(Hwnd(), (rc.left + rc.right) * 2 / 3, (rc.top + rc.bottom) / 2);
    ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == id; }));
  }

  DuiLib::CNoticeUI* Notice() const { return panel->Notice(); }

  void ExpectAsBefore() {
    EXPECT_EQ(AllRows(), before_rows);
    EXPECT_EQ(store->GetDocumentText(), before_file);
    EXPECT_TRUE(View()->IsVisible());
  }

  Names before_rows;
  std::wstring before_file;
};

TEST_F(UndoRemovalInputTest, TheDeleteButtonsRowComesBackFromTheNoticesLink) {
  ClickRow(L"second.mp4");
  DuiLib::CControlUI* del = window->Find(L"delfile");
  ASSERT_NE(del, nullptr);
  const RECT button = del->GetPos();
  input::Click(Hwnd(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"second.mp4") == 0; }));

  ASSERT_TRUE(Notice()->IsVisible());
  EXPECT_EQ(Notice()->GetText(), L"已删除“second.mp4”");
  EXPECT_EQ(Notice()->GetLinkText(), locallist::kUndoLink);
  EXPECT_EQ(Notice()->GetShowMs(), 10000u);
  Layout();
  const RECT link = Notice()->GetLinkRect();
  ASSERT_FALSE(::IsRectEmpty(&link));
  input::Click(Hwnd(), (link.left + link.right) / 2, (link.top + link.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"second.mp4") != 0; }));

  ExpectAsBefore();
  EXPECT_EQ(View()->GetSelectedNode(), RowOf(L"second.mp4"));
  EXPECT_FALSE(Notice()->IsVisible());
}

TEST_F(UndoRemovalInputTest, CtrlZBringsBackADeletedFolderAfterTheNoticeWentAndThenDoesNothing) {
  ClickRow(L"Alpha");  // a click toggles the folder: it closes
  ASSERT_TRUE(Eventually([&] { return !View()->IsNodeExpanded(RowOf(L"Alpha")); }));
  before_rows = AllRows();
  before_file = store->GetDocumentText();
  input::Key(VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowOf(L"Alpha") == 0; }));
  ASSERT_TRUE(Notice()->IsVisible());
  EXPECT_EQ(Notice()->GetShowMs(), 10000u);

  // Its time is up: the toolkit's timer event for it, as the window delivers it.
  DuiLib::TEventUI elapsed;
  elapsed.Type = DuiLib::kEventTimer;
  elapsed.wParam = DuiLib::CNoticeUI::kHideTimer;
  Notice()->Event(elapsed);
  EXPECT_FALSE(Notice()->IsVisible());

  input::KeyWithModifier(VK_CONTROL, 'Z');
  ASSERT_TRUE(Eventually([&] { return RowOf(L"Alpha") != 0; }));
  ExpectAsBefore();
  EXPECT_FALSE(View()->IsNodeExpanded(RowOf(L"Alpha")));

  // Nothing left to undo: a second Ctrl+Z changes nothing.
  input::KeyWithModifier(VK_CONTROL, 'Z');
  duilib_test::PumpFor(200);
  ExpectAsBefore();
}

// Runs `step` from inside whatever loop is running (the prompt's modal one)
// until it answers true.
std::function<bool()>& Step() {
  static std::function<bool()> step;
  return step;
}
void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  std::function<bool()> step = std::move(Step());
  Step() = nullptr;
  if (!step) return;
  if (step()) {
    ::KillTimer(nullptr, id);
  } else {
    Step() = std::move(step);
  }
}
void RunInsideLoops(std::function<bool()> step) {
  Step() = std::move(step);
  ::SetTimer(nullptr, 0, 30, &OnStepTimer);
}

// Clears the list as a person does: the command, then the prompt's OK.
void ClearThroughThePrompt(CPowerLocalListUI* view) {
  bool clicked = false;
  RunInsideLoops([&] {
    const HWND box = ::FindWindowW(L"UICommondlg", nullptr);
    CCommondlg* dialog = view->OpenDialog();
    if (!box || !::IsWindowVisible(box) || !dialog) return false;
    DuiLib::CControlUI* ok = dialog->FindControl(L"btnOK");
    if (!ok) return false;
    const RECT rc = ok->GetPos();
    input::Click(box, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    clicked = true;
    return true;
  });
  view->OnMenuCommand(locallist::kCommandClearList);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return clicked && !::FindWindowW(L"UICommondlg", nullptr); }, 5000));
}

TEST_F(UndoRemovalInputTest, CtrlZAfterAClearBringsEveryRowBack) {
  ClearThroughThePrompt(View());
  ASSERT_TRUE(RowNames().empty());
  ASSERT_TRUE(Notice()->IsVisible());
  EXPECT_EQ(Notice()->GetText(), locallist::kClearedNotice);
  EXPECT_EQ(Notice()->GetLinkText(), locallist::kUndoLink);
  EXPECT_FALSE(View()->IsVisible());

  ASSERT_TRUE(input::Activate(Hwnd()));
  input::KeyWithModifier(VK_CONTROL, 'Z');
  ASSERT_TRUE(Eventually([&] { return !RowNames().empty(); }));
  ExpectAsBefore();
  EXPECT_TRUE(View()->IsNodeExpanded(RowOf(L"Alpha")));
  EXPECT_FALSE(Notice()->IsVisible());
}

TEST_F(UndoRemovalInputTest, ScreenshotUndoNoticeAfterAClear) {
  ClearThroughThePrompt(View());
  ASSERT_TRUE(Notice()->IsVisible());
  Layout();
  const RECT link = Notice()->GetLinkRect();
  ASSERT_FALSE(::IsRectEmpty(&link));
  // The link is drawn in the link colour (blue well above red).
  bool accent = false;
  for (int x = link.left; x < link.right && !accent; ++x) {
    for (int y = link.top; y < link.bottom && !accent; ++y) {
      const DWORD p = duilib_test::ReadPixel(Hwnd(), x, y);
      accent = (p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x70;
    }
  }
  EXPECT_TRUE(accent);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"notice_undo_after_clear"));
}

}  // namespace
}  // namespace locallist_test
