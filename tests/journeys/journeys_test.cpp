// Journeys through the whole program as a person takes them: OrvaPlay.exe
// started from its command line, driven only with the mouse and keys through
// its windows (and the system's file dialog), checked by what is on screen,
// on the clipboard and in the library file.

#include <gtest/gtest.h>
#include <windows.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "base/strings.h"
#include "file_drag.h"
#include "play_list_file.h"
#include "program_view.h"
#include "shell_process.h"
#include "support/test_window.h"

namespace journeys {
namespace {

namespace input = duilib_test::real_input;
using duilib_test::PumpUntil;

constexpr wchar_t kFileDialogClass[] = L"#32770";
constexpr wchar_t kMessageBoxClass[] = L"UICommondlg";

std::string Utf8(const std::wstring& text) { return base::WideToUtf8(text); }

struct Library {
  pugi::xml_document doc;
  bool Load() {
    const std::string bytes = e2e::ReadFileBytes(e2e::PlayListPath());
    return doc.load_buffer(bytes.data(), bytes.size());
  }
  pugi::xml_node Settings() const { return doc.child(L"Root").child(L"LocalGlobalParam"); }
  pugi::xml_node Video(const std::wstring& path) const {
    for (pugi::xml_node v : doc.child(L"Root").children(L"VideoId")) {
      if (path == v.attribute(L"VideoPath").value()) return v;
    }
    return {};
  }
  pugi::xml_node Folder(const std::wstring& path) const {
    for (pugi::xml_node f : doc.child(L"Root").children(L"FolderId")) {
      if (path == f.attribute(L"FolderPath").value()) return f;
    }
    return {};
  }
  int VideoCount() const {
    int n = 0;
    for (pugi::xml_node v : doc.child(L"Root").children(L"VideoId")) n += v ? 1 : 0;
    return n;
  }
};

class JourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "another player is still running";
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    media_ = std::wstring(temp) + L"orva_journey_" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(media_.c_str(), nullptr);
    ::DeleteFileW(e2e::PlayListPath().c_str());
  }
  void TearDown() override {
    e2e::ForgetWindowPlacement();
    ::DeleteFileW(e2e::PlayListPath().c_str());
    for (const std::wstring& file : files_) ::DeleteFileW(file.c_str());
    for (auto f = folders_.rbegin(); f != folders_.rend(); ++f) ::RemoveDirectoryW(f->c_str());
    ::RemoveDirectoryW(media_.c_str());
  }

  // A copy of a committed clip under the journey's folder.
  std::wstring Clip(const wchar_t* source, const std::wstring& name) {
    const std::wstring path = media_ + L"\\" + name;
    EXPECT_TRUE(::CopyFileW((std::wstring(L"media\\") + source).c_str(), path.c_str(), FALSE));
    files_.push_back(path);
    return path;
  }

  // A folder under the journey's folder, for clips of its own.
  std::wstring Folder(const std::wstring& name) {
    const std::wstring path = media_ + L"\\" + name;
    EXPECT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    folders_.push_back(path);
    return path;
  }

  // A library file of loose videos in this order, with the given play mode.
  void WriteLibrary(const std::vector<std::wstring>& videos, int play_mode = 217105) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n"
                      "\t<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"" +
                      std::to_string(play_mode) + "\" ExpandFolder=\"\" />\n";
    for (const std::wstring& v : videos) {
      xml += "\t<VideoId VideoPath=\"" + Utf8(v) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"" +
             Utf8(media_) + "\" Duration=\"0\" />\n";
    }
    xml += "</Root>\n";
    e2e::WriteFileBytes(e2e::PlayListPath(), xml);
  }

  // Starts the program and waits until its window shows `rows` rows.
  HWND Start(e2e::ShellProcess& shell, int rows) {
    if (!shell.started()) return nullptr;
    const HWND window = e2e::WaitForMainWindow(shell.id(), 20000);
    if (!window) return nullptr;
    if (rows > 0 && !PumpUntil([&] { return RowHasColour(window, rows - 1, kNeverPlayedText) ||
                                            RowHasColour(window, rows - 1, kPlayedText); },
                               10000)) {
      return nullptr;
    }
    return window;
  }

  // Closes with the caption's close button; the exit code.
  static long CloseByButton(e2e::ShellProcess& shell, HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    input::Click(window, client.right - 18, 18);
    return shell.WaitForExit(20000);
  }

  // Off the rows, so that none is drawn hovered: over the list's header,
  // then over the picture.
  static void MoveAway(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    input::MoveTo(window, client.right - kListWidth + 150, kHeaderTop + 20);
    input::MoveTo(window, client.right / 3, client.bottom / 2);
  }

  // A drag with the left button from a client point, by screen pixels: the
  // points are worked out first, since the window may move with the cursor.
  static void Drag(HWND window, POINT from, int dx, int dy) {
    ::ClientToScreen(window, &from);
    const HWND screen = ::GetDesktopWindow();
    input::MoveTo(screen, from.x, from.y);
    input::Press(screen, from.x, from.y);
    for (int step = 1; step <= 5; ++step) input::MoveTo(screen, from.x + dx * step / 5, from.y + dy * step / 5);
    input::SendRelease(POINT{from.x + dx, from.y + dy});
    duilib_test::PumpFor(400);
  }
  // The list's left edge, where the black picture ends, near the bottom.
  static int ListLeft(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    // Halfway down: below the caption and above the transport bar, where the
    // picture is black and the list is not.
    const int y = client.bottom / 2;
    const std::vector<DWORD> line = Capture(window, RECT{0, y, client.right, y + 1});
    for (int x = client.right - 10; x > 0; --x) {
      if (line[static_cast<std::size_t>(x)] == 0x000000) return x + 1;
    }
    return 0;
  }
  std::wstring media_;
  std::vector<std::wstring> files_;
  std::vector<std::wstring> folders_;
};

