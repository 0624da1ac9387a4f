// OrvaPlay.exe as a screen reader meets it: another process reads its
// windows through MSAA (AccessibleObjectFromWindow, the objects the program
// hands out for WM_GETOBJECT) and hears its focus and selection events while
// the real mouse and keys drive it.

#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessible_tree.h"
#include "base/strings.h"
#include "play_list_file.h"
#include "program_view.h"
#include "shell_process.h"
#include "support/test_window.h"

namespace screen_reader {
namespace {

namespace input = duilib_test::real_input;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;

constexpr wchar_t kMenuClass[] = L"CMenuWndUI";
constexpr wchar_t kMessageBoxClass[] = L"UICommondlg";

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A folder of three videos (open) and two loose videos.
struct Library {
  std::wstring dir;
  std::wstring folder;
  std::vector<std::wstring> files;

  Library() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    dir = std::wstring(temp) + L"orva_screen_reader_" + std::to_wstring(::GetCurrentProcessId());
    folder = dir + L"\\旅行 2026";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring media = L"media\\";
    const std::pair<std::wstring, std::wstring> copies[] = {
        {L"clip_h264_aac.mp4", dir + L"\\海边的日落.mp4"},
        {L"clip_h264_aac.mkv", dir + L"\\city walk.mkv"},
        {L"clip_h264_aac.mp4", folder + L"\\第一天 出发.mp4"},
        {L"clip_mpeg4_mp3.avi", folder + L"\\第二天 山顶.avi"},
        {L"clip_wmv2_wma.wmv", folder + L"\\第三天 回家.wmv"},
    };
    for (const auto& [source, target] : copies) {
      if (::CopyFileW((media + source).c_str(), target.c_str(), FALSE)) files.push_back(target);
    }
  }
  ~Library() {
    for (const std::wstring& file : files) ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(folder.c_str());
    ::RemoveDirectoryW(dir.c_str());
  }
  bool complete() const { return files.size() == 5; }

  std::string Xml() const {
    const auto utf8 = [](const std::wstring& text) { return base::WideToUtf8(text); };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n"
        "\t<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217102\" ExpandFolder=\"" +
        utf8(folder) + "\" />\n";
    for (size_t i = 0; i < 2; ++i) {
      xml += "\t<VideoId VideoPath=\"" + utf8(files[i]) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
             "FolderPath=\"" + utf8(dir) + "\" Duration=\"0\" />\n";
    }
    xml += "\t<FolderId FolderPath=\"" + utf8(folder) + "\" LastPlayVideo=\"\">\n";
    for (size_t i = 2; i < files.size(); ++i) {
      xml += "\t\t<VideoId VideoPath=\"" + utf8(files[i]) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"1\" "
             "FolderPath=\"" + utf8(folder) + "\" Duration=\"0\" />\n";
    }
    xml += "\t</FolderId>\n</Root>\n";
    return xml;
  }
};

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "another player is still running";
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ::DeleteFileW(e2e::PlayListPath().c_str());
    library_ = std::make_unique<Library>();
    ASSERT_TRUE(library_->complete()) << "the test clips could not be copied";
    e2e::WriteFileBytes(e2e::PlayListPath(), library_->Xml());
    shell_ = std::make_unique<e2e::ShellProcess>(L"");
    ASSERT_TRUE(shell_->started());
    window_ = e2e::WaitForMainWindow(shell_->id(), 20000);
    ASSERT_NE(window_, nullptr);
    // The rows are there once a reader can read all six of them.
    ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 6; }, 10000)) << "the list's rows never showed";
    RECT client{};
    ::GetClientRect(window_, &client);
    input::MoveTo(window_, client.right / 3, client.bottom / 2);
  }
  void TearDown() override {
    if (shell_ && window_ && ::IsWindow(window_)) {
      ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      shell_->WaitForExit(20000);
    }
    shell_.reset();
    ::DeleteFileW(e2e::PlayListPath().c_str());
    library_.reset();
    ::CoUninitialize();
  }

  AccessibleNode Read(HWND window) const {
    AccessibleNode root;
    EXPECT_TRUE(ReadWindow(window, &root)) << "the window gave a reader no object";
    return root;
  }
  // The list (the one with rows) and its rows, as read now.
  AccessibleNode List() const {
    const AccessibleNode root = Read(window_);
    const auto lists = FindAll(root, [](const AccessibleNode& n) {
      return n.role == ROLE_SYSTEM_LIST && !n.children.empty();
    });
    return lists.empty() ? AccessibleNode{} : *lists.front();
  }
  std::vector<AccessibleNode> Rows() const { return List().children; }

  std::unique_ptr<Library> library_;
  std::unique_ptr<e2e::ShellProcess> shell_;
  HWND window_ = nullptr;
};

