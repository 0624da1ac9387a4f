// OrvaPlay.exe as a screen reader meets it: another process reads its
// windows through MSAA (AccessibleObjectFromWindow, the objects the program
// hands out for WM_GETOBJECT) and hears its focus and selection events while
// the real mouse and keys drive it.

#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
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

constexpr wchar_t kTooltipClass[] = L"OrvaTooltipUI";
// The play-mode button's tooltip for the library's mode (217102, in order).
constexpr wchar_t kPlayModeTip[] = L"顺序播放";
constexpr wchar_t kLongName[] = L"city walk through the old town at night, from the harbour up to the hill.mkv";

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A folder of three videos (open) and two loose videos: one 20 s long, one
// whose name is longer than its row.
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
        {L"clock_h264_aac.mp4", dir + L"\\海边的日落.mp4"},
        {L"clip_h264_aac.mkv", dir + L"\\" + kLongName},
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
  const bool pressed = DoDefaultAction(box, ROLE_SYSTEM_PUSHBUTTON, L"取消");
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(PumpUntil([&] { return journeys::FindProcessWindow(shell_->id(), kMessageBoxClass) == nullptr; }, 5000));
  EXPECT_EQ(Rows().size(), 6u) << "cancel kept the list";
}

// Seconds of the first time in a slider's "m:ss / m:ss"; -1 when it is not one.
int FirstSeconds(const std::wstring& value) {
  int minutes = 0, seconds = 0, total_minutes = 0, total_seconds = 0;
  if (swscanf(value.c_str(), L"%d:%d / %d:%d", &minutes, &seconds, &total_minutes, &total_seconds) != 4) return -1;
  return minutes * 60 + seconds;
}

const AccessibleNode* Slider(const AccessibleNode& root, const wchar_t* name) {
  return FindByName(root, ROLE_SYSTEM_SLIDER, name);
}

// Presses Tab until the reader hears the focus on the named object; false
// after `presses` without it.
bool TabTo(EventListener& listener, const std::wstring& name, int presses = 30) {
  for (int i = 0; i < presses; ++i) {
    listener.Clear();
    input::Key(VK_TAB);
    if (!PumpUntil([&] { return listener.Last(EVENT_OBJECT_FOCUS) != nullptr; }, 3000)) return false;
    if (listener.Last(EVENT_OBJECT_FOCUS)->name == name) return true;
  }
  return false;
}

