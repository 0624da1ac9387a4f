// A link clicked in a web page: "--WebPlugPlay" files it into the user's
// library whether or not the player runs, and keeps everything else there.
#include <gtest/gtest.h>
#include <windows.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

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

// The running instance files the link; its file is written when its list
// area closes, so from outside the hand-over shows as a quiet second launch
// and the link is in the file once the player is closed.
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
  pugi::xml_document doc = Load();
  EXPECT_EQ(FindLinkEntries(doc, link).count, 1) << "the handed-over link is not in the library";
  ExpectExistingLibraryKept(doc);
}

std::vector<std::wstring> FilesBeside(const std::wstring& path) {
  const std::wstring folder = path.substr(0, path.rfind(L'\\'));
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return names;
}

// A launch whose link has the link's shape but fails its checks (check text,
// record length) writes nothing at all: an existing file keeps every byte, a
// missing one stays missing, and nothing is left beside it. (Text without
// the link's shape is no web-link launch: the player starts normally.)
TEST_F(WebLinkTest, AnInvalidLinkWritesNothingWhetherOrNotTheFileExists) {
  std::wstring wrong_check = e2e::MakeTestLink(99, 3, "movie.mp4");
  const size_t check = wrong_check.find(L'/', wrong_check.find(L'/', std::wstring(L"orvahd://").size()) + 1) + 1;
  wrong_check[check] = wrong_check[check] == L'A' ? L'B' : L'A';
  const std::wstring invalid[] = {wrong_check, L"orvahd://1/AAAA/BBBB/clip.mp4",
                                  L"ORVAHD://12/AAAAAAAA/BBBBBBBB/clip.mp4"};
  for (bool file_exists : {true, false}) {
    if (!file_exists) DeleteFileW(e2e::PlayListPath().c_str());
    const std::vector<std::wstring> before = FilesBeside(e2e::PlayListPath());
    for (const std::wstring& link : invalid) {
      e2e::ShellProcess adder(L"--WebPlugPlay \"" + link + L"\"");
      EXPECT_EQ(adder.WaitForExit(30000), 0) << link;
      if (file_exists) {
        EXPECT_EQ(e2e::ReadFileBytes(e2e::PlayListPath()), kExistingLibrary) << link;
      } else {
        EXPECT_EQ(GetFileAttributesW(e2e::PlayListPath().c_str()), INVALID_FILE_ATTRIBUTES) << link;
      }
      EXPECT_EQ(FilesBeside(e2e::PlayListPath()), before) << link;
      EXPECT_TRUE(e2e::MainWindows().empty());
    }
  }
}

// Links clicked in quick succession before the player runs: every adder is
// started at once, each waits its turn for the single-instance mutex, and
// each load-modify-save of the file sees the ones before it.
TEST_F(WebLinkTest, TwentyAddersReleasedTogetherAllReachTheFile) {
  constexpr int kAdders = 20;
  std::vector<std::wstring> links;
  std::vector<std::unique_ptr<e2e::ShellProcess>> adders;
  for (int i = 0; i < kAdders; ++i) {
    links.push_back(e2e::MakeTestLink(1000 + i, 40 + i, "burst" + std::to_string(i) + ".mp4"));
    adders.push_back(std::make_unique<e2e::ShellProcess>(L"--WebPlugPlay \"" + links.back() + L"\"", true));
    ASSERT_TRUE(adders.back()->started());
  }
  for (auto& adder : adders) adder->Resume();  // released together
  for (int i = 0; i < kAdders; ++i) EXPECT_EQ(adders[i]->WaitForExit(90000), 0) << "adder " << i;
  EXPECT_TRUE(e2e::MainWindows().empty());

  pugi::xml_document doc = Load();
  for (int i = 0; i < kAdders; ++i) EXPECT_EQ(FindLinkEntries(doc, links[i]).count, 1) << "link " << i;
  ExpectExistingLibraryKept(doc);
}

}  // namespace