// The main window: named by its title; the list's rows are outline items
// (the folder, open, at level 0; its videos at level 1) and list items (the
// loose videos), every one placed inside the list; icon buttons say their
// tooltips.
TEST_F(ScreenReaderTest, TheMainWindowReadsAsNamedButtonsAndAListOfRowsWithLevelsAndStates) {
  const AccessibleNode root = Read(window_);
  EXPECT_EQ(root.role, ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Utf8(root.name), Utf8(e2e::kMainWindowTitle));

  const AccessibleNode list = List();
  EXPECT_EQ(list.value, L"6") << "the count of listed rows";
  const std::vector<AccessibleNode>& rows = list.children;
  ASSERT_EQ(rows.size(), 6u);
  struct Expected {
    const wchar_t* name;
    long role;
    const wchar_t* level;
    long state;  // besides selectable
  } const expected[] = {
      {L"旅行 2026", ROLE_SYSTEM_OUTLINEITEM, L"0", STATE_SYSTEM_EXPANDED},
      {L"第一天 出发", ROLE_SYSTEM_OUTLINEITEM, L"1", 0},
      {L"第二天 山顶", ROLE_SYSTEM_OUTLINEITEM, L"1", 0},
      {L"第三天 回家", ROLE_SYSTEM_OUTLINEITEM, L"1", 0},
      {L"", ROLE_SYSTEM_LISTITEM, L"", 0},
      {L"", ROLE_SYSTEM_LISTITEM, L"", 0},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + ": " + Utf8(rows[i].name));
    EXPECT_EQ(rows[i].role, expected[i].role);
    EXPECT_FALSE(rows[i].name.empty());
    EXPECT_TRUE(Contains(rows[i].name, expected[i].name));
    EXPECT_EQ(rows[i].value, expected[i].level);
    EXPECT_TRUE(rows[i].Has(STATE_SYSTEM_SELECTABLE));
    if (expected[i].state) {
      EXPECT_TRUE(rows[i].Has(expected[i].state));
    }
    EXPECT_FALSE(rows[i].Has(STATE_SYSTEM_COLLAPSED));
    RECT inside{};
    EXPECT_TRUE(::IntersectRect(&inside, &rows[i].screen, &list.screen) && ::EqualRect(&inside, &rows[i].screen))
        << "a row lies inside its list";
  }
  // The loose videos, in either order of the sort.
  const std::wstring loose = rows[4].name + L"|" + rows[5].name;
  EXPECT_TRUE(Contains(loose, L"海边的日落") && Contains(loose, L"city walk")) << Utf8(loose);

  // Icon buttons by their tooltips, the menu button by its text.
  for (const wchar_t* tip : {L"添加", L"删除", L"关闭", L"最小化", L"最大化", L"欧瓦影音"}) {
    EXPECT_NE(FindByName(root, ROLE_SYSTEM_PUSHBUTTON, tip), nullptr) << Utf8(tip);
  }
  // Hidden controls are not read: the restore button shows only when maximised.
  EXPECT_EQ(FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"还原"), nullptr);
}

// A click on a row: the reader hears the selection and the focus land on
// that row and reads it selected and focused, and no other row selected;
// ↓ is heard as the focus on the next row, ← on the folder as its closing.
// Tab then moves the focus through controls the reader hears by name.
TEST_F(ScreenReaderTest, ClickAndTabAreHeardAsSelectionAndFocusEvents) {
  EventListener listener(shell_->id());
  ASSERT_TRUE(listener.listening());
  ASSERT_TRUE(input::Activate(window_));
  const std::vector<AccessibleNode> before = Rows();
  ASSERT_EQ(before.size(), 6u);
  const std::wstring second = before[2].name;

  const POINT p = journeys::RowPoint(window_, 2);
  input::Click(window_, p.x, p.y);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_SELECTION);
    return e && e->name == second;
  }, 5000)) << "no selection event for " << Utf8(second);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->name == second && e->role == ROLE_SYSTEM_OUTLINEITEM;
  }, 5000)) << "no focus event for the row";

  const std::vector<AccessibleNode> after = Rows();
  ASSERT_EQ(after.size(), 6u);
  EXPECT_TRUE(after[2].Has(STATE_SYSTEM_SELECTED));
  EXPECT_TRUE(after[2].Has(STATE_SYSTEM_FOCUSED));
  for (size_t i = 0; i < after.size(); ++i) {
    if (i != 2) {
      EXPECT_FALSE(after[i].Has(STATE_SYSTEM_SELECTED)) << i;
    }
  }

  // ↓ moves the selection: the reader hears the next row take the focus.
  const std::wstring third = after[3].name;
  input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->name == third && e->Has(STATE_SYSTEM_SELECTED);
  }, 5000)) << "↓ was not heard as the focus on " << Utf8(third);
  // Closing the folder with ← on its row is heard as a state change.
  input::Key(VK_HOME);
  listener.Clear();
  input::Key(VK_LEFT);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_STATECHANGE);
    return e && e->role == ROLE_SYSTEM_OUTLINEITEM && e->Has(STATE_SYSTEM_COLLAPSED);
  }, 5000)) << "the folder closed unheard";
  EXPECT_TRUE(PumpUntil([&] { return Rows().size() == 3; }, 5000)) << "the folder's videos left the list";

  std::vector<std::wstring> focused;
  ASSERT_TRUE(input::Activate(window_));
  for (int i = 0; i < 3; ++i) {
    listener.Clear();
    input::Key(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return listener.Last(EVENT_OBJECT_FOCUS) != nullptr; }, 5000)) << "Tab " << i;
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    EXPECT_FALSE(e->name.empty()) << "Tab " << i << " reached a control without a name";
    EXPECT_TRUE(e->Has(STATE_SYSTEM_FOCUSED)) << Utf8(e->name);
    focused.push_back(e->name);
  }
  EXPECT_NE(focused[0], focused[1]);
  EXPECT_NE(focused[1], focused[2]);
}