// A library of 50 000 entries whose files are all gone but the first (a
// disk not connected): the window answers as soon as it shows, the gone
// entries are listed in their dimmed look, and closing keeps every entry.
TEST_F(JourneyTest, ALargeLibraryOfGoneFilesShowsAnsweringAndKeepsEveryEntry) {
  constexpr int kEntries = 50000;
  std::vector<std::wstring> videos{Clip(L"clip_h264_aac.mp4", L"here.mp4")};
  for (int i = 1; i < kEntries; ++i) videos.push_back(media_ + L"\\gone\\lost" + std::to_wstring(i) + L".mkv");
  WriteLibrary(videos);
  e2e::ShellProcess shell(L"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), 20000);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 20000));
  DWORD_PTR answer = 0;
  EXPECT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer), 0)
      << "the shown window does not answer";
  ASSERT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kNeverPlayedText); }, 20000)) << "the first row";
  EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 1, kMissingText); }, 20000)) << "a gone entry's look";
  MoveAway(window);
  duilib_test::SaveScreenshot(window, L"journey_gone_files");
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), kEntries);
}

// A library of 100 000 entries (a disk not connected): the window answers
// from the moment it shows while the rows are still coming in, which the
// list's header shows by its count changing after the window answered.
TEST_F(JourneyTest, ABigLibrarysWindowAnswersBeforeItsRowsAreComplete) {
  constexpr int kEntries = 100000;
  std::vector<std::wstring> videos;
  videos.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) videos.push_back(media_ + L"\\gone\\clip " + std::to_wstring(i) + L".mkv");
  WriteLibrary(videos);
  e2e::ShellProcess shell(L"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), 20000);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 20000));
  RECT client{};
  ::GetClientRect(window, &client);
  // The header's title with the count, left of its buttons.
  const RECT title{client.right - kListWidth, kHeaderTop, client.right - kListWidth + 170, kHeaderTop + 40};
  // Asked every few milliseconds: each answer within a second, and the
  // title's count still changing after the first answer (each change after
  // it is rows filed after the window answered; the first paint is at most one).
  std::vector<DWORD> last_title;
  DWORD first_answer = 0;
  int changes_after_answer = 0;
  const DWORD began = ::GetTickCount();
  DWORD last_change = began;
  while (::GetTickCount() - began < 60000 && ::GetTickCount() - last_change < 3000) {
    DWORD_PTR answer = 0;
    ASSERT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer), 0)
        << "no answer " << ::GetTickCount() - began << " ms after the window showed";
    if (first_answer == 0) first_answer = ::GetTickCount();
    const std::vector<DWORD> now = Capture(window, title);
    if (now != last_title) {
      last_title = now;
      last_change = ::GetTickCount();
      if (last_change > first_answer) ++changes_after_answer;
    }
    duilib_test::PumpFor(10);
  }
  EXPECT_GE(changes_after_answer, 3) << "the rows were complete before the window first answered";
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), kEntries);
}

// First start, no library: the empty view; two clips added through the add
// menu and the system's file dialog; the first double-clicked plays, ends and
// the next follows in "play the list in order"; sorted by name and closed
// while the second plays; after a restart the rows, the play mode, the sort,
// the played marks and the stop position are back.
TEST_F(JourneyTest, FirstStartAddPlayFollowAndFindItAllAgainAfterARestart) {
  const std::wstring first = Clip(L"clip_h264_aac.mp4", L"a first.mp4");
  const std::wstring second = Clip(L"long_h264_aac.mp4", L"b second.mp4");  // 6 s
  {
    e2e::ShellProcess shell(L"");
    const HWND window = Start(shell, 0);
    ASSERT_NE(window, nullptr);
    RECT client{};
    ::GetClientRect(window, &client);
    const RECT list{client.right - kListWidth, kFirstRowTop, client.right, client.bottom};
    ASSERT_TRUE(PumpUntil([&] { return AreaHasColour(window, list, kAccent); }, 5000))
        << "the empty view with its add button";

    // The play-mode button: "play the list in order" from its menu.
    POINT p = ListButtonCenter(window, ListButton::kPlayMode);
    input::Click(window, p.x, p.y);
    ASSERT_TRUE(ClickMenuItem(shell.id(), 1));

    // Add, "add files", then the system's dialog: the folder, then both names.
    p = ListButtonCenter(window, ListButton::kAdd);
    input::Click(window, p.x, p.y);
    ASSERT_TRUE(ClickMenuItem(shell.id(), 0));
    const HWND dialog = WaitForProcessWindow(shell.id(), kFileDialogClass, 10000);
    ASSERT_NE(dialog, nullptr) << "the file dialog";
    input::Activate(dialog);
    duilib_test::PumpFor(300);
    input::Type(media_);
    input::Key(VK_RETURN);
    duilib_test::PumpFor(500);
    input::Type(L"\"a first.mp4\" \"b second.mp4\"");
    input::Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return RowHasColour(window, 1, kNeverPlayedText); }, 10000))
        << "both rows appear";

    // Double click the first: it plays, ends, and the second follows.
    p = RowPoint(window, 0);
    input::DoubleClick(window, p.x, p.y);
    MoveAway(window);
    EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayingText); }, 15000)) << "first plays";
    EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 1, kPlayingText); }, 30000)) << "second follows";
    EXPECT_TRUE(RowHasColour(window, 0, kPlayedText)) << "the first is marked played";
    duilib_test::SaveScreenshot(window, L"journey_playing_the_follower");
    // Sorted by name from the list menu while it plays, then closed a few
    // seconds into the second video.
    p = ListButtonCenter(window, ListButton::kMenu);
    input::Click(window, p.x, p.y);
    ASSERT_TRUE(ClickSubmenuItem(shell.id(), 0, 0, 0));
    duilib_test::PumpFor(2500);
    ASSERT_EQ(CloseByButton(shell, window), 0);
  }
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_STREQ(saved.Settings().attribute(L"CurrentPlayType").value(), L"217102");
  ASSERT_TRUE(saved.Video(first));
  ASSERT_TRUE(saved.Video(second));
  EXPECT_STREQ(saved.Video(first).attribute(L"Played").value(), L"1");
  EXPECT_GT(saved.Video(first).attribute(L"Duration").as_int(), 0);
  EXPECT_STREQ(saved.Settings().attribute(L"CurrentSortType").value(), L"217096");
  EXPECT_STREQ(saved.Settings().attribute(L"IsDesc").value(), L"0");  // a first sort goes A to Z
  // Closing stops the second video: its stop position is written (a stop
  // starts the video from its beginning next time).
  EXPECT_TRUE(saved.Video(second).attribute(L"PlayPostion")) << "where the second stopped";
  EXPECT_STREQ(saved.Video(second).attribute(L"Played").value(), L"1");

  // Again: the same rows, the first drawn as played.
  e2e::ShellProcess again(L"");
  const HWND window = Start(again, 2);
  ASSERT_NE(window, nullptr);
  MoveAway(window);
  EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayedText); }, 5000));
  ASSERT_EQ(CloseByButton(again, window), 0);
  Library after;
  ASSERT_TRUE(after.Load());
  EXPECT_STREQ(after.Settings().attribute(L"CurrentPlayType").value(), L"217102");
  EXPECT_STREQ(after.Settings().attribute(L"CurrentSortType").value(), L"217096");
  EXPECT_EQ(after.Video(second).attribute(L"PlayPostion").as_int(),
            saved.Video(second).attribute(L"PlayPostion").as_int());
  EXPECT_EQ(after.VideoCount(), 2);
}