// The seek bar and the volume are sliders: named, valued as the bar shows
// its time ("0:03 / 0:20") and the volume ("80%"), unavailable while nothing
// plays. While a video plays the reader hears the seek bar's value change a
// few times a second at most; Tab reaches both bars and → raises the volume.
TEST_F(ScreenReaderTest, TheSeekAndVolumeBarsAreSlidersThatSpeakTheirValue) {
  AccessibleNode root = Read(window_);
  const AccessibleNode* seek = Slider(root, L"播放进度");
  ASSERT_NE(seek, nullptr) << "the seek bar is a slider named for readers";
  EXPECT_TRUE(seek->Has(STATE_SYSTEM_UNAVAILABLE)) << "nothing plays yet";
  EXPECT_EQ(seek->value, L"0:00 / 0:00");

  EventListener listener(shell_->id());
  ASSERT_TRUE(listener.listening());
  const std::vector<AccessibleNode> rows = Rows();
  int clock_row = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Contains(rows[i].name, L"海边的日落")) clock_row = static_cast<int>(i);
  }
  ASSERT_GE(clock_row, 4);
  const POINT p = journeys::RowPoint(window_, clock_row);
  input::DoubleClick(window_, p.x, p.y);
  ASSERT_TRUE(PumpUntil([&] {
    const AccessibleNode now = Read(window_);
    const AccessibleNode* bar = Slider(now, L"播放进度");
    return bar && !bar->Has(STATE_SYSTEM_UNAVAILABLE) && Contains(bar->value, L" / 0:20") &&
           FirstSeconds(bar->value) >= 1;
  }, 15000)) << "the clip never played";

  listener.Clear();
  const DWORD start = ::GetTickCount();
  PumpFor(3000);
  const double seconds = (::GetTickCount() - start) / 1000.0;
  int changes = 0;
  for (const HeardEvent& e : listener.heard()) {
    if (e.event == EVENT_OBJECT_VALUECHANGE && e.name == L"播放进度") {
      ++changes;
      EXPECT_GE(FirstSeconds(e.value), 1) << Utf8(e.value);
    }
  }
  EXPECT_GE(changes, 1) << "a playing bar tells its time";
  EXPECT_LE(changes, static_cast<int>(seconds * 2) + 1) << "a few value changes a second at most";

  root = Read(window_);
  const AccessibleNode* volume = Slider(root, L"音量");
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(volume->Has(STATE_SYSTEM_UNAVAILABLE));
  EXPECT_EQ(volume->value.back(), L'%');
  EXPECT_TRUE(volume->Has(STATE_SYSTEM_FOCUSABLE));

  // Reached with Tab, the bars answer the arrows (the seek bar's keys are
  // the window's seek keys, which Wine 8's media engine cannot carry out;
  // the frame's tests cover them): an arrow on the volume is heard moving it 5 %.
  // Paused first: the 20 s clip must not end (and the next begin) meanwhile.
  ASSERT_TRUE(input::Activate(window_));
  input::Key(VK_SPACE);
  ASSERT_TRUE(PumpUntil([&] {
    const AccessibleNode now = Read(window_);
    const AccessibleNode* play = FindByName(now, ROLE_SYSTEM_PUSHBUTTON, L"播放");
    return play && !play->Has(STATE_SYSTEM_UNAVAILABLE);
  }, 5000)) << "Space did not pause";
  ASSERT_TRUE(TabTo(listener, L"播放进度")) << "Tab never reached the seek bar";
  EXPECT_EQ(listener.Last(EVENT_OBJECT_FOCUS)->role, ROLE_SYSTEM_SLIDER);
  ASSERT_TRUE(TabTo(listener, L"音量")) << "Tab never reached the volume";
  const int before = _wtoi(Slider(Read(window_), L"音量")->value.c_str());
  // Up by → from where it is, or down by ← from the top.
  const bool up = before <= 95;
  listener.Clear();
  input::Key(up ? VK_RIGHT : VK_LEFT);
  const std::wstring expected = std::to_wstring(up ? before + 5 : before - 5) + L"%";
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_VALUECHANGE);
    return e && e->name == L"音量" && e->value == expected;
  }, 5000)) << "the arrow on the volume was not heard moving it from " << before << ", now "
             << Utf8(Slider(Read(window_), L"音量")->value);
}

// Tab and Shift+Tab go round the window in reading order, and the reader
// hears each stop: from the list, the transport bar along the bottom is
// last on the page, so Tab wraps to the caption, then the list's header,
// then the list again.
TEST_F(ScreenReaderTest, TabGoesRoundTheWindowInReadingOrder) {
  EventListener listener(shell_->id());
  ASSERT_TRUE(input::Activate(window_));
  const POINT p = journeys::RowPoint(window_, 4);
  input::Click(window_, p.x, p.y);
  ASSERT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->role == ROLE_SYSTEM_LISTITEM;
  }, 5000));
  PumpFor(500);  // the click's own events are all in
  std::vector<std::wstring> heard;
  for (int i = 0; i < 30; ++i) {
    listener.Clear();
    input::Key(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return listener.Last(EVENT_OBJECT_FOCUS) != nullptr; }, 3000)) << "Tab " << i;
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    if (e->role == ROLE_SYSTEM_LISTITEM || e->role == ROLE_SYSTEM_OUTLINEITEM) break;
    heard.push_back(e->name);
  }
  std::wstring joined;
  for (const std::wstring& name : heard) joined += name + L" | ";
  const std::vector<std::wstring> expected = {
      // the transport bar (nothing plays: only what works without a video)
      L"静音", L"音量", L"全屏 (F11)", L"隐藏列表",
      // the caption
      L"欧瓦影音", L"置顶", L"最小化", L"最大化", L"关闭",
      // the list's header
      L"查找 (Ctrl+F)", L"添加", L"删除", kPlayModeTip, L"播放列表菜单"};
  EXPECT_EQ(heard, expected) << Utf8(joined);

  listener.Clear();
  input::KeyWithModifier(VK_SHIFT, VK_TAB);
  EXPECT_TRUE(PumpUntil([&] {
    const HeardEvent* e = listener.Last(EVENT_OBJECT_FOCUS);
    return e && e->name == L"播放列表菜单";
  }, 3000)) << "Shift+Tab from the list goes back to the header's last button";
}