// Several rows selected, as a reader reads a list of the system: the list
// says it takes several (Shift and Ctrl), every selected row reads
// selected, only the keyboard's row reads focused, the list answers its
// selection with all of them in view order, and Shift and Ctrl clicks are
// heard as a change within the list, a row added and a row taken away.
TEST_F(ScreenReaderTest, ASelectionOfSeveralRowsIsReadAndHeardRowByRow) {
  EventListener listener(shell_->id());
  ASSERT_TRUE(listener.listening());
  ASSERT_TRUE(input::Activate(window_));
  const AccessibleNode list = List();
  EXPECT_TRUE(list.Has(STATE_SYSTEM_MULTISELECTABLE));
  EXPECT_TRUE(list.Has(STATE_SYSTEM_EXTSELECTABLE));
  const std::vector<AccessibleNode> rows = list.children;
  ASSERT_EQ(rows.size(), 6u);
  const auto click = [&](int row, WORD modifier) {
    const POINT p = journeys::RowPoint(window_, row);
    if (modifier) {
      input::ClickWithModifier(window_, p.x, p.y, modifier);
    } else {
      input::Click(window_, p.x, p.y);
    }
  };
  const auto heard = [&](DWORD event, const std::wstring& name) {
    return PumpUntil([&] {
      const HeardEvent* e = listener.Last(event);
      return e && e->name == name;
    }, 5000);
  };
  // The rows read selected are exactly these, the focused one is `focus`,
  // and the list's selection names them in order.
  const auto read_as = [&](std::vector<size_t> selected, size_t focus) {
    const AccessibleNode now = List();
    if (now.children.size() != rows.size()) return false;
    std::vector<std::wstring> names;
    for (size_t i = 0; i < now.children.size(); ++i) {
      const bool want = std::find(selected.begin(), selected.end(), i) != selected.end();
      if (now.children[i].Has(STATE_SYSTEM_SELECTED) != want) return false;
      if (now.children[i].Has(STATE_SYSTEM_FOCUSED) != (i == focus)) return false;
      if (want) names.push_back(now.children[i].name);
    }
    return now.selection == names;
  };

  click(1, 0);
  ASSERT_TRUE(heard(EVENT_OBJECT_FOCUS, rows[1].name));
  listener.Clear();
  click(3, VK_SHIFT);
  EXPECT_TRUE(PumpUntil([&] { return listener.Last(EVENT_OBJECT_SELECTIONWITHIN) != nullptr; }, 5000))
      << "Shift+click unheard";
  EXPECT_TRUE(heard(EVENT_OBJECT_FOCUS, rows[3].name)) << "the focus goes to the clicked row";
  EXPECT_TRUE(PumpUntil([&] { return read_as({1, 2, 3}, 3); }, 3000)) << "rows 1 to 3, the focus on 3";

  click(4, VK_CONTROL);
  EXPECT_TRUE(heard(EVENT_OBJECT_SELECTIONADD, rows[4].name)) << "Ctrl+click adds a row";
  click(2, VK_CONTROL);
  EXPECT_TRUE(heard(EVENT_OBJECT_SELECTIONREMOVE, rows[2].name)) << "Ctrl+click takes one away";
  EXPECT_TRUE(PumpUntil([&] { return read_as({1, 3, 4}, 2); }, 3000))
      << "the focus stays on the row taken away, unselected";

  click(5, 0);
  EXPECT_TRUE(PumpUntil([&] { return read_as({5}, 5); }, 3000)) << "a plain click: one row again";
}

