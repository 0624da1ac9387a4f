// A link clicked in a web page: "--WebPlugPlay" files it into the user's
// library whether or not the player runs, and keeps everything else there.
#include <gtest/gtest.h>
#include <windows.h>

#include <pugixml.hpp>

#include <string>

#include "play_list_file.h"
#include "shell_process.h"

namespace {

constexpr char kExistingLibrary[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Root Owner=\"someone\">\n"
    "\t<LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"1\" CurrentPlayType=\"217105\" ExpandFolder=\"\" />\n"
    "\t<FolderId FolderPath=\"C:\\films\" LastPlayVideo=\"C:\\films\\a.mp4\" Rating=\"5\">\n"
    "\t\t<VideoId VideoName=\"a.mp4\" VideoPath=\"C:\\films\\a.mp4\" Played=\"1\" PlayPostion=\"42\" "
    "HasFolder=\"1\" FolderPath=\"C:\\films\" Duration=\"600\" VideoTime=\"00:10:00\" />\n"
    "\t</FolderId>\n"
    "\t<Bookmarks><Mark At=\"12\" /></Bookmarks>\n"
    "</Root>\n";

struct LinkEntry {
  int count = 0;
  pugi::xml_node element;
};

LinkEntry FindLinkEntries(const pugi::xml_document& doc, const std::wstring& link) {
  LinkEntry found;
  for (pugi::xml_node video : doc.child(L"Root").children(L"VideoId")) {
    if (link == video.attribute(L"VideoPath").value()) {
      ++found.count;
      found.element = video;
    }
  }
  return found;
}

void ExpectExistingLibraryKept(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.child(L"Root");
  EXPECT_STREQ(root.attribute(L"Owner").value(), L"someone");
  EXPECT_STREQ(root.child(L"LocalGlobalParam").attribute(L"CurrentPlayType").value(), L"217105");
  pugi::xml_node folder = root.child(L"FolderId");
  EXPECT_STREQ(folder.attribute(L"Rating").value(), L"5");
  EXPECT_STREQ(folder.child(L"VideoId").attribute(L"PlayPostion").value(), L"42");
  EXPECT_STREQ(root.child(L"Bookmarks").child(L"Mark").attribute(L"At").value(), L"12");
}

class WebLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty());
    e2e::WriteFileBytes(e2e::PlayListPath(), kExistingLibrary);
  }
  void TearDown() override { DeleteFileW(e2e::PlayListPath().c_str()); }

  static pugi::xml_document Load() {
    pugi::xml_document doc;
    doc.load_file(e2e::PlayListPath().c_str());
    return doc;
  }
};

TEST_F(WebLinkTest, FirstLaunchFilesTheLinkOnceKeepsTheRestAndShowsNoWindow) {
  const std::wstring link = e2e::MakeTestLink(0x1234567890ull, 7, "movie.mp4");
  for (int launch = 0; launch < 2; ++launch) {  // the same link again updates its entry
    e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
    ASSERT_TRUE(adder.started());
    EXPECT_EQ(adder.WaitForExit(30000), 0);
    EXPECT_TRUE(e2e::MainWindows().empty());

    pugi::xml_document doc = Load();
    const LinkEntry entry = FindLinkEntries(doc, link);
    ASSERT_EQ(entry.count, 1) << "launch " << launch;
    EXPECT_STREQ(entry.element.attribute(L"Played").value(), L"0");
    EXPECT_STREQ(entry.element.attribute(L"PlayPostion").value(), L"0");
    EXPECT_STREQ(entry.element.attribute(L"HasFolder").value(), L"0");
    EXPECT_TRUE(entry.element.attribute(L"FolderPath"));
    EXPECT_STREQ(entry.element.attribute(L"FolderPath").value(), L"");
    EXPECT_STREQ(entry.element.attribute(L"Duration").value(), L"0");
    ExpectExistingLibraryKept(doc);
  }
}

TEST_F(WebLinkTest, ALinkWithAWrongCheckTextLeavesTheFileByteForByte) {
  std::wstring link = e2e::MakeTestLink(99, 3, "movie.mp4");
  // Flip one letter of the check text (the third path group).
  const size_t check = link.find(L'/', link.find(L'/', std::wstring(L"orvahd://").size()) + 1) + 1;
  link[check] = link[check] == L'A' ? L'B' : L'A';
  e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
  EXPECT_EQ(adder.WaitForExit(30000), 0);
  EXPECT_EQ(e2e::ReadFileBytes(e2e::PlayListPath()), kExistingLibrary);
}

// The running instance files the link in memory (proved in-process by the
// list module's tests); its file is written when its list area closes, so
// from outside the hand-over shows as a quiet second launch that leaves the
// user's file intact.
TEST_F(WebLinkTest, HandOverToARunningInstanceExitsQuietlyAndKeepsTheLibrary) {
  e2e::ShellProcess first(L"");
  HWND window = e2e::WaitForMainWindow(first.id(), 20000);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(e2e::WaitUntil([](HWND w) { return IsIconic(w) != FALSE; }, window, 5000));

  const std::wstring link = e2e::MakeTestLink(5, 9, "clip.mkv");
  e2e::ShellProcess second(L"--WebPlugPlay \"" + link + L"\"");
  EXPECT_EQ(second.WaitForExit(20000), 0);
  EXPECT_EQ(e2e::MainWindows().size(), 1u);
  Sleep(500);
  EXPECT_TRUE(IsIconic(window)) << "a web-link hand-over must not bring the window forward";

  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(first.WaitForExit(20000), 0);
  ExpectExistingLibraryKept(Load());
}

}  // namespace