// The window is moved, made larger and its list wider by hand; after a
// restart it is where it was, as large, with the same list. Maximized, it
// comes back maximized.
TEST_F(JourneyTest, TheWindowComesBackWhereTheUserLeftItAfterARestart) {
  RECT moved{};
  int list_left = 0;
  {
    e2e::ShellProcess shell(L"");
    const HWND window = Start(shell, 0);
    ASSERT_NE(window, nullptr);
    RECT before{};
    ::GetWindowRect(window, &before);
    RECT client{};
    ::GetClientRect(window, &client);
    ASSERT_TRUE(PumpUntil([&] { return ListLeft(window) == client.right - kListWidth; }, 5000))
        << "the default list, painted: " << ListLeft(window);
    ::GetWindowRect(window, &before);  // placed by now
    Drag(window, POINT{300, 18}, -60, 40);  // the caption
    Drag(window, POINT{client.right - 2, client.bottom - 2}, 80, 60);  // the bottom-right corner
    ::GetClientRect(window, &client);
    Drag(window, POINT{client.right - kListWidth + 2, client.bottom / 2}, -90, 0);  // the splitter
    ::GetWindowRect(window, &moved);
    list_left = ListLeft(window);
    EXPECT_EQ(moved.left, before.left - 60);
    EXPECT_EQ(moved.top, before.top + 40);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left + 80);
    EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top + 60);
    ::GetClientRect(window, &client);
    EXPECT_EQ(list_left, client.right - kListWidth - 90) << "the list made wider";
    ASSERT_EQ(CloseByButton(shell, window), 0);
  }
  {
    e2e::ShellProcess again(L"", false, e2e::ShellProcess::Placement::kKeep);
    const HWND window = Start(again, 0);
    ASSERT_NE(window, nullptr);
    // The window is placed once the program has loaded its skin.
    RECT rc{};
    EXPECT_TRUE(PumpUntil([&] { return ::GetWindowRect(window, &rc) && ::EqualRect(&rc, &moved); }, 5000))
        << rc.left << "," << rc.top << " " << rc.right - rc.left << "x" << rc.bottom - rc.top;
    EXPECT_TRUE(PumpUntil([&] { return ListLeft(window) == list_left; }, 5000)) << ListLeft(window);
    RECT client{};
    ::GetClientRect(window, &client);
    input::Click(window, client.right - 54, 18);  // maximize
    ASSERT_TRUE(PumpUntil([&] { return ::IsZoomed(window) != FALSE; }, 5000));
    ASSERT_EQ(CloseByButton(again, window), 0);
  }
  e2e::ShellProcess third(L"", false, e2e::ShellProcess::Placement::kKeep);
  const HWND window = Start(third, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return ::IsZoomed(window) != FALSE; }, 5000)) << "maximized again";
  // Zoomed before its first paint at that size: the close button is
  // clicked once it shows, as a user would.
  RECT client{};
  ::GetClientRect(window, &client);
  const RECT close_button{client.right - 36, 0, client.right, 36};
  EXPECT_TRUE(PumpUntil(
      [&] {
        const std::vector<DWORD> pixels = Capture(window, close_button);
        return std::any_of(pixels.begin(), pixels.end(), [](DWORD p) { return (p & 0xFFFFFF) != 0; });
      },
      5000))
      << "the maximized window painted";
  ASSERT_EQ(CloseByButton(third, window), 0);
}

