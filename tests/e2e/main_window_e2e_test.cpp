// The main window as a user meets it: the program started with no
// arguments, its caption buttons clicked with the real mouse, its keys
// pressed, and closed with its close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "play_list_file.h"
#include "shell_process.h"
#include "support/test_window.h"

namespace {

using e2e::ShellProcess;
namespace real_input = duilib_test::real_input;

constexpr DWORD kStartMs = 20000;
constexpr DWORD kExitMs = 20000;
constexpr int kCaptionButton = 36;  // the skin's caption buttons are 36 x 36
// Where the skin puts the list: the right 320 pixels below the caption and
// its separator; the panel's header is 40 pixels and a line, a folder row 36.
constexpr int kListWidth = 320;
constexpr int kFirstListRowTop = 36 + 1 + 40 + 1;
constexpr int kFolderRowHeight = 36;

// Copies of the test clips in a folder of the test's own, laid out as a
// user's library: a folder of three videos (open) and two loose videos.
struct Library {
  std::wstring dir;
  std::wstring folder;
  std::vector<std::wstring> files;

  Library() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    dir = std::wstring(temp) + L"orva_main_window_e2e";
    folder = dir + L"\\旅行 2026";
    CreateDirectoryW(dir.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring media(exe);
    media = media.substr(0, media.find_last_of(L'\\') + 1) + L"media\\";
    const struct {
      std::wstring source;
      std::wstring target;
    } copies[] = {
        {media + L"clip_h264_aac.mp4", dir + L"\\海边的日落.mp4"},
        {media + L"clip_h264_aac.mkv", dir + L"\\city walk.mkv"},
        {media + L"long_h264_aac.mp4", folder + L"\\第一天 出发.mp4"},
        {media + L"clip_mpeg4_mp3.avi", folder + L"\\第二天 山顶.avi"},
        {media + L"clip_wmv2_wma.wmv", folder + L"\\第三天 回家.wmv"},
    };
    for (const auto& copy : copies) {
      if (CopyFileW(copy.source.c_str(), copy.target.c_str(), FALSE)) files.push_back(copy.target);
    }
  }
  ~Library() {
    for (const std::wstring& file : files) DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(dir.c_str());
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

RECT WindowRectOf(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

// The centre of the n-th caption button from the right (1 = close).
POINT CaptionButton(HWND window, int from_right) {
  RECT client{};
  GetClientRect(window, &client);
  return POINT{client.right - kCaptionButton * from_right + kCaptionButton / 2, kCaptionButton / 2};
}

FILETIME LastWrite(const std::wstring& path) {
  FILETIME written{};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
  }
  return written;
}

// Sets the file's last write to the year 2001 and returns that time.
FILETIME DatedBack(const std::wstring& path) {
  SYSTEMTIME then{2001, 1, 1, 1, 0, 0, 0, 0};
  FILETIME old{};
  SystemTimeToFileTime(&then, &old);
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);
  }
  return old;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeout_ms = 5000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeout_ms) return false;
    duilib_test::PumpFor(30);
  }
  return true;
}

class MainWindowTest : public ::testing::Test {
 protected:
  // Set by a fixture that starts the program over a library of files.
  virtual bool WithLibrary() const { return false; }

  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
    DeleteFileW(e2e::PlayListPath().c_str());
    if (WithLibrary()) {
      library_ = std::make_unique<Library>();
      ASSERT_TRUE(library_->complete()) << "the test clips could not be copied";
      e2e::WriteFileBytes(e2e::PlayListPath(), library_->Xml());
    }
    shell_ = std::make_unique<ShellProcess>(L"");
    ASSERT_TRUE(shell_->started());
    window_ = e2e::WaitForMainWindow(shell_->id(), kStartMs);
    ASSERT_NE(window_, nullptr) << "no main window";
    // The window takes its default place once the UI loop runs.
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    const RECT expected{(cx - 960) / 2, (cy - 540) / 2, (cx - 960) / 2 + 960, (cy - 540) / 2 + 540};
    ASSERT_TRUE(WaitFor([&] {
      const RECT rc = WindowRectOf(window_);
      return EqualRect(&rc, &expected) != FALSE;
    })) << "the window is not at its default place";
    // Start as a user's hand would: over the picture, not over a button
    // some earlier test left the cursor on.
    RECT client{};
    GetClientRect(window_, &client);
    real_input::MoveTo(window_, client.right / 3, client.bottom / 2);
    duilib_test::PumpFor(500);
  }
  void TearDown() override {
    if (shell_ && window_ && IsWindow(window_)) {
      PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      shell_->WaitForExit(kExitMs);
    }
    DeleteFileW(e2e::PlayListPath().c_str());
  }

  void Click(POINT at) {
    real_input::Click(window_, at.x, at.y);
    duilib_test::PumpFor(100);
  }

  // Whether the picture shows: a pixel of the video area's middle row that
  // is not black.
  bool PictureShows() const {
    RECT client{};
    GetClientRect(window_, &client);
    const int video_right = client.right - kListWidth;
    const int y = (client.top + kCaptionButton + client.bottom) / 2;
    for (int x = 8; x < video_right - 8; x += 8) {
      if (duilib_test::ReadPixel(window_, x, y) != 0x000000) return true;
    }
    return false;
  }
  bool IsFullScreenRect() const {
    const RECT rc = WindowRectOf(window_);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return EqualRect(&rc, &screen) != FALSE;
  }

  std::unique_ptr<Library> library_;
  std::unique_ptr<ShellProcess> shell_;
  HWND window_ = nullptr;
};

