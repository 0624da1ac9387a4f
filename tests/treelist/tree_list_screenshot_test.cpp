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
    AddRows(12, after);
  }
  list_->ExpandNode(folders[1], 1);
  list_->SetScrollPos(SIZE{0, 3 * kRowHeight + 10});
  Layout();
  list_->SetScrollPos(SIZE{0, 3 * kRowHeight + 10});
  Layout();
  EXPECT_EQ(list_->ScrollY(), 3 * kRowHeight + 10);
  EXPECT_EQ(list_->LiveRows(), 11u);
  // Folder rows and video rows in their own colours, the scroll bar at the right.
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), 100, 5), 0x2C2A29u);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"treelist_scrolled_folder"));
}

}  // namespace
}  // namespace treelist_test