// The list menu's "sort by name" twice: the rows turn round on screen, and
// the file keeps the last order.
TEST_F(JourneyTest, SortByNameTwiceReversesTheRowsOnScreenAndInTheFile) {
  WriteLibrary({Clip(L"clip_h264_aac.mp4", L"b.mp4"), Clip(L"clip_h264_aac.mp4", L"c.mp4"),
                Clip(L"clip_h264_aac.mp4", L"a.mp4")});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 3);
  ASSERT_NE(window, nullptr);
  auto sort_by_name = [&] {
    const POINT p = ListButtonCenter(window, ListButton::kMenu);
    input::Click(window, p.x, p.y);
    return ClickSubmenuItem(shell.id(), 0, 0, 0);
  };
  auto rows = [&] {
    MoveAway(window);
    duilib_test::PumpFor(200);
    return std::vector<std::vector<DWORD>>{Capture(window, RowRect(window, 0)), Capture(window, RowRect(window, 1)),
                                           Capture(window, RowRect(window, 2))};
  };
  // The sort submenu's check mark, in the accent colour, on the current key only.
  auto checked_keys = [&] {
    const POINT p = ListButtonCenter(window, ListButton::kMenu);
    input::Click(window, p.x, p.y);
    const HWND submenu = OpenSubmenu(shell.id(), 0, 0);
    std::vector<bool> checked;
    for (int i = 0; submenu && i < 3; ++i) checked.push_back(AreaHasColour(submenu, MenuItemCheckColumn(submenu, i), kAccent));
    input::Key(VK_ESCAPE);
    input::Key(VK_ESCAPE);
    PumpUntil([&] { return FindProcessWindow(shell.id(), L"CMenuWndUI") == nullptr; }, 5000);
    return checked;
  };
  EXPECT_EQ(checked_keys(), (std::vector<bool>{false, false, false})) << "no order yet";
  const auto filed = rows();  // b, c, a
  ASSERT_TRUE(sort_by_name());
  const auto first = rows();  // the first sort goes A to Z: a, b, c
  duilib_test::SaveScreenshot(window, L"journey_sorted_by_name");
  EXPECT_EQ(first[0], filed[2]);
  EXPECT_EQ(first[1], filed[0]);
  EXPECT_EQ(first[2], filed[1]);
  EXPECT_EQ(checked_keys(), (std::vector<bool>{true, false, false})) << "by name";
  ASSERT_TRUE(sort_by_name());
  const auto second = rows();  // then Z to A: c, b, a
  EXPECT_EQ(second[0], first[2]);
  EXPECT_EQ(second[1], first[1]);
  EXPECT_EQ(second[2], first[0]);
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_STREQ(saved.Settings().attribute(L"CurrentSortType").value(), L"217096");
  EXPECT_STREQ(saved.Settings().attribute(L"IsDesc").value(), L"1");
}

// Delete the selected row with the delete button; clear the list from the
// list menu and confirm; after a restart the list is empty and so is the file.
TEST_F(JourneyTest, DeleteTheSelectedRowThenClearTheListWithItsConfirmation) {
  const std::wstring keep = Clip(L"clip_h264_aac.mp4", L"keep.mp4");
  const std::wstring gone = Clip(L"clip_h264_aac.mp4", L"gone.mp4");
  WriteLibrary({gone, keep});
  {
    e2e::ShellProcess shell(L"");
    const HWND window = Start(shell, 2);
    ASSERT_NE(window, nullptr);
    POINT p = RowPoint(window, 0);
    input::Click(window, p.x, p.y);
    p = ListButtonCenter(window, ListButton::kDelete);
    input::Click(window, p.x, p.y);
    MoveAway(window);
    EXPECT_TRUE(PumpUntil([&] { return !RowHasColour(window, 1, kNeverPlayedText); }, 5000)) << "one row left";

    // Clear list, the last item of the list menu, after its divider.
    p = ListButtonCenter(window, ListButton::kMenu);
    input::Click(window, p.x, p.y);
    ASSERT_TRUE(ClickMenuItem(shell.id(), 2, 1));
    const HWND box = WaitForProcessWindow(shell.id(), kMessageBoxClass, 5000);
    ASSERT_NE(box, nullptr) << "the confirmation";
    duilib_test::PumpFor(200);
    duilib_test::SaveScreenshot(box, L"journey_clear_list_confirmation");
    POINT ok{};
    ASSERT_TRUE(ColourCentre(box, kDanger, &ok)) << "its OK button, in the danger colour";
    input::Click(box, ok.x, ok.y);
    EXPECT_TRUE(PumpUntil([&] { return FindProcessWindow(shell.id(), kMessageBoxClass) == nullptr; }, 5000));
    RECT client{};
    ::GetClientRect(window, &client);
    const RECT list{client.right - kListWidth, kFirstRowTop, client.right, client.bottom};
    EXPECT_TRUE(PumpUntil([&] { return AreaHasColour(window, list, kAccent); }, 5000)) << "the empty view";
    ASSERT_EQ(CloseByButton(shell, window), 0);
  }
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), 0);
  e2e::ShellProcess again(L"");
  const HWND window = Start(again, 0);
  ASSERT_NE(window, nullptr);
  RECT client{};
  ::GetClientRect(window, &client);
  const RECT list{client.right - kListWidth, kFirstRowTop, client.right, client.bottom};
  EXPECT_TRUE(PumpUntil([&] { return AreaHasColour(window, list, kAccent); }, 5000));
  ASSERT_EQ(CloseByButton(again, window), 0);
}

