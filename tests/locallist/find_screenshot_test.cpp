// The find box's looks, for people to look at (scripts/screenshots.sh), each
// with the pixels that must never break.

#include <windows.h>

#include <gtest/gtest.h>

#include "local_list_fixture.h"
#include "locallist/file_folder_item.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;

constexpr DWORD Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }
constexpr DWORD kBoxBackground = 0x262423;  // the box: the list's charcoal inside the header's band
constexpr DWORD kHeaderBand = 0x1E1C1B;

class FindScreenshotTest : public LocalListTest {
 protected:
  void SetUp() override {
    OpenPanel();
    store->AddFolder(MakeFolder(L"纪录片 2024", {L"地球脉动 第三季 第一集.mp4", L"蓝色星球.mp4", L"Planet Earth.webm"}));
    store->AddFolder(MakeFolder(L"电影", {L"霸王别姬.mkv", L"活着.mp4"}));
    for (const wchar_t* name : {L"三体 第一集.mp4", L"海边的日落.mp4", L"city walk.mkv", L"PLANET 9.avi"}) {
      AddLoose(MakeMedia(name));
    }
    Layout();
    ASSERT_TRUE(input::Activate(Hwnd()));
    input::KeyWithModifier(VK_CONTROL, 'F');
    ASSERT_TRUE(Eventually([&] { return panel->IsFindOpen(); }));
  }
  void TypeAndShow(const std::wstring& text) {
    input::Type(text);
    ASSERT_TRUE(Eventually([&] { return panel->FindEdit()->GetText() == text; }));
    input::MoveTo(Hwnd(), 5, 300);
    Layout();
  }
  // A point of the box clear of its text: near its right end.
  DWORD BoxPixel() {
    const RECT box = panel->FindEdit()->GetPos();
    return duilib_test::ReadPixel(Hwnd(), box.right - 6, (box.top + box.bottom) / 2);
  }
};

TEST_F(FindScreenshotTest, ScreenshotLocalListFindWithMatches) {
  TypeAndShow(L"planet");
  EXPECT_EQ(panel->FindCountLabel()->GetText(), L"2 / 9");
  EXPECT_EQ(BoxPixel(), kBoxBackground);
  const RECT bar = panel->FindEdit()->GetParent()->GetPos();
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), bar.left + 2, bar.top + 2), kHeaderBand);
  // The folder that holds a match is listed open, its match under it.
  ASSERT_EQ(View()->GetRowCount(), 3u);
  const RECT folder = RowRect(RowOf(L"纪录片 2024"));
  EXPECT_GE(folder.top, bar.bottom) << "the rows start below the box";
  auto* folder_row = dynamic_cast<CFileFolderItem*>(RowControl(RowOf(L"纪录片 2024")));
  ASSERT_NE(folder_row, nullptr);
  EXPECT_EQ(folder_row->folderNameLabel->GetTextColor(), locallist::kFolderExpanded) << "drawn open";
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_find_matches"));
}

TEST_F(FindScreenshotTest, ScreenshotLocalListFindWithNoMatch) {
  TypeAndShow(L"不存在");
  EXPECT_EQ(panel->FindCountLabel()->GetText(), L"0 / 9");
  EXPECT_EQ(View()->GetRowCount(), 0u);
  // No row is drawn: the list below the box is its bare background.
  const RECT list = View()->GetPos();
  for (int y = list.top + 4; y < list.top + 120; y += 6) {
    EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), list.left + 40, y), Rgb(locallist::kRowBackground)) << y;
  }
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_find_no_match"));
}

}  // namespace
}  // namespace locallist_test
