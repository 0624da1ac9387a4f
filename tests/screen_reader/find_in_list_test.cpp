// Find in the list in the running program, with real keys, read as a screen
// reader reads it from another process: Ctrl+F lands the focus in a named
// editable text, typing narrows the rows and the count says how many match,
// Enter plays the first match, Esc gives the whole list back.

#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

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
using duilib_test::PumpUntil;

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class FindInListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "another player is still running";
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    dir_ = std::wstring(temp) + L"orva_find_" + std::to_wstring(::GetCurrentProcessId());
    folder_ = dir_ + L"\\旅行";
    ::CreateDirectoryW(dir_.c_str(), nullptr);
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    for (const std::wstring& target : {folder_ + L"\\第一天 Alpha.mp4", folder_ + L"\\第二天.mp4",
                                       dir_ + L"\\alpha walk.mp4", dir_ + L"\\海边的日落.mp4"}) {
      ASSERT_TRUE(::CopyFileW(L"media\\clip_h264_aac.mp4", target.c_str(), FALSE));
      files_.push_back(target);
    }
    const auto utf8 = [](const std::wstring& text) { return base::WideToUtf8(text); };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\n"
                      "\t<LocalGlobalParam CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217102\" "
                      "ExpandFolder=\"\" />\n";
    for (size_t i = 2; i < 4; ++i) {
      xml += "\t<VideoId VideoPath=\"" + utf8(files_[i]) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"0\" "
             "FolderPath=\"" + utf8(dir_) + "\" Duration=\"0\" />\n";
    }
    xml += "\t<FolderId FolderPath=\"" + utf8(folder_) + "\" LastPlayVideo=\"\">\n";
    for (size_t i = 0; i < 2; ++i) {
      xml += "\t\t<VideoId VideoPath=\"" + utf8(files_[i]) + "\" Played=\"0\" PlayPostion=\"0\" HasFolder=\"1\" "
             "FolderPath=\"" + utf8(folder_) + "\" Duration=\"0\" />\n";
    }
    xml += "\t</FolderId>\n</Root>\n";
    e2e::WriteFileBytes(e2e::PlayListPath(), xml);
    shell_ = std::make_unique<e2e::ShellProcess>(L"");
    ASSERT_TRUE(shell_->started());
    window_ = e2e::WaitForMainWindow(shell_->id(), 20000);
    ASSERT_NE(window_, nullptr);
    // The folder (a library's only folder shows open) with its two videos, and the two loose videos.
    ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 5; }, 10000)) << "the list's rows never showed";
  }
  void TearDown() override {
    if (shell_ && window_ && ::IsWindow(window_)) {
      ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      shell_->WaitForExit(20000);
    }
    shell_.reset();
    ::DeleteFileW(e2e::PlayListPath().c_str());
    for (const std::wstring& file : files_) ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(folder_.c_str());
    ::RemoveDirectoryW(dir_.c_str());
    ::CoUninitialize();
  }

  AccessibleNode Read() const {
    AccessibleNode root;
    EXPECT_TRUE(ReadWindow(window_, &root)) << "the window gave a reader no object";
    return root;
  }
  std::vector<AccessibleNode> Rows() const {
    const AccessibleNode root = Read();
    const auto lists = FindAll(root, [](const AccessibleNode& n) { return n.role == ROLE_SYSTEM_LIST; });
    for (const AccessibleNode* list : lists) {
      if (!list->children.empty()) return list->children;
    }
    return {};
  }
  // The find box as a reader finds it: an editable text by its name.
  bool ReadBox(AccessibleNode* box) const {
    const AccessibleNode root = Read();
    const AccessibleNode* found = FindByName(root, ROLE_SYSTEM_TEXT, L"在播放列表中查找");
    if (found && box) *box = *found;
    return found != nullptr;
  }
  bool CountReads(const std::wstring& text) const {
    return FindByName(Read(), ROLE_SYSTEM_STATICTEXT, text) != nullptr;
  }
  // Whether a row's place on screen shows that it plays or has played (the
  // test clip lasts two seconds): the playing colour or the played one.
  bool RowPlays(const AccessibleNode& row) const {
    POINT top_left{row.screen.left, row.screen.top};
    POINT bottom_right{row.screen.right, row.screen.bottom};
    ::ScreenToClient(window_, &top_left);
    ::ScreenToClient(window_, &bottom_right);
    const RECT area{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
    return journeys::AreaHasColour(window_, area, journeys::kPlayingText) ||
           journeys::AreaHasColour(window_, area, journeys::kPlayedText);
  }

  std::wstring dir_;
  std::wstring folder_;
  std::vector<std::wstring> files_;
  std::unique_ptr<e2e::ShellProcess> shell_;
  HWND window_ = nullptr;
};