class MainWindowWithLibraryTest : public MainWindowTest {
 protected:
  bool WithLibrary() const override { return true; }
};

// Wine takes the display's DPI from the prefix's LogPixels when a process
// starts: set for the program started next, put back to 96 at the end.
class DisplayDpi {
 public:
  explicit DisplayDpi(DWORD dpi) { Set(dpi); }
  ~DisplayDpi() { Set(96); }
  DisplayDpi(const DisplayDpi&) = delete;
  DisplayDpi& operator=(const DisplayDpi&) = delete;

 private:
  static void Set(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
  }
};

TEST_F(MainWindowTest, ScreenshotEmptyLibraryAndTheCloseButtonWritesTheNewLibrary) {
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_empty"));
  Click(CaptionButton(window_, 1));
  EXPECT_EQ(shell_->WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::MainWindows().empty());
  EXPECT_NE(GetFileAttributesW(e2e::PlayListPath().c_str()), INVALID_FILE_ATTRIBUTES)
      << "no library file after the close";
  window_ = nullptr;
}

TEST_F(MainWindowWithLibraryTest, ScreenshotCaptionButtonsChangeTheWindowAndTheCloseButtonSavesAndEnds) {
  duilib_test::PumpFor(500);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_library"));
  const RECT normal = WindowRectOf(window_);

  // Keep on top, and let go again.
  Click(CaptionButton(window_, 4));
  EXPECT_TRUE(WaitFor([&] { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }))
      << "the pin did not keep the window on top";
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_pinned"));
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 4));
  EXPECT_TRUE(WaitFor([&] { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0; }));

  // Maximize, then restore with the same place in the caption.
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 2));
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_) != FALSE; })) << "maximize did nothing";
  const RECT maximized = WindowRectOf(window_);
  EXPECT_EQ(maximized.right - maximized.left, GetSystemMetrics(SM_CXSCREEN));
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_maximized"));
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 2));
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_) == FALSE; })) << "restore did nothing";
  const RECT restored = WindowRectOf(window_);
  EXPECT_TRUE(EqualRect(&restored, &normal));

  // A double click on the free caption maximizes too.
  duilib_test::PumpFor(600);
  RECT client{};
  GetClientRect(window_, &client);
  real_input::DoubleClick(window_, client.right / 2, kCaptionButton / 2);
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(window_) != FALSE; })) << "the caption's double click did nothing";
  duilib_test::PumpFor(600);
  real_input::DoubleClick(window_, client.right / 2, kCaptionButton / 2);
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(window_) == FALSE; }));

  // Minimize; a second launch brings it back.
  duilib_test::PumpFor(500);
  Click(CaptionButton(window_, 3));
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window_) != FALSE; })) << "minimize did nothing";
  {
    ShellProcess second(L"");
    EXPECT_EQ(second.WaitForExit(kExitMs), 0);
  }
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window_) == FALSE; }));
  duilib_test::PumpFor(300);

  // The close button ends the program with 0 and writes the library: the
  // file is dated back first, so that only a save makes it new again.
  const FILETIME long_ago = DatedBack(e2e::PlayListPath());
  Click(CaptionButton(window_, 1));
  EXPECT_EQ(shell_->WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::MainWindows().empty());
  const FILETIME written = LastWrite(e2e::PlayListPath());
  EXPECT_GT(CompareFileTime(&written, &long_ago), 0) << "the library was not saved";
  const std::string after = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_NE(after.find(base::WideToUtf8(library_->files.back())), std::string::npos)
      << "the library was lost at the close";
  window_ = nullptr;
}

TEST_F(MainWindowWithLibraryTest, ScreenshotFullScreenWithAVideoPlayingAndEscapeBringsTheWindowBack) {
  const RECT normal = WindowRectOf(window_);
  RECT client{};
  GetClientRect(window_, &client);
  // The open folder's first video: below the panel's header and the folder's row.
  real_input::DoubleClick(window_, client.right - kListWidth + 80, kFirstListRowTop + kFolderRowHeight + 16);
  ASSERT_TRUE(WaitFor([&] { return PictureShows(); }, 15000)) << "the double-clicked video shows no picture";
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_playing"));

  ASSERT_TRUE(real_input::Activate(window_));
  real_input::Key(VK_F11);
  EXPECT_TRUE(WaitFor([&] { return IsFullScreenRect(); })) << "F11 did not cover the screen";
  // The caption is gone: its close button's place is picture now.
  POINT at = CaptionButton(window_, 1);
  ClientToScreen(window_, &at);
  EXPECT_EQ(SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCLIENT);
  EXPECT_TRUE(WaitFor([&] { return PictureShows(); })) << "no picture in full screen";
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window_, L"main_window_full_screen"));

  real_input::Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] {
    const RECT rc = WindowRectOf(window_);
    return EqualRect(&rc, &normal) != FALSE;
  })) << "Escape did not bring the window back";
}

