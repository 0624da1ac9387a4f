// Files and folders dropped on the main window.

#include <gtest/gtest.h>

#include "base/strings.h"
#include "local_list_fixture.h"
#include "duilib/file_drop.h"
#include "locallist/dropped_files.h"

namespace locallist_test {
namespace {

using Names = std::vector<std::wstring>;

TEST(DroppedFilesTest, PathsAreReadAtTheirFullLengthAndWithTheirDropPoint) {
  std::wstring long_path = L"C:\\";
  while (long_path.size() < 300) long_path += L"a very long folder name\\";
  long_path += L"clip.mp4";
  const Names paths{L"C:\\short.mp4", long_path};
  HDROP drop = MakeDrop(paths, POINT{17, 23});
  EXPECT_EQ(DuiLib::DropHandlePaths(drop), paths);
  POINT pt{};
  ::DragQueryPoint(drop, &pt);
  EXPECT_EQ(pt.x, 17);
  EXPECT_EQ(pt.y, 23);
  ::GlobalFree(drop);
}

TEST(DroppedFilesTest, AnyPathWithTheDirectoryFlagIsAFolder) {
  EXPECT_TRUE(locallist::IsFolderAttributes(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_TRUE(locallist::IsFolderAttributes(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(locallist::IsFolderAttributes(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(locallist::IsFolderAttributes(FILE_ATTRIBUTE_DIRECTORY | 0x00400000 /* recall on data access: a cloud placeholder */));
  EXPECT_FALSE(locallist::IsFolderAttributes(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_FALSE(locallist::IsFolderAttributes(INVALID_FILE_ATTRIBUTES));
}

class DropTest : public LocalListTest {
 protected:
  void SetUp() override {
    OpenPanel();
    AddLoose(MakeMedia(L"already.mp4"));
    folder = MakeFolder(L"Dropped", {L"d1.mp4", L"d2.mp4"});
    // A read-only folder is still a folder.
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    one = MakeMedia(L"one.mp4");
    two = MakeMedia(L"two.mkv");
    notes = MakeMedia(L"notes.txt");
    Layout();
  }
  // Drops the paths at a client point, as the shell delivers a drop.
  void DropAt(POINT p) {
    ::PostMessageW(Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder, notes, one, two}, p)), 0);
    duilib_test::PumpUntil([&] { return store->AllVideos().size() >= 5; });
    duilib_test::PumpFor(50);
  }

  std::wstring folder, one, two, notes;
};

TEST_F(DropTest, TheListTakesTheWindowsDropsUntilItGoes) {
  EXPECT_EQ(window->Manager().GetFileDropHandler(), static_cast<DuiLib::IFileDropHandlerUI*>(View()));
  panel.reset();
  EXPECT_EQ(window->Manager().GetFileDropHandler(), nullptr) << "a drop after the close must not reach a deleted list";
  // A drop now is refused by the window, not delivered to the list that went.
  ::SendMessageW(Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({one}, POINT{20, 10})), 0);
  EXPECT_TRUE(engine.played.empty());
}

TEST_F(DropTest, DropOutsideTheListFilesEverythingAndPlaysTheFirstMediaFile) {
  DropAt(POINT{20, 10});  // the panel's header
  EXPECT_EQ(RowNames(), (Names{L"Dropped", L"already.mp4", L"one.mp4", L"two.mkv"}));
  EXPECT_EQ(RowNames(RowOf(L"Dropped")), (Names{L"d1.mp4", L"d2.mp4"}));
  EXPECT_EQ(engine.played, (Names{one}));
  // The file left out is told, with what was taken.
  ASSERT_TRUE(panel->Notice()->IsVisible());
  EXPECT_EQ(panel->Notice()->GetText(), L"已添加 2 个文件、1 个文件夹，跳过 1 个不支持的文件");
}

TEST_F(DropTest, DropInsideTheListOnlyFilesWhatTheStorePlaysItself) {
  const RECT list = View()->GetPos();
  DropAt(POINT{(list.left + list.right) / 2, list.bottom - 20});
  EXPECT_EQ(RowNames(), (Names{L"Dropped", L"already.mp4", L"one.mp4", L"two.mkv"}));
  // Files dropped inside are played by the store as they are filed; the
  // drop itself adds no play of its own.
  EXPECT_EQ(engine.played, (Names{one, two}));
}

TEST_F(DropTest, DroppingTheSameFileAgainAddsNothingAndPlaysNothing) {
  const RECT list = View()->GetPos();
  DropAt(POINT{(list.left + list.right) / 2, list.bottom - 20});
  engine.played.clear();
  const size_t videos = store->AllVideos().size();
  // The notice of the first drop now sits under the list, which is shorter.
  Layout();
  const RECT now = View()->GetPos();
  const POINT inside{(now.left + now.right) / 2, now.bottom - 20};
  ::PostMessageW(Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({one}, inside)), 0);
  duilib_test::PumpFor(200);
  EXPECT_EQ(store->AllVideos().size(), videos);
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(panel->Notice()->GetText(), L"没有添加任何文件，1 项已在列表中");
}

TEST(AddOutcomeTextTest, SaysWhatWasLeftOutAndNothingWhenAllWasTaken) {
  using locallist::AddOutcome;
  struct Case {
    AddOutcome outcome;
    const wchar_t* text;
  } const cases[] = {
      {AddOutcome{8, 0, 0, 0, 0, 0}, L""},
      {AddOutcome{8, 0, 3, 0, 0, 0}, L"已添加 8 个文件，跳过 3 个不支持的文件"},
      {AddOutcome{0, 0, 2, 1, 0, 0}, L"没有添加任何文件，跳过 2 个不支持的文件，跳过 1 个空文件"},
      {AddOutcome{0, 1, 0, 0, 0, 1}, L"已添加 1 个文件夹，1 个文件夹中没有可播放的文件"},
      {AddOutcome{0, 0, 0, 0, 0, 1}, L"没有添加任何文件，1 个文件夹中没有可播放的文件"},
  };
  for (const Case& c : cases) EXPECT_EQ(locallist::AddOutcomeText(c.outcome), c.text) << base::WideToUtf8(c.text);
}

}  // namespace
}  // namespace locallist_test
