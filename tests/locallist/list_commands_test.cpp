// The list's commands: the plain decisions behind them, and the commands as a
// person runs them (right click, a menu item, a dialog button) in a real
// window, with the system's pickers and file browser replaced by a recorder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/app_paths.h"
#include "dialogs/common_dlg.h"
#include "duilib/dpi.h"
#include "library/video_folder.h"
#include "library/web_address.h"
#include "base/strings.h"
#include "local_list_fixture.h"
#include "locallist/list_commands.h"
#include "locallist/list_shell.h"
#include "menu/menu_wnd.h"
#include "support/temp_folder.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;
using namespace locallist;
using Names = std::vector<std::wstring>;

// ------------------------------------------------------------ plain decisions

struct SortCase {
  int type, descending, chosen, want_type, want_descending;
};

TEST(ListCommandRules, SortRepeatsReverseAndANewOrderStartsWithSmallerKeys) {
  const SortCase cases[] = {
      // A fresh library says descending; the first sort still goes A to Z.
      {0, 1, kCommandSortByName, kCommandSortByName, 0},
      {kCommandSortByName, 0, kCommandSortByName, kCommandSortByName, 1},  // again: reversed
      {kCommandSortByName, 1, kCommandSortByName, kCommandSortByName, 0},
      // Another key starts ascending whichever way the last one went.
      {kCommandSortByName, 1, kCommandSortBySize, kCommandSortBySize, 0},
      {kCommandSortByName, 0, kCommandSortByType, kCommandSortByType, 0},
      {kCommandSortBySize, 1, kCommandSortByType, kCommandSortByType, 0},
      {kCommandSortByType, 0, kCommandSortByType, kCommandSortByType, 1},
      // A stored order the menu does not offer is a new key too.
      {12345, 1, kCommandSortBySize, kCommandSortBySize, 0},
  };
  for (const SortCase& c : cases) {
    const SortChoice next = NextSort(c.type, c.descending, c.chosen);
    EXPECT_EQ(next.type, c.want_type) << c.type << "/" << c.chosen;
    EXPECT_EQ(next.descending, c.want_descending) << c.type << "," << c.descending << " -> " << c.chosen;
  }
}

struct DialogClickCase {
  OpenDialogKind kind;
  const wchar_t* type;
  const wchar_t* sender;
  DialogClick want;
};

TEST(ListCommandRules, TheOpenDialogsKindDecidesWhatItsOkButtonDoes) {
  using enum DialogClickAction;
  const DialogClickCase cases[] = {
      {OpenDialogKind::kAddLink, L"click", L"btnOK", {kAddLink, true}},
      {OpenDialogKind::kClearList, L"click", L"btnOK", {kClearList, true}},
      // Any other button closes the dialog and does nothing else.
      {OpenDialogKind::kAddLink, L"click", L"btnCancel", {kNothing, true}},
      {OpenDialogKind::kClearList, L"click", L"", {kNothing, true}},
      // Only clicks count.
      {OpenDialogKind::kAddLink, L"killfocus", L"btnOK", {kNothing, false}},
      {OpenDialogKind::kClearList, L"hover", L"btnOK", {kNothing, false}},
      // No dialog open: nothing to act on or to close.
      {OpenDialogKind::kNone, L"click", L"btnOK", {kNothing, false}},
      // Names are compared exactly.
      {OpenDialogKind::kClearList, L"click", L"btnok", {kNothing, true}},
      // A message box (the empty-list notice) only closes, whatever is pressed.
      {OpenDialogKind::kNotice, L"click", L"btnOK", {kNothing, true}},
      {OpenDialogKind::kNotice, L"click", L"btnCancel", {kNothing, true}},
  };
  for (const DialogClickCase& c : cases) {
    const DialogClick got = DecideDialogClick(c.kind, c.type, c.sender);
    EXPECT_EQ(got.action, c.want.action) << static_cast<int>(c.kind) << " " << c.type << " " << c.sender;
    EXPECT_EQ(got.closes, c.want.closes) << static_cast<int>(c.kind) << " " << c.type << " " << c.sender;
  }
}

TEST(ListCommandRules, TheCurrentSortItemShowsItsDirection) {
  EXPECT_EQ(CurrentSortItemText(L"按名称", false), L"按名称  \u2191");
  EXPECT_EQ(CurrentSortItemText(L"按大小", true), L"按大小  \u2193");
}

TEST(ListCommandRules, TheFileDialogsResultGivesEveryChosenPathInOrder) {
  using namespace std::string_literals;
  // Several files: the folder, then each name, then an empty name.
  const std::wstring many = L"C:\\Videos\0b.mp4\0a.mkv\0c.avi\0\0"s;
  EXPECT_EQ(SplitOpenFileResult(many, 10),
            (Names{L"C:\\Videos\\b.mp4", L"C:\\Videos\\a.mkv", L"C:\\Videos\\c.avi"}));
  // One file: one full path, the offset at its name.
  const std::wstring one = L"C:\\Videos\\film.mp4\0\0"s;
  EXPECT_EQ(SplitOpenFileResult(one, 10), (Names{L"C:\\Videos\\film.mp4"}));
  // A drive's root keeps its separator once.
  const std::wstring root = L"D:\\\0x.mp4\0y.mp4\0\0"s;
  EXPECT_EQ(SplitOpenFileResult(root, 4), (Names{L"D:\\x.mp4", L"D:\\y.mp4"}));
  EXPECT_TRUE(SplitOpenFileResult(many, 0).empty());
  EXPECT_TRUE(SplitOpenFileResult(L"", 3).empty());
}