TEST(MainWindowLinkTest, AProtocolLaunchFilesItsLinkInTheWindowsLibraryAndKeepsItAtTheClose) {
  ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
  DeleteFileW(e2e::PlayListPath().c_str());
  const std::wstring link = e2e::MakeTestLink(0x100000000ull + 42, 7, "发布会直播.mp4");
  ShellProcess shell(L"--ProtocolPlay \"" + link + L"\"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), kStartMs);
  ASSERT_NE(window, nullptr);
  duilib_test::PumpFor(1500);  // the play of a link this engine cannot open fails and is reported
  RECT client{};
  GetClientRect(window, &client);
  real_input::Click(window, client.right - kCaptionButton / 2, kCaptionButton / 2);
  EXPECT_EQ(shell.WaitForExit(kExitMs), 0);
  const std::string saved = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_NE(saved.find(base::WideToUtf8(link)), std::string::npos) << "the link is not in the library:\n" << saved;
  DeleteFileW(e2e::PlayListPath().c_str());
}

TEST(MainWindowAtDpiTest, ScreenshotAt144DpiTheWindowAndItsCaptionAreScaled) {
  ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
  DeleteFileW(e2e::PlayListPath().c_str());
  Library library;
  ASSERT_TRUE(library.complete());
  e2e::WriteFileBytes(e2e::PlayListPath(), library.Xml());
  DisplayDpi dpi(144);
  ShellProcess shell(L"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), kStartMs);
  ASSERT_NE(window, nullptr);
  // 960 x 540 at 150 % is 1440 x 810, more than this 1280 x 1024 screen has:
  // the small-screen window, 800 x 600 at 150 %, at the top-left.
  const RECT expected{0, 0, 1200, 900};
  EXPECT_TRUE(WaitFor([&] {
    const RECT rc = WindowRectOf(window);
    return EqualRect(&rc, &expected) != FALSE;
  })) << "not the scaled small-screen window";
  duilib_test::PumpFor(800);
  RECT client{};
  GetClientRect(window, &client);
  const int button = kCaptionButton * 3 / 2;
  const auto hit = [&](int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  };
  EXPECT_EQ(hit(client.right / 2, button - 4), HTCAPTION) << "the caption is 54 pixels high at 150 %";
  EXPECT_EQ(hit(client.right / 2, button + 4), HTCLIENT);
  EXPECT_EQ(hit(client.right - button / 2, button / 2), HTCLIENT) << "the close button";
  EXPECT_TRUE(duilib_test::SaveScreenshot(window, L"main_window_144dpi"));

  real_input::Click(window, client.right - button / 2, button / 2);
  EXPECT_EQ(shell.WaitForExit(kExitMs), 0) << "the scaled close button did not close";
  DeleteFileW(e2e::PlayListPath().c_str());
}

TEST(MainWindowAtDpiTest, ScreenshotAt144DpiTheTransportBarWhilePlaying) {
  ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
  Library library;
  ASSERT_TRUE(library.complete());
  const std::wstring clock = library.dir + L"\\时钟.mp4";
  const std::wstring source = L"media\\clock_h264_aac.mp4";  // beside the test
  ASSERT_TRUE(CopyFileW(source.c_str(), clock.c_str(), FALSE));
  e2e::WriteFileBytes(e2e::PlayListPath(),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n\t<VideoId VideoPath=\"" +
                          base::WideToUtf8(clock) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" FolderPath=\"" +
                          base::WideToUtf8(library.dir) + "\" Duration=\"0\" />\n</Root>\n");
  DisplayDpi dpi(144);
  ShellProcess shell(L"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), kStartMs);
  ASSERT_NE(window, nullptr);
  duilib_test::PumpFor(1500);
  RECT client{};
  GetClientRect(window, &client);
  // The first row at 150 %: under the 54 px caption and the 60 px list header.
  const int row_y = (36 + 1 + 40 + 1) * 3 / 2 + 32 * 3 / 4;
  real_input::DoubleClick(window, client.right - 320 * 3 / 2 + 120, row_y);
  real_input::MoveTo(window, client.right / 3, client.bottom / 2);
  duilib_test::PumpFor(3000);
  EXPECT_TRUE(duilib_test::SaveScreenshot(window, L"transport_bar_playing_144dpi"));
  const int button = kCaptionButton * 3 / 2;
  real_input::Click(window, client.right - button / 2, button / 2);
  EXPECT_EQ(shell.WaitForExit(kExitMs), 0);
  DeleteFileW(clock.c_str());
  DeleteFileW(e2e::PlayListPath().c_str());
}

}  // namespace