// The row menu: "copy path" puts the video's path on the clipboard; "open
// containing folder" starts the file browser.
TEST_F(JourneyTest, CopyPathAndOpenTheContainingFolderFromTheRowMenu) {
  const std::wstring clip = Clip(L"clip_h264_aac.mp4", L"copy me.mp4");
  WriteLibrary({clip});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 1);
  ASSERT_NE(window, nullptr);
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  POINT p = RowPoint(window, 0);
  input::RightClick(window, p.x, p.y);
  ASSERT_TRUE(ClickMenuItem(shell.id(), 3));  // play, delete, open folder, copy path
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == clip; }, 5000)) << Utf8(ClipboardText());

  const std::vector<HWND> before = [] {
    std::vector<HWND> all;
    ::EnumWindows([](HWND w, LPARAM l) { reinterpret_cast<std::vector<HWND>*>(l)->push_back(w); return TRUE; },
                  reinterpret_cast<LPARAM>(&all));
    return all;
  }();
  input::RightClick(window, p.x, p.y);
  ASSERT_TRUE(ClickMenuItem(shell.id(), 2));
  // A new visible top-level window of another program: the file browser.
  HWND browser = nullptr;
  EXPECT_TRUE(PumpUntil(
      [&] {
        std::vector<HWND> now;
        ::EnumWindows([](HWND w, LPARAM l) { reinterpret_cast<std::vector<HWND>*>(l)->push_back(w); return TRUE; },
                      reinterpret_cast<LPARAM>(&now));
        for (HWND w : now) {
          DWORD owner = 0;
          ::GetWindowThreadProcessId(w, &owner);
          if (owner != shell.id() && owner != ::GetCurrentProcessId() && ::IsWindowVisible(w) &&
              std::find(before.begin(), before.end(), w) == before.end()) {
            browser = w;
            return true;
          }
        }
        return false;
      },
      10000))
      << "no file browser window appeared";
  if (browser) ::PostMessageW(browser, WM_CLOSE, 0, 0);
  ASSERT_EQ(CloseByButton(shell, window), 0);
}

// A web page's link handed over by a second launch shows as a row at once and
// is in the file after the close.
TEST_F(JourneyTest, AWebLinkFromASecondLaunchAppearsAsARowAndIsKept) {
  WriteLibrary({Clip(L"clip_h264_aac.mp4", L"already.mp4")});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 1);
  ASSERT_NE(window, nullptr);
  const std::wstring link = e2e::MakeTestLink(4242, 11, "from the web.mp4");
  e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
  ASSERT_EQ(adder.WaitForExitPumping(20000), 0);
  MoveAway(window);
  EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 1, kNeverPlayedText); }, 5000)) << "the link's row";
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_TRUE(saved.Video(link));
  EXPECT_EQ(saved.VideoCount(), 2);
}

// A first launch with a valid link plays it and files it.
TEST_F(JourneyTest, AProtocolLinkAtFirstLaunchIsPlayedAndFiled) {
  const std::wstring link = e2e::MakeTestLink(777, 5, "live.mp4");
  e2e::ShellProcess shell(L"--ProtocolPlay \"" + link + L"\"");
  // Its row may already wear the failed look when it first shows, so the
  // start does not wait for the never-played one.
  const HWND window = Start(shell, 0);
  ASSERT_NE(window, nullptr);
  MoveAway(window);
  // The engine was given the link: its row leaves the never-played look
  // (this machine cannot fetch it, so the engine reports it failed).
  EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayingText) || RowHasColour(window, 0, kPlayedText) ||
                                     RowHasColour(window, 0, kFailedGlyph); },
                        10000))
      << "the link's row was not played";
  duilib_test::SaveScreenshot(window, L"journey_protocol_link");
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_TRUE(saved.Video(link));
}

// Two files and a folder of clips dragged from another program's window and
// let go on the picture, away from the list: all three are filed (the folder
// as a row of its own above the loose videos) and the first file plays.
TEST_F(JourneyTest, ADropOfTwoFilesAndAFolderOnThePictureAddsAllThreeAndPlaysTheFirstFile) {
  const std::wstring first = Clip(L"clip_h264_aac.mp4", L"dropped first.mp4");
  const std::wstring second = Clip(L"clip_h264_aac.mkv", L"dropped second.mkv");
  const std::wstring folder = Folder(L"dropped clips");
  const std::wstring inside = Clip(L"clip_h264_aac.mp4", L"dropped clips\\inside.mp4");
  OleScope ole;
  ASSERT_TRUE(ole.ok());
  {
    e2e::ShellProcess shell(L"");
    const HWND window = Start(shell, 0);
    ASSERT_NE(window, nullptr);
    RECT client{};
    ::GetClientRect(window, &client);
    const POINT picture{(client.right - kListWidth) / 2, client.bottom / 2};
    input::MoveTo(window, picture.x, picture.y);  // the program's window on top
    POINT drop = picture;
    ::ClientToScreen(window, &drop);

    // The files come from a window of this process, as from the file
    // browser's, in the screen's bottom-left corner, clear of the drop point.
    duilib_test::TestWindow browser(L"<Window><Control bkcolor='#FFE0E0E0'/></Window>");
    ASSERT_TRUE(browser.Open(0, ::GetSystemMetrics(SM_CYSCREEN) - 120, 160, 80));
    const DragOutcome outcome = DragFiles({first, second, folder}, browser.GetHWND(), POINT{40, 40}, drop);
    EXPECT_EQ(outcome.result, DRAGDROP_S_DROP);
    EXPECT_EQ(outcome.effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "the program took the files";

    MoveAway(window);
    EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kFolderClosedText, 1); }, 10000))
        << "the folder's row";
    EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 1, kPlayingText, 1); }, 15000))
        << "the first file plays";
    EXPECT_TRUE(RowHasColour(window, 2, kNeverPlayedText, 1)) << "the second file's row";
    duilib_test::SaveScreenshot(window, L"journey_dropped_files_playing");
    ASSERT_EQ(CloseByButton(shell, window), 0);
  }
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_TRUE(saved.Video(first));
  EXPECT_TRUE(saved.Video(second));
  EXPECT_EQ(saved.VideoCount(), 2) << "two loose videos";
  const pugi::xml_node filed_folder = saved.Folder(folder);
  ASSERT_TRUE(filed_folder) << "the folder";
  EXPECT_STREQ(filed_folder.child(L"VideoId").attribute(L"VideoPath").value(), inside.c_str());
}