TEST(ListCommandRules, TheWritabilityProbeNeverTouchesTheUsersFiles) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"orva_probe_" + std::to_wstring(::GetCurrentProcessId());
  ::CreateDirectoryW(folder.c_str(), nullptr);
  // Files a user may well have, with the names a careless probe would use.
  for (const wchar_t* name : {L"\\tmpfile", L"\\tmpdir"}) {
    std::ofstream(std::filesystem::path(folder + name), std::ios::binary) << "the user's own";
  }
  EXPECT_TRUE(IsFolderWritable(folder));
  EXPECT_TRUE(IsFolderWritable(folder + L"\\"));
  for (const wchar_t* name : {L"\\tmpfile", L"\\tmpdir"}) {
    std::ifstream in(std::filesystem::path(folder + name), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the user's own") << "probe changed " << name;
  }
  // Nothing else is left behind.
  int entries = 0;
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != L'.' || (found.cFileName[1] && found.cFileName[1] != L'.')) ++entries;
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
  }
  EXPECT_EQ(entries, 2);
  EXPECT_FALSE(IsFolderWritable(folder + L"\\no such folder"));
  ::DeleteFileW((folder + L"\\tmpfile").c_str());
  ::DeleteFileW((folder + L"\\tmpdir").c_str());
  ::RemoveDirectoryW(folder.c_str());
}

