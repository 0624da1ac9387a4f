// The library as a person sees it in the running program: the rows of a
// prepared library in the main window, a double-clicked row that plays and
// is marked, and the play kept in the library file after the close.

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <pugixml.hpp>

#include <string>

#include "base/strings.h"
#include "play_list_file.h"
#include "shell_process.h"
#include "support/test_window.h"

namespace {

namespace input = duilib_test::real_input;

// Where the skin puts the list: the right 320 pixels below the 36-pixel
// caption and its separator; the panel's header is 40 pixels and a line.
constexpr int kListWidth = 320;
constexpr int kFirstRowTop = 36 + 1 + 40 + 1;
constexpr int kVideoRowHeight = 32;
constexpr DWORD kRowBackground = 0x262423;
constexpr DWORD kNeverPlayedText = 0x999999;
constexpr DWORD kPlayingText = 0x3287FB;


std::wstring TempFolder() {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"orva_locallist_e2e";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

std::string Utf8(const std::wstring& text) { return base::WideToUtf8(text); }

// Whether a colour appears in a band of the window's client area.
bool BandHas(HWND window, int top, int bottom, int left, int right, DWORD rgb) {
  for (int y = top; y < bottom; y += 1) {
    for (int x = left; x < right; x += 1) {
      if (duilib_test::ReadPixel(window, x, y) == rgb) return true;
    }
  }
  return false;
}

class LocalListE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty());
    const std::wstring dir = TempFolder();
    short_clip_ = dir + L"\\第一个 short clip.mp4";
    long_clip_ = dir + L"\\second long clip.mp4";
    ASSERT_TRUE(::CopyFileW(L"media\\clip_h264_aac.mp4", short_clip_.c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(L"media\\long_h264_aac.mp4", long_clip_.c_str(), FALSE));
    const std::string library =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n"
        "\t<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217101\" ExpandFolder=\"\" />\n"
        "\t<VideoId VideoPath=\"" + Utf8(short_clip_) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
        "FolderPath=\"" + Utf8(dir) + "\" Duration=\"0\" />\n"
        "\t<VideoId VideoPath=\"" + Utf8(long_clip_) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
        "FolderPath=\"" + Utf8(dir) + "\" Duration=\"0\" />\n"
        "</Root>\n";
    e2e::WriteFileBytes(e2e::PlayListPath(), library);
  }
  void TearDown() override {
    ::DeleteFileW(e2e::PlayListPath().c_str());
    ::DeleteFileW(short_clip_.c_str());
    ::DeleteFileW(long_clip_.c_str());
  }

  std::wstring short_clip_;
  std::wstring long_clip_;
};

TEST_F(LocalListE2eTest, RowsOfTheLibraryShowADoubleClickedRowPlaysAndThePlayIsKept) {
  e2e::ShellProcess shell(L"");
  ASSERT_TRUE(shell.started());
  const HWND window = e2e::WaitForMainWindow(shell.id(), 20000);
  ASSERT_NE(window, nullptr);
  RECT client{};
  ::GetClientRect(window, &client);
  const int left = client.right - kListWidth + 8;
  const int right = client.right - 8;
  const int second_top = kFirstRowTop + kVideoRowHeight;

  // Both rows are there, in the never-played text colour on the row colour.
  ASSERT_TRUE(duilib_test::PumpUntil(
      [&] { return BandHas(window, kFirstRowTop + 8, kFirstRowTop + 24, left, left + 80, kNeverPlayedText); },
      10000));
  EXPECT_TRUE(BandHas(window, second_top + 8, second_top + 24, left, left + 80, kNeverPlayedText));
  EXPECT_EQ(duilib_test::ReadPixel(window, right - 2, second_top + 2), kRowBackground);
  duilib_test::SaveScreenshot(window, L"locallist_e2e_rows");

  // The second row played: the engine reports it and the row is marked.
  input::DoubleClick(window, left + 60, second_top + kVideoRowHeight / 2);
  input::MoveTo(window, client.right / 3, client.bottom / 2);  // off the list: no hover colour
  EXPECT_TRUE(duilib_test::PumpUntil(
      [&] { return BandHas(window, second_top + 4, second_top + 28, left - 8, left + 60, kPlayingText); }, 20000))
      << "the double-clicked row is not drawn as playing";
  duilib_test::SaveScreenshot(window, L"locallist_e2e_playing");
  // It stays the only one.
  EXPECT_FALSE(BandHas(window, kFirstRowTop + 4, kFirstRowTop + 28, left - 8, left + 60, kPlayingText));

  // Closed as a user closes it: the caption's close button.
  input::Click(window, client.right - 18, 18);
  ASSERT_EQ(shell.WaitForExit(20000), 0);

  pugi::xml_document doc;
  const std::string saved = e2e::ReadFileBytes(e2e::PlayListPath());
  ASSERT_TRUE(doc.load_buffer(saved.data(), saved.size()));
  pugi::xml_node played;
  pugi::xml_node other;
  for (pugi::xml_node video : doc.child(L"Root").children(L"VideoId")) {
    const std::wstring path = video.attribute(L"VideoPath").value();
    if (path == long_clip_) played = video;
    if (path == short_clip_) other = video;
  }
  ASSERT_TRUE(played) << saved;
  ASSERT_TRUE(other) << saved;
  EXPECT_STREQ(played.attribute(L"Played").value(), L"1");
  EXPECT_GT(played.attribute(L"Duration").as_int(), 0) << "the engine's duration is kept";
  EXPECT_TRUE(played.attribute(L"PlayPostion")) << "the play position is written";
  EXPECT_STREQ(other.attribute(L"Played").value(), L"0");
}

}  // namespace