// Playing the clock clip, the keys steer it and closing keeps where it was:
// Space pauses, M mutes; after a restart the position and the mute are back,
// and playing the video again goes on from there where the media stack can
// seek (with the notice on the picture), or says it starts over where it
// cannot (Wine 8).
TEST_F(JourneyTest, ThePositionAndTheMuteAreKeptAcrossARestartAndPlayingAgainGoesOn) {
  const std::wstring clock = Clip(L"clock_h264_aac.mp4", L"clock.mp4");  // 20 s
  WriteLibrary({clock});
  const std::wstring settings = e2e::PlayListPath().substr(0, e2e::PlayListPath().rfind(L'\\')) + L"\\OrvaNet.ini";
  ::WritePrivateProfileStringW(L"player", nullptr, nullptr, settings.c_str());
  {
    e2e::ShellProcess shell(L"");
    const HWND window = Start(shell, 1);
    ASSERT_NE(window, nullptr);
    POINT p = RowPoint(window, 0);
    input::DoubleClick(window, p.x, p.y);
    MoveAway(window);
    ASSERT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayingText); }, 15000)) << "it plays";
    duilib_test::PumpFor(4000);
    input::Key(VK_SPACE);  // paused: the position holds from here
    input::Key('M');
    duilib_test::PumpFor(1500);
    ASSERT_EQ(CloseByButton(shell, window), 0);
  }
  Library saved;
  ASSERT_TRUE(saved.Load());
  const int kept = saved.Video(clock).attribute(L"PlayPostion").as_int();
  EXPECT_GE(kept, 3) << "where it was paused and closed";
  EXPECT_LE(kept, 8);
  EXPECT_EQ(::GetPrivateProfileIntW(L"player", L"mute", -1, settings.c_str()), 1);
  EXPECT_EQ(::GetPrivateProfileIntW(L"player", L"volume", -1, settings.c_str()), 100);

  e2e::ShellProcess again(L"");
  const HWND window = Start(again, 1);
  ASSERT_NE(window, nullptr);
  POINT p = RowPoint(window, 0);
  input::DoubleClick(window, p.x, p.y);
  MoveAway(window);
  ASSERT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayingText); }, 15000));
  const HWND notice = WaitForProcessWindow(again.id(), L"OrvaPictureNotice", 2000);
  if (notice) {
    duilib_test::SaveScreenshot(window, L"journey_resume_notice");
  }
  duilib_test::PumpFor(1000);
  ASSERT_EQ(CloseByButton(again, window), 0);
  Library after;
  ASSERT_TRUE(after.Load());
  if (notice) {
    EXPECT_GE(after.Video(clock).attribute(L"PlayPostion").as_int(), kept) << "it went on from there";
  } else {
    // The media stack here cannot seek: the video played from its start,
    // and the entry says where the person now is.
    EXPECT_LT(after.Video(clock).attribute(L"PlayPostion").as_int(), kept);
  }
  ::WritePrivateProfileStringW(L"player", nullptr, nullptr, settings.c_str());
}

}  // namespace
}  // namespace journeys

namespace journeys {
namespace {

// The list used as a Windows list, with the real keys: a click gives it the
// keyboard; ↓, End, Home and a typed letter move the selection; Delete
// takes the selected row away as the delete button does; Enter plays.
TEST_F(JourneyTest, TheListAnswersArrowsHomeEndTypeAheadDeleteAndEnter) {
  const std::wstring a = Clip(L"clip_h264_aac.mp4", L"alpha.mp4");
  const std::wstring b = Clip(L"clip_h264_aac.mp4", L"bravo.mp4");
  const std::wstring c = Clip(L"clip_h264_aac.mp4", L"charlie.mp4");
  WriteLibrary({a, b, c});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 3);
  ASSERT_NE(window, nullptr);
  const auto selected_row = [&](int index) {
    return PumpUntil([&] { return RowBackgroundIs(window, index, kSelectedRowBackground); }, 3000);
  };
  const auto only_selected = [&](int index, int rows) {
    if (!selected_row(index)) return false;
    for (int i = 0; i < rows; ++i) {
      if (i != index && RowBackgroundIs(window, i, kSelectedRowBackground)) return false;
    }
    return true;
  };
  const POINT p = RowPoint(window, 0);
  input::Click(window, p.x, p.y);
  MoveAway(window);
  ASSERT_TRUE(only_selected(0, 3)) << "the click selects the first row";

  input::Key(VK_DOWN);
  EXPECT_TRUE(only_selected(1, 3)) << "↓";
  input::Key(VK_END);
  EXPECT_TRUE(only_selected(2, 3)) << "End";
  input::Key(VK_HOME);
  EXPECT_TRUE(only_selected(0, 3)) << "Home";
  input::Type(L"c");
  EXPECT_TRUE(only_selected(2, 3)) << "typing c";
  duilib_test::PumpFor(static_cast<DWORD>(1100));  // the typed prefix times out
  input::Type(L"b");
  EXPECT_TRUE(only_selected(1, 3)) << "typing b";

  input::Key(VK_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return !RowHasColour(window, 2, kNeverPlayedText); }, 5000)) << "one row gone";
  input::Key(VK_UP);
  input::Key(VK_UP);
  EXPECT_TRUE(only_selected(0, 2)) << "↑ after the delete";
  input::Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return RowHasColour(window, 0, kPlayingText); }, 10000)) << "Enter plays the first row";
  ASSERT_EQ(CloseByButton(shell, window), 0);

  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), 2);
  EXPECT_TRUE(saved.Video(a));
  EXPECT_FALSE(saved.Video(b)) << "Delete removed the selected row, bravo";
  EXPECT_TRUE(saved.Video(c));
}

}  // namespace
}  // namespace journeys