TEST(ListCommandRules, TheFileBrowserGetsThePathAsOneQuotedArgument) {
  const std::wstring explorer = L"C:\\Windows\\explorer.exe";
  const struct {
    std::wstring path;
    bool select;
    std::wstring command_line;
  } cases[] = {
      {L"C:\\ev\\a, b", false, L"\"C:\\Windows\\explorer.exe\" \"C:\\ev\\a, b\""},
      {L"D:\\My Videos\\x,y.mp4", true, L"\"C:\\Windows\\explorer.exe\" /select,\"D:\\My Videos\\x,y.mp4\""},
      {L"\\\\server\\share\\\u7535\u5F71", false, L"\"C:\\Windows\\explorer.exe\" \"\\\\server\\share\\\u7535\u5F71\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExplorerCommandLine(explorer, c.path, c.select), c.command_line);
}

// ------------------------------------------------------------ commands in a window

class RecordingShell final : public IListShell {
 public:
  std::vector<std::wstring> PickFiles(HWND) override { return files; }
  std::wstring PickFolder(HWND) override { return folder; }
  void OpenFolder(const std::wstring& folder) override { opened.push_back(folder); }
  void ShowInFolder(const std::wstring& path) override { shown.push_back(path); }
  bool CopyText(HWND, const std::wstring& text) override {
    copied.push_back(text);
    return true;
  }
  std::vector<std::wstring> files;
  std::wstring folder;
  std::vector<std::wstring> opened;
  std::vector<std::wstring> shown;
  std::vector<std::wstring> copied;
};

class ListCommandsTest : public LocalListTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingShell>();
    shell = owned.get();
    SetListShell(std::move(owned));
    OpenPanel();
  }
  void TearDown() override { SetListShell(nullptr); }

  // The open menu window (a menu has the focus while it is open), or null.
  static DuiLib::CMenuWnd* OpenMenuWindow() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
          if (DuiLib::CMenuWnd::FromMenuWindow(hwnd) && ::IsWindowVisible(hwnd)) {
            *reinterpret_cast<HWND*>(out) = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found ? DuiLib::CMenuWnd::FromMenuWindow(found) : nullptr;
  }

  // Right-clicks a row and then clicks the menu item `command`.
  void ChooseFromRowMenu(TreeNodeId row, int command) {
    const POINT p = RowCenter(row);
    input::RightClick(Hwnd(), p.x, p.y);
    DuiLib::CMenuWnd* menu = nullptr;
    ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
    DuiLib::CMenuElementUI* item = menu->GetMenuItemById(command);
    ASSERT_NE(item, nullptr);
    const RECT rc = item->GetPos();
    input::Click(menu->GetHWND(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
  }

  static int ShownMenuWindows() {
    int shown = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM count) -> BOOL {
          if (DuiLib::CMenuWnd::FromMenuWindow(hwnd) && ::IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
  }

  // The item `id` in whichever open menu window shows it (an opened
  // submenu's items live in the submenu's window), or null.
  static DuiLib::CMenuElementUI* ShownMenuItem(int id) {
    struct Search {
      int id;
      DuiLib::CMenuElementUI* found;
    } search{id, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
          auto* search = reinterpret_cast<Search*>(out);
          DuiLib::CMenuWnd* menu = DuiLib::CMenuWnd::FromMenuWindow(hwnd);
          if (menu && ::IsWindowVisible(hwnd)) search->found = menu->GetMenuItemById(search->id);
          return search->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // Clicks the panel's list-menu button and hovers its first item, sort, so
  // that the sort submenu opens; the open list menu, or null.
  DuiLib::CMenuWnd* OpenSortSubmenu() {
    DuiLib::CControlUI* button = window->Find(L"localmenu");
    if (!button) return nullptr;
    const RECT rc = button->GetPos();
    input::Click(Hwnd(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    DuiLib::CMenuWnd* menu = nullptr;
    if (!Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; })) return nullptr;
    RECT menu_client{};
    ::GetClientRect(menu->GetHWND(), &menu_client);
    input::MoveTo(menu->GetHWND(), menu_client.right / 2, 4 + 15);
    if (!Eventually([&] { return ShownMenuWindows() == 2; })) return nullptr;
    duilib_test::PumpFor(100);
    return menu;
  }

  // Whether the accent blue of the check mark shows in the icon column of
  // an open menu item (read back from the screen).
  static bool ShowsCheckMark(DuiLib::CMenuElementUI* item) {
    DuiLib::CPaintManagerUI* manager = item->GetManager();
    if (!manager) return false;
    const RECT rc = item->GetPos();
    const int column = manager->Scale(32);
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.left + column; ++x) {
        const DWORD c = duilib_test::ReadPixel(manager->GetPaintWindow(), x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (b > 180 && b - r > 120 && g > 80) return true;
      }
    }
    return false;
  }

  // Whether the row is shown whole inside the list, after a layout.
  bool IsWhollyInView(TreeNodeId id) {
    const RECT row = RowRect(id);
    const RECT list = View()->GetPos();
    return row.bottom > row.top && row.top >= list.top && row.bottom <= list.bottom;
  }
  // Forty loose rows "r100.mp4" ... "r139.mp4", filed in that order, or the
  // reverse one.
  std::vector<TreeNodeId> FileManyRows(bool reversed = false) {
    std::vector<TreeNodeId> rows;
    for (int i = 0; i < 40; ++i) {
      const int n = reversed ? 139 - i : 100 + i;
      AddLoose(MakeMedia(L"r" + std::to_wstring(n) + L".mp4"));
      rows.push_back(View()->GetLastTopNode());
    }
    Layout();
    return rows;
  }
  int ScrollTop() const { return View()->GetScrollPos().cy; }

  static HWND FindDialog() { return ::FindWindowW(L"UICommondlg", nullptr); }

  // Runs `step` on this thread from inside whatever loop runs it (a modal
  // dialog's too) until it answers true.
  static void RunInsideLoops(std::function<bool()> step) {
    Step() = std::move(step);
    ::SetTimer(nullptr, 0, 30, &OnStepTimer);
  }
  static std::function<bool()>& Step() {
    static std::function<bool()> step;
    return step;
  }
  static void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR id, DWORD) {
    std::function<bool()> step = std::move(Step());
    Step() = nullptr;  // a nested loop inside the step must not run it again
    if (!step) return;
    if (step()) {
      ::KillTimer(nullptr, id);
    } else {
      Step() = std::move(step);
    }
  }

  // Chooses clear list and, once its prompt shows, answers it with `answer`
  // (from inside the prompt's modal loop). The prompt's text.
  std::wstring AnswerClearListPrompt(const std::function<void(HWND box, CCommondlg& dialog)>& answer) {
    std::wstring prompt;
    bool answered = false;
    RunInsideLoops([&] {
      const HWND box = FindDialog();
      CCommondlg* dialog = View()->OpenDialog();
      DuiLib::CControlUI* text = dialog ? dialog->FindControl(L"ShowTest") : nullptr;
      if (!box || !::IsWindowVisible(box) || !text) return false;
      prompt = text->GetText();
      answer(box, *dialog);
      answered = true;
      return true;
    });
    View()->OnMenuCommand(kCommandClearList);
    EXPECT_TRUE(Eventually([&] { return answered && FindDialog() == nullptr; }));
    EXPECT_EQ(View()->OpenDialog(), nullptr);
    return prompt;
  }
  static void ClickControl(HWND box, CCommondlg& dialog, const wchar_t* name) {
    DuiLib::CControlUI* control = dialog.FindControl(name);
    ASSERT_NE(control, nullptr) << base::WideToUtf8(name);
    const RECT rc = control->GetPos();
    input::Click(box, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }

  RecordingShell* shell = nullptr;
};

TEST_F(ListCommandsTest, TheRowMenuOffersTheSelectionItemsOnlyForASelectedRow) {
  const std::wstring path = MakeMedia(L"film.mp4");
  const TreeNodeId row = AddLoose(path)->GetNodeId();
  Layout();
  const POINT p = RowCenter(row);
  input::RightClick(Hwnd(), p.x, p.y);
  DuiLib::CMenuWnd* menu = nullptr;
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  for (int command : kSelectionCommands) {
    ASSERT_NE(menu->GetMenuItemById(command), nullptr) << command;
    EXPECT_TRUE(menu->GetMenuItemById(command)->IsEnabled()) << command;
  }
  // The current play mode is checked, the others are not.
  ASSERT_NE(menu->GetMenuItemById(View()->GetPlayMode()), nullptr);
  EXPECT_TRUE(menu->GetMenuItemById(View()->GetPlayMode())->IsChecked());
  EXPECT_FALSE(menu->GetMenuItemById(kCommandPlayModeFirst)->IsChecked());
  input::Key(VK_ESCAPE);
  ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));

  // With the selection gone, they cannot be chosen.
  View()->SetSelectedNode(0);
  View()->ShowRowMenu(POINT{10, 10});
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  for (int command : kSelectionCommands) EXPECT_FALSE(menu->GetMenuItemById(command)->IsEnabled()) << command;
  input::Key(VK_ESCAPE);
  Eventually([&] { return OpenMenuWindow() == nullptr; });
}

TEST_F(ListCommandsTest, CopyLinkAndOpenContainingFolderActOnTheRowUnderTheMenu) {
  const std::wstring path = MakeMedia(L"clip.mp4");
  const TreeNodeId row = AddLoose(path)->GetNodeId();
  Layout();
  ChooseFromRowMenu(row, kCommandCopyLink);
  EXPECT_TRUE(Eventually([&] { return shell->copied == Names{path}; }));
  ChooseFromRowMenu(row, kCommandOpenContainingFolder);
  EXPECT_TRUE(Eventually([&] { return shell->shown == Names{path}; }));
  EXPECT_TRUE(shell->opened.empty());
  EXPECT_EQ(shell->copied, Names{path});
}

TEST_F(ListCommandsTest, CopyLinkOnAFolderCopiesNothingAndOpenFolderOpensIt) {
  const std::wstring folder = MakeFolder(L"Shows", {L"e1.mp4", L"e2.mp4"});
  store->AddFolder(folder);
  Layout();
  const TreeNodeId row = RowOf(L"Shows");
  View()->SetSelectedNode(row);
  View()->OnMenuCommand(kCommandCopyLink);
  EXPECT_TRUE(shell->copied.empty());
  View()->OnMenuCommand(kCommandOpenContainingFolder);
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0], static_cast<CVideoFolder*>(View()->GetNodeData(row))->GetPath());
  EXPECT_TRUE(shell->shown.empty());
}