// The add-link dialog as a reader meets it: its edit, focused and named by
// the label above it, holds what was typed; 确定 is the default button and
// 取消 a button, both pressed by their default action; pressing 确定 as a
// reader does adds the link.
TEST_F(ScreenReaderTest, TheAddLinkDialogReadsItsEditAndButtonsAndTheReaderCanPressOk) {
  const POINT p = journeys::ListButtonCenter(window_, journeys::ListButton::kAdd);
  input::Click(window_, p.x, p.y);
  ASSERT_TRUE(journeys::ClickMenuItem(shell_->id(), 2));
  const HWND box = journeys::WaitForProcessWindow(shell_->id(), kMessageBoxClass, 5000);
  ASSERT_NE(box, nullptr);
  PumpFor(200);
  ASSERT_TRUE(input::Activate(box));
  input::Type(L"http://example.com/reader.mp4");
  PumpFor(200);
  const AccessibleNode root = Read(box);
  const auto edits = FindAll(root, [](const AccessibleNode& n) { return n.role == ROLE_SYSTEM_TEXT; });
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(Utf8(edits[0]->name), Utf8(L"请输入或粘贴要播放的地址："));
  EXPECT_EQ(Utf8(edits[0]->value), "http://example.com/reader.mp4");
  EXPECT_TRUE(edits[0]->Has(STATE_SYSTEM_FOCUSED));
  const AccessibleNode* ok = FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"确定");
  const AccessibleNode* cancel = FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"取消");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(ok->Has(STATE_SYSTEM_DEFAULT));
  EXPECT_FALSE(cancel->Has(STATE_SYSTEM_DEFAULT));
  EXPECT_EQ(ok->default_action, L"Press");
  EXPECT_EQ(cancel->default_action, L"Press");
  EXPECT_NE(FindByName(root, ROLE_SYSTEM_PUSHBUTTON, L"关闭"), nullptr) << "the icon button by its tooltip";

  ASSERT_TRUE(DoDefaultAction(box, ROLE_SYSTEM_PUSHBUTTON, L"确定"));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, 5000));
  EXPECT_TRUE(PumpUntil([&] { return Rows().size() == 7; }, 5000)) << "the link joined the list";
}

// A name longer than its row: the reader hears it whole, and the tooltip at
// the row shows it whole; a name that fits shows no tooltip.
TEST_F(ScreenReaderTest, ACutOffRowIsReadWholeAndItsTooltipShowsTheWholeName) {
  const std::vector<AccessibleNode> rows = Rows();
  int long_row = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Contains(rows[i].name, L"city walk")) long_row = static_cast<int>(i);
  }
  ASSERT_GE(long_row, 4);
  EXPECT_TRUE(Contains(rows[static_cast<size_t>(long_row)].name, kLongName)) << Utf8(rows[static_cast<size_t>(long_row)].name);

  const auto tooltip_over = [&](int row) {
    const POINT p = journeys::RowPoint(window_, row);
    input::MoveTo(window_, p.x, p.y);
    input::MoveTo(window_, p.x + 2, p.y);
    std::wstring text;
    PumpUntil([&] {
      const HWND tip = journeys::FindProcessWindow(shell_->id(), kTooltipClass);
      if (!tip) return false;
      wchar_t buffer[256] = {};
      ::GetWindowTextW(tip, buffer, 256);
      text = buffer;
      return true;
    }, 3000);
    return text;
  };
  EXPECT_EQ(Utf8(tooltip_over(long_row)), Utf8(kLongName));
  // Away, then over a short name: no tooltip comes.
  RECT client{};
  ::GetClientRect(window_, &client);
  input::MoveTo(window_, client.right / 3, client.bottom / 2);
  PumpUntil([&] { return journeys::FindProcessWindow(shell_->id(), kTooltipClass) == nullptr; }, 3000);
  EXPECT_EQ(Utf8(tooltip_over(1)), "") << "第一天 出发 fits its row";
}

}  // namespace
}  // namespace screen_reader
