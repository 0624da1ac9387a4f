// Screenshots of the list for people to look at (scripts/screenshots.sh).

#include <gtest/gtest.h>

#include "tree_list_view_fixture.h"

namespace treelist_test {
namespace {

TEST_F(TreeListViewTest, ScreenshotTreeListScrolledIntoAnExpandedFolder) {
  Open(260, 300);
  TreeNodeId after = 0;
  std::vector<TreeNodeId> folders;
  for (int f = 0; f < 5; ++f) {
    const std::wstring key = L"Folder " + std::to_wstring(f + 1);
    folders.push_back(after = list_->InsertNode(key.c_str(), kFolderTemplate, nullptr, 0, after));
    AddRows(6, after);
  }
  list_->ExpandNode(folders[1], 1);
  Layout();
  list_->SetScrollPos(SIZE{0, 20});
  Layout();
  // The first folder half scrolled out, the second open with its six rows,
  // the last folder cut by the bottom edge: eleven live rows.
  EXPECT_EQ(list_->ScrollY(), 20);
  EXPECT_EQ(list_->LiveRows(), 11u);
  EXPECT_EQ(list_->GetNodeRowControl(folders[1])->GetPos().top, 10);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), 200, 5), 0x3A4A5Au);   // a folder row
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), 200, 45), 0x2C2A29u);  // a video row
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"treelist_scrolled_folder"));
}

}  // namespace
}  // namespace treelist_test