// A link has no folder of its own: the settings' media folder opens, when it
// exists, and nothing is selected. A file of the user's opens its own folder
// only, whatever the media folder is.
TEST_F(ListCommandsTest, OpenContainingFolderOnALinkOpensTheMediaFolderOnlyWhenItExists) {
  const std::wstring media = MakeFolder(L"link media", {});
  store->SetLinkParser([](std::string_view, ParsedLink* out) {
    out->number = 1;
    out->display_name = "clip.mp4";
    return true;
  });
  CAutoRefPtr<IVideo> link =
      store->AddVideoByPath(L"orvahd://1/AAAA/BBBB/clip.mp4", AddOriginLink, false, L"", false, true, 0, L"", 0);
  ASSERT_TRUE(link && link->IsLink());
  const std::wstring local = MakeMedia(L"own file.mp4");
  const TreeNodeId local_row = AddLoose(local)->GetNodeId();
  const TreeNodeId row = link->GetNodeId();
  Layout();
  const struct {
    const char* label;
    TreeNodeId row;
    std::wstring media_dir;
    Names opened;
    Names shown;
  } cases[] = {
      {"media folder set", row, media, Names{media}, Names{}},
      {"media folder missing", row, media + L"\\gone", Names{}, Names{}},
      {"not set", row, L"", Names{}, Names{}},
      {"a file of the user's, media folder set", local_row, media, Names{}, Names{local}},
  };
  for (const auto& c : cases) {
    ::WritePrivateProfileStringW(L"system", L"media_dir", c.media_dir.c_str(),
                                 app::AppPaths::Get().GetSettingsFile().c_str());
    shell->opened.clear();
    shell->shown.clear();
    View()->SetSelectedNode(c.row);
    View()->OnMenuCommand(kCommandOpenContainingFolder);
    EXPECT_EQ(shell->opened, c.opened) << c.label;
    EXPECT_EQ(shell->shown, c.shown) << c.label;
  }
}

// With the system's own shell: the file browser that opens is the system's,
// and one planted under its name in the current folder never starts.
class SystemFileBrowserTest : public ListCommandsTest {
 protected:
  void SetUp() override {
    ListCommandsTest::SetUp();
    shell = nullptr;
    SetListShell(nullptr);
    planted_ = current_.Join(L"explorer.exe");
    ASSERT_TRUE(::CopyFileW((test_support::ProgramFolder() + L"orva_planted_program.exe").c_str(),
                            planted_.c_str(), FALSE));
    wchar_t saved[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, saved);
    saved_current_ = saved;
    ASSERT_TRUE(::SetCurrentDirectoryW(current_.path().c_str()));
  }
  void TearDown() override {
    ::SetCurrentDirectoryW(saved_current_.c_str());
    ListCommandsTest::TearDown();
  }

  bool PlantedRan() const { return ::GetFileAttributesW((planted_ + L".ran").c_str()) != INVALID_FILE_ATTRIBUTES; }

  // Wine's file browser window names the folder it shows.
  static HWND WaitForBrowser(const std::wstring& folder_name) {
    HWND found = nullptr;
    duilib_test::PumpUntil([&] { return (found = ::FindWindowW(L"ExplorerWClass", folder_name.c_str())) != nullptr; },
                           20000);
    return found;
  }

  test_support::ScopedTempFolder current_{L"current"};
  std::wstring planted_;
  std::wstring saved_current_;
};

TEST_F(SystemFileBrowserTest, OpenContainingFolderStartsTheSystemsExplorerNeverAPlantedOne) {
  store->AddFolder(MakeFolder(L"a, b", {L"e1.mp4"}));
  const TreeNodeId video = AddLoose(MakeFolder(L"clips", {L"clip.mp4"}) + L"\\clip.mp4")->GetNodeId();
  Layout();
  const struct {
    const char* label;
    TreeNodeId row;
    std::wstring browser_title;
  } cases[] = {
      {"folder row, a comma in its name", RowOf(L"a, b"), L"a, b"},
      {"video row", video, L"clips"},
  };
  for (const auto& c : cases) {
    View()->SetSelectedNode(c.row);
    View()->OnMenuCommand(kCommandOpenContainingFolder);
    HWND browser = WaitForBrowser(c.browser_title);
    EXPECT_NE(browser, nullptr) << c.label << ": the system's file browser did not open";
    EXPECT_FALSE(PlantedRan()) << c.label << ": the explorer.exe of the current folder ran";
    if (browser) {
      ::PostMessageW(browser, WM_CLOSE, 0, 0);
      duilib_test::PumpUntil([&] { return !::IsWindow(browser); }, 10000);
    }
  }
}

TEST_F(ListCommandsTest, PlayOnAFolderPlaysItsLastPlayedVideoOrElseItsFirst) {
  store->AddFolder(MakeFolder(L"Season", {L"s1.mp4", L"s2.mp4"}));
  Layout();
  const TreeNodeId row = RowOf(L"Season");
  auto* folder = static_cast<CVideoFolder*>(View()->GetNodeData(row));
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(folder->Videos().size(), 2u);
  View()->SetSelectedNode(row);
  View()->OnMenuCommand(kCommandPlay);
  ASSERT_EQ(engine.played.size(), 1u);
  EXPECT_EQ(engine.played.back(), folder->Videos().front()->GetPath());

  folder->SetLastPlayVideo(folder->Videos().back().get());
  View()->OnMenuCommand(kCommandPlay);
  ASSERT_EQ(engine.played.size(), 2u);
  EXPECT_EQ(engine.played.back(), folder->Videos().back()->GetPath());
}