TEST_F(FindInListTest, CtrlFTypeReadTheCountEnterPlaysTheFirstMatchEscGivesTheListBack) {
  ASSERT_TRUE(input::Activate(window_));
  // The focus on the picture, away from the list: Ctrl+F works anywhere.
  RECT client{};
  ::GetClientRect(window_, &client);
  input::Click(window_, client.right / 3, client.bottom / 2);
  EXPECT_FALSE(ReadBox(nullptr)) << "the box is closed until asked for";

  input::KeyWithModifier(VK_CONTROL, 'F');
  AccessibleNode box;
  ASSERT_TRUE(PumpUntil([&] { return ReadBox(&box) && box.Has(STATE_SYSTEM_FOCUSED); }, 5000))
      << "Ctrl+F puts the focus in a named editable text";
  EXPECT_TRUE(CountReads(L"4 / 4"));

  input::Type(L"ALPHA");
  ASSERT_TRUE(PumpUntil([&] { return CountReads(L"2 / 4"); }, 5000)) << "the count reads matches / all";
  ASSERT_TRUE(ReadBox(&box));
  EXPECT_EQ(box.value, L"ALPHA");
  std::vector<AccessibleNode> rows = Rows();
  ASSERT_EQ(rows.size(), 3u) << "the folder that holds a match, its match and the loose match";
  EXPECT_TRUE(Contains(rows[0].name, L"旅行"));
  EXPECT_TRUE(rows[0].Has(STATE_SYSTEM_EXPANDED)) << "shown open while finding";
  EXPECT_TRUE(Contains(rows[1].name, L"第一天 Alpha"));
  EXPECT_TRUE(Contains(rows[2].name, L"alpha walk"));
  ASSERT_FALSE(RowPlays(rows[1])) << "never played before";

  input::Key(VK_RETURN);
  // The clip lasts two seconds: on a loaded machine it may have ended, and
  // its follower taken the selection, before the rows are read; then the
  // match wears the played look instead.
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<AccessibleNode> now = Rows();
    return now.size() == 3 && (now[1].Has(STATE_SYSTEM_SELECTED) || RowPlays(now[1]));
  }, 5000)) << "Enter selects the first match";
  // The engine may take its time to start under load.
  EXPECT_TRUE(PumpUntil([&] {
    const std::vector<AccessibleNode> now = Rows();
    return now.size() == 3 && RowPlays(now[1]);
  }, 30000)) << "and plays it";

  input::Key(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return !ReadBox(nullptr); }, 5000)) << "Esc closes the box";
  rows = Rows();
  ASSERT_EQ(rows.size(), 5u) << "the whole list is back";
  EXPECT_TRUE(rows[0].Has(STATE_SYSTEM_EXPANDED));
  bool second_day = false, sunset = false;
  for (const AccessibleNode& row : rows) {
    second_day = second_day || Contains(row.name, L"第二天");
    sunset = sunset || Contains(row.name, L"海边的日落");
  }
  EXPECT_TRUE(second_day && sunset) << "the rows the find had hidden";
}

}  // namespace
}  // namespace screen_reader