namespace journeys {
namespace {

// The focus ring, in the accent colour, only once a key was used: on the row
// that ↓ selected, on the button Tab reached, on the menu item ↓ reached.
TEST_F(JourneyTest, ScreenshotTheFocusRingOnARowAButtonAndAMenuItem) {
  WriteLibrary({Clip(L"clip_h264_aac.mp4", L"alpha.mp4"), Clip(L"clip_h264_aac.mp4", L"bravo.mp4"),
                Clip(L"clip_h264_aac.mp4", L"charlie.mp4")});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 3);
  ASSERT_NE(window, nullptr);
  const POINT p = RowPoint(window, 0);
  input::Click(window, p.x, p.y);
  MoveAway(window);
  duilib_test::PumpFor(300);
  EXPECT_FALSE(AreaHasColour(window, RowRect(window, 0), kAccent)) << "no ring after a click";

  input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return AreaHasColour(window, RowRect(window, 1), kAccent); }, 3000))
      << "the ring on the row ↓ selected";
  EXPECT_FALSE(AreaHasColour(window, RowRect(window, 0), kAccent));
  duilib_test::SaveScreenshot(window, L"focus_ring_row");

  // Tab leaves the list for the next button: the ring goes with it.
  input::Key(VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return !AreaHasColour(window, RowRect(window, 1), kAccent); }, 3000));
  POINT ring{};
  EXPECT_TRUE(ColourCentre(window, kAccent, &ring)) << "a ring somewhere on a button";
  duilib_test::SaveScreenshot(window, L"focus_ring_button");

  const POINT row = RowPoint(window, 2);
  input::RightClick(window, row.x, row.y);
  const HWND menu = WaitForProcessWindow(shell.id(), L"CMenuWndUI", 5000);
  ASSERT_NE(menu, nullptr);
  duilib_test::PumpFor(200);
  RECT menu_client{};
  ::GetClientRect(menu, &menu_client);
  // The bottom edge of the first item, clear of its text and its icon (whose
  // hover look may be blue too).
  const RECT first_item{menu_client.right / 2 - 20, 4 + 30 - 2, menu_client.right / 2 + 20, 4 + 30};
  input::Key(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return AreaHasColour(menu, first_item, kAccent); }, 3000))
      << "the ring on the menu item ↓ reached";
  duilib_test::SaveScreenshot(menu, L"focus_ring_menu_item");
  input::Key(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return FindProcessWindow(shell.id(), L"CMenuWndUI") == nullptr; }, 5000));
  ASSERT_EQ(CloseByButton(shell, window), 0);
}

}  // namespace
}  // namespace journeys

namespace journeys {
namespace {

// The clear-list confirmation with the keys: Esc cancels it and keeps the
// list; Enter presses its default button (确定) and the list is cleared.
TEST_F(JourneyTest, EscCancelsAndEnterConfirmsTheClearListBox) {
  WriteLibrary({Clip(L"clip_h264_aac.mp4", L"one.mp4"), Clip(L"clip_h264_aac.mp4", L"two.mp4")});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 2);
  ASSERT_NE(window, nullptr);
  const auto open_box = [&] {
    const POINT p = ListButtonCenter(window, ListButton::kMenu);
    input::Click(window, p.x, p.y);
    if (!ClickMenuItem(shell.id(), 2, 1)) return static_cast<HWND>(nullptr);
    const HWND box = WaitForProcessWindow(shell.id(), kMessageBoxClass, 5000);
    if (box) {
      duilib_test::PumpFor(200);
      input::Activate(box);
    }
    return box;
  };
  HWND box = open_box();
  ASSERT_NE(box, nullptr);
  input::Key(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return FindProcessWindow(shell.id(), kMessageBoxClass) == nullptr; }, 5000));
  duilib_test::PumpFor(1500);  // longer than the clear timer
  EXPECT_TRUE(RowHasColour(window, 1, kNeverPlayedText)) << "Esc kept the list";

  box = open_box();
  ASSERT_NE(box, nullptr);
  input::Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return FindProcessWindow(shell.id(), kMessageBoxClass) == nullptr; }, 5000));
  RECT client{};
  ::GetClientRect(window, &client);
  const RECT list{client.right - kListWidth, kFirstRowTop, client.right, client.bottom};
  EXPECT_TRUE(PumpUntil([&] { return AreaHasColour(window, list, kAccent); }, 5000)) << "Enter cleared the list";
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), 0);
}

}  // namespace
}  // namespace journeys

namespace journeys {
namespace {

// Enter and Esc in the other dialogs, reached through their menus as a
// person does: the add-link dialog (Enter adds the typed link as a row, Esc
// adds nothing), the about box and the settings (either key closes them).
TEST_F(JourneyTest, EnterAndEscInTheAddLinkAboutAndSettingsDialogs) {
  WriteLibrary({Clip(L"clip_h264_aac.mp4", L"one.mp4")});
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 1);
  ASSERT_NE(window, nullptr);
  constexpr wchar_t kSkinDialogClass[] = L"CommonDlg2";
  constexpr POINT kMainMenuButton{74, 18};
  enum class Opener { kAddLink, kAbout, kSettings };
  const auto open = [&](Opener opener) -> HWND {
    const POINT p = opener == Opener::kAddLink ? ListButtonCenter(window, ListButton::kAdd) : kMainMenuButton;
    input::Click(window, p.x, p.y);
    const int item = opener == Opener::kAddLink ? 2 : opener == Opener::kAbout ? 1 : 0;
    if (!ClickMenuItem(shell.id(), item)) return nullptr;
    const wchar_t* cls = opener == Opener::kAddLink ? kMessageBoxClass : kSkinDialogClass;
    const HWND box = WaitForProcessWindow(shell.id(), cls, 5000);
    if (box) {
      duilib_test::PumpFor(200);
      input::Activate(box);
    }
    return box;
  };
  struct Case {
    const char* what;
    Opener opener;
    const wchar_t* typed;
    WORD key;
  } const cases[] = {
      {"add-link, Esc", Opener::kAddLink, L"http://example.com/esc.mp4", VK_ESCAPE},
      {"add-link, Enter", Opener::kAddLink, L"http://example.com/enter.mp4", VK_RETURN},
      {"about, Enter", Opener::kAbout, nullptr, VK_RETURN},
      {"about, Esc", Opener::kAbout, nullptr, VK_ESCAPE},
      {"settings, Enter", Opener::kSettings, nullptr, VK_RETURN},
      {"settings, Esc", Opener::kSettings, nullptr, VK_ESCAPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND box = open(c.opener);
    ASSERT_NE(box, nullptr);
    if (c.typed) input::Type(c.typed);
    input::Key(c.key);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, 5000)) << "the key closed the dialog";
    duilib_test::PumpFor(300);
  }
  ASSERT_EQ(CloseByButton(shell, window), 0);
  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), 2) << "the clip and the link added by Enter, not the one cancelled by Esc";
  EXPECT_TRUE(saved.Video(L"http://example.com/enter.mp4"));
  EXPECT_FALSE(saved.Video(L"http://example.com/esc.mp4"));
}