TEST_F(ListCommandsTest, SortingByNameTwiceReversesTheRowsAndIsKeptInTheFile) {
  for (const wchar_t* name : {L"b.mp4", L"c.mp4", L"a.mp4"}) AddLoose(MakeMedia(name));
  View()->OnMenuCommand(kCommandSortByName);
  EXPECT_EQ(RowNames(), (Names{L"a.mp4", L"b.mp4", L"c.mp4"}));
  View()->OnMenuCommand(kCommandSortByName);
  EXPECT_EQ(RowNames(), (Names{L"c.mp4", L"b.mp4", L"a.mp4"}));
  const std::wstring text = store->GetDocumentText();
  EXPECT_NE(text.find(L"217096"), std::wstring::npos) << "the sort type is in the settings";
}

// The sort submenu, opened and clicked as a person does: the current key
// carries the check mark and its direction, and a new key starts ascending.
TEST_F(ListCommandsTest, TheSortSubmenuChecksTheCurrentKeyWithItsDirection) {
  for (const wchar_t* name : {L"b.mp4", L"c.mp4", L"a.mp4"}) AddLoose(MakeMedia(name));
  Layout();
  const struct Key {
    int command;
    const wchar_t* text;
  } keys[] = {{kCommandSortByName, L"按名称"}, {kCommandSortBySize, L"按大小"}, {kCommandSortByType, L"按类型"}};
  // Opens the submenu, checks what it shows for `current` (0: no order yet),
  // then clicks `choose` (0: closes the menu).
  auto look_and_choose = [&](int current, bool descending, int choose) {
    DuiLib::CMenuWnd* menu = OpenSortSubmenu();
    ASSERT_NE(menu, nullptr) << "the sort submenu";
    for (const Key& key : keys) {
      DuiLib::CMenuElementUI* item = ShownMenuItem(key.command);
      ASSERT_NE(item, nullptr);
      const bool is_current = key.command == current;
      EXPECT_EQ(item->IsChecked(), is_current) << key.command;
      EXPECT_EQ(item->GetText(), is_current ? CurrentSortItemText(key.text, descending) : key.text);
      EXPECT_EQ(ShowsCheckMark(item), is_current) << "check mark on screen for " << key.command;
    }
    if (choose == 0) {
      input::Key(VK_ESCAPE);
      input::Key(VK_ESCAPE);
    } else {
      DuiLib::CMenuElementUI* item = ShownMenuItem(choose);
      ASSERT_NE(item, nullptr);
      const RECT rc = item->GetPos();
      input::Click(item->GetManager()->GetPaintWindow(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
  };
  look_and_choose(0, false, kCommandSortByName);
  EXPECT_TRUE(Eventually([&] { return RowNames() == Names{L"a.mp4", L"b.mp4", L"c.mp4"}; }));
  look_and_choose(kCommandSortByName, false, kCommandSortByName);
  EXPECT_TRUE(Eventually([&] { return RowNames() == Names{L"c.mp4", L"b.mp4", L"a.mp4"}; }));
  look_and_choose(kCommandSortByName, true, kCommandSortByType);
  look_and_choose(kCommandSortByType, false, 0);

  // The row menu's sort items say the same.
  const POINT p = RowCenter(RowOf(L"a.mp4"));
  input::RightClick(Hwnd(), p.x, p.y);
  DuiLib::CMenuWnd* menu = nullptr;
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  EXPECT_TRUE(menu->GetMenuItemById(kCommandSortByType)->IsChecked());
  EXPECT_EQ(menu->GetMenuItemById(kCommandSortByType)->GetText(), CurrentSortItemText(L"按类型", false));
  EXPECT_FALSE(menu->GetMenuItemById(kCommandSortByName)->IsChecked());
  input::Key(VK_ESCAPE);
  EXPECT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
}

// A click on a row, a sort from the menu: the same entry is still selected,
// in sight, and the keys still go on from it.
TEST_F(ListCommandsTest, TheSelectedRowStaysSelectedFocusedAndInSightThroughASort) {
  const std::vector<TreeNodeId> rows = FileManyRows(true);  // r139 first ... r100 last
  const TreeNodeId chosen = rows.front();
  const POINT p = RowCenter(chosen);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == chosen; }));

  // The row's own menu: its sort item opens the sort submenu when hovered.
  input::RightClick(Hwnd(), p.x, p.y);
  DuiLib::CMenuWnd* menu = nullptr;
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  DuiLib::CMenuElementUI* by_name = menu->GetMenuItemById(kCommandSortByName);
  ASSERT_NE(by_name, nullptr);
  DuiLib::CMenuElementUI* sort = DuiLib::AsMenuElement(by_name->GetParent());
  ASSERT_NE(sort, nullptr);
  const RECT sort_rc = sort->GetPos();
  input::MoveTo(menu->GetHWND(), (sort_rc.left + sort_rc.right) / 2, (sort_rc.top + sort_rc.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return ShownMenuWindows() == 2; })) << "the sort submenu";
  duilib_test::PumpFor(100);
  by_name = ShownMenuItem(kCommandSortByName);
  ASSERT_NE(by_name, nullptr);
  const RECT rc = by_name->GetPos();
  input::Click(by_name->GetManager()->GetPaintWindow(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
  ASSERT_TRUE(Eventually([&] { return View()->GetLastTopNode() == chosen; })) << "r139 sorted to the end";

  EXPECT_EQ(View()->GetSelectedNode(), chosen);
  EXPECT_EQ(static_cast<CVideo*>(View()->GetNodeData(chosen))->GetName(), L"r139.mp4");
  EXPECT_TRUE(Eventually([&] { return IsWhollyInView(chosen); })) << "the selected row was scrolled out of sight";
  // The list still has the keys, and they go on from the same row.
  EXPECT_EQ(window->Manager().GetFocus(), static_cast<DuiLib::CControlUI*>(View()));
  input::Key(VK_UP);
  EXPECT_TRUE(Eventually([&] { return View()->GetSelectedNode() == rows[1]; })) << "r138, the row above it now";
}

// Rows added while the list is scrolled elsewhere come into sight; a row
// that lands in sight moves nothing.
TEST_F(ListCommandsTest, AnAddedRowComesIntoSightAndOneAlreadyInSightScrollsNothing) {
  FileManyRows();
  ASSERT_EQ(ScrollTop(), 0);
  shell->files = {MakeMedia(L"zz.mp4")};
  View()->OnMenuCommand(kCommandAddFiles);
  const TreeNodeId added = RowOf(L"zz.mp4");
  ASSERT_EQ(View()->GetLastTopNode(), added);
  EXPECT_TRUE(Eventually([&] { return IsWhollyInView(added); })) << "the new last row";
  EXPECT_GT(ScrollTop(), 0);

  // Sorted by name and back at the top, a file that sorts into the rows in
  // view leaves the view where it is.
  View()->OnMenuCommand(kCommandSortByName);
  const RECT list = View()->GetPos();
  input::Wheel(Hwnd(), (list.left + list.right) / 2, (list.top + list.bottom) / 2, 40);
  ASSERT_TRUE(Eventually([&] {
    Layout();
    return ScrollTop() == 0;
  }));
  shell->files = {MakeMedia(L"r1000.mp4"), MakeMedia(L"r1001.mp4")};
  View()->OnMenuCommand(kCommandAddFiles);
  const TreeNodeId in_sight = RowOf(L"r1000.mp4");
  ASSERT_EQ(View()->GetNextSiblingNode(View()->GetFirstTopNode()), in_sight) << "sorted in, second";
  for (int i = 0; i < 3; ++i) Layout();
  EXPECT_EQ(ScrollTop(), 0);
  EXPECT_TRUE(IsWhollyInView(in_sight));
}

// In continuous play the next entry's row comes into sight when the list
// was scrolled away from it, and the list stays put when it is in sight.
TEST_F(ListCommandsTest, ThePlayingRowComesIntoSightWhenTheNextEntryPlays) {
  const std::vector<TreeNodeId> rows = FileManyRows();
  View()->SetPlayMode(PlayLoopList);
  auto report = [&](TreeNodeId row, int state) {
    struct Status : IPlayerVideoInfo {
      int state = 0;
      std::wstring path;
      std::wstring folder;
      int GetFailReason() const override { return 0; }
      int GetState() const override { return state; }
      int GetKind() const override { return kLocalListItemKind; }
      std::wstring GetPath() const override { return path; }
      int GetTime() const override { return 0; }
      std::wstring GetFolderText() const override { return folder; }
    } status;
    auto* video = static_cast<CVideo*>(View()->GetNodeData(row));
    status.state = state;
    status.path = video->PathRef();
    status.folder = video->FolderPathRef();
    store->OnPlayerStatus(&status);
  };
  const POINT first = RowCenter(rows[0]);
  input::DoubleClick(Hwnd(), first.x, first.y);
  ASSERT_TRUE(Eventually([&] { return engine.played.size() == 1; }));
  report(rows[0], PlayStatePlaying);
  // The user scrolls to the end of the list while it plays.
  input::Wheel(Hwnd(), first.x, first.y, -40);
  ASSERT_TRUE(Eventually([&] { return !IsWhollyInView(rows[1]); }));

  report(rows[0], PlayStateEnded);
  ASSERT_EQ(engine.played.size(), 2u);
  EXPECT_EQ(View()->GetPlayingNode(), rows[1]);
  EXPECT_TRUE(Eventually([&] { return IsWhollyInView(rows[1]); })) << "the follower's row";

  // The next follower is in sight already: nothing scrolls.
  report(rows[1], PlayStatePlaying);
  for (int i = 0; i < 3; ++i) Layout();
  const int top = ScrollTop();
  ASSERT_TRUE(IsWhollyInView(rows[2]));
  report(rows[1], PlayStateEnded);
  EXPECT_EQ(View()->GetPlayingNode(), rows[2]);
  for (int i = 0; i < 3; ++i) Layout();
  EXPECT_EQ(ScrollTop(), top);
}

TEST_F(ListCommandsTest, AddFilesFilesEveryChosenFileInOrderWithoutPlaying) {
  shell->files = {MakeMedia(L"z.mp4"), MakeMedia(L"y.mkv"), MakeMedia(L"x.avi")};
  View()->OnMenuCommand(kCommandAddFiles);
  EXPECT_EQ(RowNames(), (Names{L"z.mp4", L"y.mkv", L"x.avi"}));
  EXPECT_TRUE(engine.played.empty());
  // Cancelled: nothing changes.
  shell->files.clear();
  View()->OnMenuCommand(kCommandAddFiles);
  EXPECT_EQ(RowNames().size(), 3u);
}

TEST_F(ListCommandsTest, AddFolderFilesTheChosenFolderWithItsVideos) {
  shell->folder = MakeFolder(L"Trip", {L"t1.mp4", L"t2.mp4"}) + L"\\";
  View()->OnMenuCommand(kCommandAddFolder);
  const TreeNodeId row = RowOf(L"Trip");
  ASSERT_NE(row, 0u);
  EXPECT_EQ(static_cast<CVideoFolder*>(View()->GetNodeData(row))->Videos().size(), 2u);
  shell->folder = temp_dir + L"\\missing";
  View()->OnMenuCommand(kCommandAddFolder);
  EXPECT_EQ(RowNames().size(), 1u);
}

TEST_F(ListCommandsTest, ClearListAsksFirstAndItsOkButtonClearsTheList) {
  AddLoose(MakeMedia(L"one.mp4"));
  AddLoose(MakeMedia(L"two.mp4"));
  // The box runs modally inside the command: the person's click comes from
  // inside its loop.
  std::wstring prompt;
  bool clicked = false;
  RunInsideLoops([&] {
    const HWND box = FindDialog();
    CCommondlg* dialog = View()->OpenDialog();
    if (!box || !::IsWindowVisible(box) || !dialog) return false;
    DuiLib::CControlUI* text = dialog->FindControl(L"ShowTest");
    DuiLib::CControlUI* ok = dialog->FindControl(L"btnOK");
    if (!text || !ok) return false;
    prompt = text->GetText();
    const RECT rc = ok->GetPos();
    input::Click(box, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    clicked = true;
    return true;
  });
  View()->OnMenuCommand(kCommandClearList);
  // The box opens after a second, when the menu has long closed.
  EXPECT_FALSE(FindDialog());
  ASSERT_TRUE(Eventually([&] { return clicked && FindDialog() == nullptr; }));
  EXPECT_EQ(prompt, kClearListPrompt);
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_TRUE(RowNames().empty());
  EXPECT_EQ(View()->OpenDialog(), nullptr);
}

// Only the prompt's OK clears: every other way out of it keeps the library.
TEST_F(ListCommandsTest, ClearListsCancelItsCloseButtonAndEscapeKeepTheList) {
  AddLoose(MakeMedia(L"one.mp4"));
  AddLoose(MakeMedia(L"two.mp4"));
  const struct {
    const char* how;
    std::function<void(HWND, CCommondlg&)> answer;
  } cases[] = {
      {"取消", [](HWND box, CCommondlg& dialog) { ClickControl(box, dialog, L"btnCancel"); }},
      {"the caption's close button", [](HWND box, CCommondlg& dialog) { ClickControl(box, dialog, L"closebtn"); }},
      {"Escape",
       [](HWND box, CCommondlg&) {
         ::SetForegroundWindow(box);
         ::SetFocus(box);
         input::Key(VK_ESCAPE);
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnswerClearListPrompt(c.answer), kClearListPrompt) << c.how;
    EXPECT_EQ(RowNames(), (Names{L"one.mp4", L"two.mp4"})) << c.how;
    EXPECT_EQ(store->AllVideos().size(), 2u) << c.how;
    EXPECT_TRUE(View()->IsOwnVisible()) << c.how;
  }
}

TEST_F(ListCommandsTest, ClearListOnAnEmptyLibrarySaysThereIsNothingToDoAndOkJustCloses) {
  const std::wstring prompt =
      AnswerClearListPrompt([](HWND box, CCommondlg& dialog) { ClickControl(box, dialog, L"btnOK"); });
  EXPECT_EQ(prompt, L"本地列表为空，无需操作。\n");
  EXPECT_TRUE(panel->EmptyView()->IsOwnVisible());
  EXPECT_FALSE(View()->IsOwnVisible());
  EXPECT_TRUE(store->AllVideos().empty());
}

// The row menu opens right of the pointer, by 12 pixels at 96 DPI and as
// many scaled pixels at the window's DPI, level with it.
TEST_F(ListCommandsTest, TheRowMenuOpensBesideThePointerAtTheWindowsDpi) {
  const TreeNodeId row = AddLoose(MakeMedia(L"film.mp4"))->GetNodeId();
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    RECT frame{};
    ::GetWindowRect(Hwnd(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + DuiLib::ScaleByDpi(320, dpi),
                   frame.top + DuiLib::ScaleByDpi(480, dpi)};
    ::SendMessageW(Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Layout();
    ASSERT_EQ(window->Manager().GetDpi(), dpi);
    const POINT p = RowCenter(row);
    input::RightClick(Hwnd(), p.x, p.y);
    DuiLib::CMenuWnd* menu = nullptr;
    ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
    RECT placed{};
    ::GetWindowRect(menu->GetHWND(), &placed);
    POINT pointer = p;
    ::ClientToScreen(Hwnd(), &pointer);
    EXPECT_EQ(placed.left, pointer.x + 12 * dpi / 96);
    EXPECT_EQ(placed.top, pointer.y);
    input::Key(VK_ESCAPE);
    ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
  }
}

TEST_F(ListCommandsTest, TheAddLinkDialogTakesAWebAddressOnEnterAndPlaysItInAnEmptyList) {
  const std::wstring typed = L"https://media.example.com/show/clip%201.mp4?sig=abc";
  bool typed_in = false;
  RunInsideLoops([&] {
    const HWND box = FindDialog();
    CCommondlg* dialog = View()->OpenDialog();
    if (!box || !::IsWindowVisible(box) || !dialog || !dialog->FindControl(L"addr_edit")) return false;
    // The edit has the focus when the dialog opens: a person just types.
    input::Type(L"  " + typed);
    input::Key(VK_RETURN);
    typed_in = true;
    return true;
  });
  View()->OnMenuCommand(kCommandAddLink);  // returns when the dialog has closed
  EXPECT_TRUE(typed_in);
  EXPECT_EQ(FindDialog(), nullptr);
  EXPECT_EQ(View()->OpenDialog(), nullptr);
  EXPECT_EQ(RowNames(), (Names{L"clip%201.mp4"}));
  ASSERT_EQ(engine.played.size(), 1u);
  EXPECT_EQ(engine.played[0], typed);
}

TEST_F(ListCommandsTest, TheAddLinkDialogRefusesOtherTextInWordsAndStaysOpenUntilEscape) {
  const std::wstring local = MakeMedia(L"typed in.mp4");
  int step = 0;
  std::wstring error_text;
  RunInsideLoops([&] {
    const HWND box = FindDialog();
    CCommondlg* dialog = View()->OpenDialog();
    if (!box || !::IsWindowVisible(box) || !dialog) return false;
    DuiLib::CControlUI* ok = dialog->FindControl(L"btnOK");
    DuiLib::CControlUI* error = dialog->FindControl(L"link_error");
    if (!ok || !error) return false;
    if (step == 0) {
      EXPECT_FALSE(error->IsVisible());
      input::Type(local);  // a file path is not an address
      const RECT rc = ok->GetPos();
      input::Click(box, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
      step = 1;
      return false;
    }
    if (step == 1) {
      if (!error->IsVisible()) return false;
      error_text = error->GetText();
      input::Key(VK_ESCAPE);
      step = 2;
    }
    return true;
  });
  View()->OnMenuCommand(kCommandAddLink);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(error_text, locallist::kTypedLinkError);
  EXPECT_EQ(FindDialog(), nullptr);
  EXPECT_TRUE(RowNames().empty());
  EXPECT_TRUE(engine.played.empty());
}

TEST(TypedLinkTest, TakesWebAddressesAndOwnLinksOnly) {
  struct Case {
    const wchar_t* text;
    bool taken;
  } const cases[] = {
      {L"http://host/a.mp4", true},       {L"HTTPS://host/live/index.m3u8?x=1", true},
      {L"orvahd://1/AAAA/BBBB/name.mp4", true}, {L"rtmp://host/live", false},
      {L"C:\\videos\\a.mp4", false},    {L"http://", false},
      {L"http:///path", false},           {L"http://host/a b.mp4", false},
      {L"", false},                       {L"orvahd://", false},
  };
  for (const Case& c : cases) EXPECT_EQ(locallist::IsTypedLinkTaken(c.text), c.taken) << base::WideToUtf8(c.text);
  EXPECT_EQ(locallist::TrimmedLink(L"  http://h/a.mp4 \r\n"), L"http://h/a.mp4");
  EXPECT_EQ(WebAddressName(L"https://h/show/clip.mp4?sig=1#t=3"), L"clip.mp4");
  EXPECT_EQ(WebAddressName(L"https://h/show/"), L"show");
  EXPECT_EQ(WebAddressName(L"http://host.example"), L"host.example");
}

TEST_F(ListCommandsTest, AnAddLinkDialogWithoutItsEditNeverClearsTheList) {
  // A skin whose add-link layout lost its edit: OK has no link to file, and
  // it must not be taken for the clear-list prompt's OK.
  AddLoose(MakeMedia(L"kept.mp4"));
  bool clicked = false;
  RunInsideLoops([&] {
    const HWND box = FindDialog();
    CCommondlg* dialog = View()->OpenDialog();
    if (!box || !::IsWindowVisible(box) || !dialog) return false;
    DuiLib::CControlUI* ok = dialog->FindControl(L"btnOK");
    DuiLib::CControlUI* edit = dialog->FindControl(L"addr_edit");
    if (!ok || !edit) return false;
    edit->SetName(L"renamed_by_the_skin");
    const RECT rc = ok->GetPos();
    input::Click(box, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    clicked = true;
    return true;
  });
  View()->OnMenuCommand(kCommandAddLink);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(FindDialog(), nullptr);
  EXPECT_EQ(RowNames(), (Names{L"kept.mp4"}));
  EXPECT_EQ(store->AllVideos().size(), 1u);
}

// The panel's own menus, opened from its buttons, for people to look at.
TEST_F(ListCommandsTest, ScreenshotListMenuAndPlayModeMenu) {
  for (const wchar_t* name : {L"海边的日落.mp4", L"city walk.mkv", L"第一天 出发.mp4"}) AddLoose(MakeMedia(name));
  // Sorted by name, so that the sort submenu shows its check mark and direction.
  View()->OnMenuCommand(kCommandSortByName);
  Layout();
  auto shot_with_menus = [&](const wchar_t* name) {
    RECT all{};
    ::GetWindowRect(Hwnd(), &all);
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
          if (DuiLib::CMenuWnd::FromMenuWindow(hwnd) && ::IsWindowVisible(hwnd)) {
            RECT rc{};
            ::GetWindowRect(hwnd, &rc);
            ::UnionRect(reinterpret_cast<RECT*>(out), reinterpret_cast<RECT*>(out), &rc);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    EXPECT_TRUE(duilib_test::SaveScreenRect(all, name));
  };
  auto click_button = [&](const wchar_t* name) {
    DuiLib::CControlUI* button = window->Find(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled()) << "enabled with a library";
    const RECT rc = button->GetPos();
    input::Click(Hwnd(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  };

  click_button(L"localmenu");
  DuiLib::CMenuWnd* menu = nullptr;
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  EXPECT_TRUE(menu->GetMenuItemById(View()->GetPlayMode())->IsChecked());
  // The sort item (the first) opens its submenu when hovered.
  RECT menu_client{};
  ::GetClientRect(menu->GetHWND(), &menu_client);
  input::MoveTo(menu->GetHWND(), menu_client.right / 2, 4 + 15);
  ASSERT_TRUE(Eventually([&] {
    int shown = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM count) -> BOOL {
          if (DuiLib::CMenuWnd::FromMenuWindow(hwnd) && ::IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown == 2;
  })) << "the sort submenu";
  ASSERT_NE(ShownMenuItem(kCommandSortByName), nullptr);
  EXPECT_TRUE(ShownMenuItem(kCommandSortByName)->IsChecked());
  duilib_test::PumpFor(100);
  shot_with_menus(L"menu_list_sort");
  input::Key(VK_ESCAPE);
  input::Key(VK_ESCAPE);
  ASSERT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));

  click_button(L"localloop");
  ASSERT_TRUE(Eventually([&] { return (menu = OpenMenuWindow()) != nullptr; }));
  ASSERT_NE(menu->GetMenuItemById(View()->GetPlayMode()), nullptr);
  EXPECT_TRUE(menu->GetMenuItemById(View()->GetPlayMode())->IsChecked());
  shot_with_menus(L"menu_play_mode");
  input::Key(VK_ESCAPE);
  EXPECT_TRUE(Eventually([&] { return OpenMenuWindow() == nullptr; }));
}

}  // namespace
}  // namespace locallist_test