// The row menu is a popup menu of named items, one with a submenu; the
// arrow keys move through it and the reader hears each item.
TEST_F(ScreenReaderTest, TheRowMenuReadsAsMenuItemsAndFollowsTheArrowKeys) {
  EventListener listener(shell_->id());
  const POINT p = journeys::RowPoint(window_, 4);
  input::RightClick(window_, p.x, p.y);
  const HWND menu = journeys::WaitForProcessWindow(shell_->id(), kMenuClass, 5000);
  ASSERT_NE(menu, nullptr);
  PumpFor(200);
  const AccessibleNode root = Read(menu);
  const auto items = FindAll(root, [](const AccessibleNode& n) { return n.role == ROLE_SYSTEM_MENUITEM; });
  std::vector<std::wstring> names;
  for (const AccessibleNode* item : items) names.push_back(item->name);
  const std::vector<std::wstring> expected = {L"播放", L"删除", L"打开文件所在位置", L"复制路径", L"排序",
                                              L"播放模式", L"停止", L"清空列表"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FindAll(root, [](const AccessibleNode& n) { return n.role == ROLE_SYSTEM_MENUPOPUP; }).size(), 1u);
  EXPECT_EQ(FindAll(root, [](const AccessibleNode& n) { return n.role == ROLE_SYSTEM_SEPARATOR; }).size(), 2u);
  const AccessibleNode* sort = FindByName(root, ROLE_SYSTEM_MENUITEM, L"排序");
  ASSERT_NE(sort, nullptr);
  EXPECT_TRUE(sort->Has(STATE_SYSTEM_HASPOPUP));

  listener.Clear();
  input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->role == ROLE_SYSTEM_MENUITEM && e->name == L"播放";
  }, 5000)) << "the first item was not heard";
  input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->role == ROLE_SYSTEM_MENUITEM && e->name == L"删除";
  }, 5000)) << "the second item was not heard";
  input::Key(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return journeys::FindProcessWindow(shell_->id(), kMenuClass) == nullptr; }, 5000));
}

// The clear-list confirmation reads as a dialog of text and two named
// buttons; the reader's default action on "取消" closes it and keeps the list.
TEST_F(ScreenReaderTest, TheConfirmationReadsAsTextAndButtonsAndTheReaderCanPressCancel) {
  const POINT p = journeys::ListButtonCenter(window_, journeys::ListButton::kMenu);
  input::Click(window_, p.x, p.y);
  ASSERT_TRUE(journeys::ClickMenuItem(shell_->id(), 2, 1));
  const HWND box = journeys::WaitForProcessWindow(shell_->id(), kMessageBoxClass, 5000);
  ASSERT_NE(box, nullptr);
  PumpFor(200);
  const AccessibleNode root = Read(box);
  EXPECT_NE(FindByName(root, ROLE_SYSTEM_STATICTEXT, L"提示"), nullptr);
  EXPECT_NE(FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"确定"), nullptr);
  ASSERT_NE(FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"取消"), nullptr);
  EXPECT_FALSE(FindAll(root, [](const AccessibleNode& n) {
    return n.role == ROLE_SYSTEM_STATICTEXT && n.name != L"提示" && !n.name.empty();
  }).empty()) << "the question itself";

  // Press "取消" as a reader does: its object's default action.
  IAccessible* acc = nullptr;
  ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&acc))));
  bool pressed = false;
  // Depth-first to the button by name.
  std::function<void(IAccessible*)> press = [&](IAccessible* node) {
    long count = 0;
    node->get_accChildCount(&count);
    for (long i = 1; i <= count && !pressed; ++i) {
      VARIANT id;
      ::VariantInit(&id);
      id.vt = VT_I4;
      id.lVal = i;
      IDispatch* dispatch = nullptr;
      if (node->get_accChild(id, &dispatch) != S_OK || !dispatch) continue;
      IAccessible* child = nullptr;
      dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
      dispatch->Release();
      if (!child) continue;
      VARIANT self;
      ::VariantInit(&self);
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      BSTR name = nullptr;
      child->get_accName(self, &name);
      if (name && std::wstring(name) == L"取消") {
        pressed = SUCCEEDED(child->accDoDefaultAction(self));
      } else {
        press(child);
      }
      ::SysFreeString(name);
      child->Release();
    }
  };
  press(acc);
  acc->Release();
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(PumpUntil([&] { return journeys::FindProcessWindow(shell_->id(), kMessageBoxClass) == nullptr; }, 5000));
  EXPECT_EQ(Rows().size(), 6u) << "cancel kept the list";
}

}  // namespace
}  // namespace screen_reader