// Several rows at once, as in Explorer's list: Shift+click and Shift+↓ take
// the range from the anchor, Ctrl+click adds and takes away one row, Ctrl+A
// takes all, a plain click or arrow goes back to one row; "copy path" copies
// every selected path, one a line, and Delete removes them all, the
// selection going to the row that followed (at the end: the row before).
TEST_F(JourneyTest, ShiftAndCtrlSelectSeveralRowsAndCopyAndDeleteActOnAllOfThem) {
  const std::wstring names[] = {L"alpha.mp4", L"bravo.mp4", L"charlie.mp4",
                                L"delta.mp4", L"echo.mp4",  L"foxtrot.mp4"};
  std::vector<std::wstring> clips;
  for (const std::wstring& name : names) clips.push_back(Clip(L"clip_h264_aac.mp4", name));
  WriteLibrary(clips);
  e2e::ShellProcess shell(L"");
  const HWND window = Start(shell, 6);
  ASSERT_NE(window, nullptr);
  // The rows drawn selected are exactly these.
  const auto selected_are = [&](std::vector<int> wanted, int rows) {
    return PumpUntil(
        [&] {
          for (int i = 0; i < rows; ++i) {
            const bool want = std::find(wanted.begin(), wanted.end(), i) != wanted.end();
            if (RowBackgroundIs(window, i, kSelectedRowBackground) != want) return false;
          }
          return true;
        },
        3000);
  };
  const auto click = [&](int row, WORD modifier = 0) {
    const POINT p = RowPoint(window, row);
    if (modifier) {
      input::ClickWithModifier(window, p.x, p.y, modifier);
    } else {
      input::Click(window, p.x, p.y);
    }
    MoveAway(window);
  };

  click(1);
  click(3, VK_SHIFT);
  EXPECT_TRUE(selected_are({1, 2, 3}, 6)) << "Shift+click: the range from the clicked row";
  click(5, VK_CONTROL);
  EXPECT_TRUE(selected_are({1, 2, 3, 5}, 6)) << "Ctrl+click adds a row apart";
  click(2, VK_CONTROL);
  EXPECT_TRUE(selected_are({1, 3, 5}, 6)) << "Ctrl+click takes a selected row away";
  click(0);
  EXPECT_TRUE(selected_are({0}, 6)) << "a plain click: one row again";
  input::KeyWithModifier(VK_SHIFT, VK_DOWN);
  input::KeyWithModifier(VK_SHIFT, VK_DOWN);
  EXPECT_TRUE(selected_are({0, 1, 2}, 6)) << "Shift+↓ twice";
  input::Key(VK_DOWN);
  EXPECT_TRUE(selected_are({3}, 6)) << "a plain ↓: one row again";
  input::KeyWithModifier(VK_CONTROL, 'A');
  EXPECT_TRUE(selected_are({0, 1, 2, 3, 4, 5}, 6)) << "Ctrl+A";
  input::KeyWithModifier(VK_SHIFT, VK_HOME);
  EXPECT_TRUE(selected_are({0, 1, 2, 3}, 6)) << "Shift+Home: from the anchor to the top";

  // Copy path from the row menu of a row of the selection: both paths.
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  click(1);
  click(2, VK_SHIFT);
  const POINT row2 = RowPoint(window, 2);
  input::RightClick(window, row2.x, row2.y);
  ASSERT_TRUE(ClickMenuItem(shell.id(), 3));  // play, delete, open folder, copy path
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == clips[1] + L"\r\n" + clips[2]; }, 5000))
      << Utf8(ClipboardText());
  EXPECT_TRUE(selected_are({1, 2}, 6)) << "the right click kept the selection";

  // Delete: both go; the row that followed them (delta) takes the selection.
  input::Key(VK_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return !RowHasColour(window, 4, kNeverPlayedText); }, 5000)) << "two rows gone";
  EXPECT_TRUE(selected_are({1}, 4)) << "delta, after the deleted rows, is selected";
  // The last two (echo, foxtrot): the row before them takes it.
  click(2);
  click(3, VK_SHIFT);
  input::Key(VK_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return !RowHasColour(window, 2, kNeverPlayedText); }, 5000)) << "two more gone";
  EXPECT_TRUE(selected_are({1}, 2)) << "at the end, the row before is selected";
  ASSERT_EQ(CloseByButton(shell, window), 0);

  Library saved;
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.VideoCount(), 2);
  EXPECT_TRUE(saved.Video(clips[0]));
  EXPECT_TRUE(saved.Video(clips[3]));
}

}  // namespace
}  // namespace journeys
