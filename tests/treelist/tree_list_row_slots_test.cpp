// Row places: what a layout searches instead of walking every row.

#include "treelist/tree_list_row_slots.h"

#include <gtest/gtest.h>

namespace {

using DuiLib::CTreeListRowSlots;

TEST(TreeListRowSlots, RowsFollowEachOtherWithPaddingAndChildPadding) {
  CTreeListRowSlots slots;
  slots.AddRow(2, 20, 3, 1);
  slots.AddSkipped();
  slots.AddRow(2, 20, 3, 1);
  ASSERT_EQ(slots.Size(), 3u);
  EXPECT_EQ(slots[0].top, 2);
  EXPECT_EQ(slots[0].bottom, 22);
  EXPECT_FALSE(slots[1].placed);
  EXPECT_EQ(slots[2].top, 2 + 20 + 3 + 1 + 2);
  // Child padding before every row but the first entry (the skipped one
  // takes none).
  EXPECT_EQ(slots.TotalHeight(), 25 + 25 + 1);
}

struct OverlapCase {
  long long from;
  long long to;
  std::size_t first;
  std::size_t last;
};

TEST(TreeListRowSlots, TheRowsOverlappingABandAreFoundBySearch) {
  CTreeListRowSlots slots;
  for (int i = 0; i < 100; ++i) slots.AddRow(0, 30, 0, 0);  // row i covers [30i, 30i+30)
  const OverlapCase cases[] = {
      {0, 300, 0, 10},    // exactly ten rows
      {30, 330, 1, 11},   // one row further
      {15, 315, 0, 11},   // half rows at both ends
      {2990, 4000, 99, 100},
      {3000, 3300, 100, 100},  // below the last row
      {-300, 0, 0, 0},         // above the first
  };
  for (const auto& c : cases) {
    const auto [first, last] = slots.RowsOverlapping(c.from, c.to);
    EXPECT_EQ(first, c.first) << c.from << ".." << c.to;
    EXPECT_EQ(last, c.last) << c.from << ".." << c.to;
  }
}

TEST(TreeListRowSlots, SkippedEntriesAndEmptyRowsKeepTheSearchSorted) {
  CTreeListRowSlots slots;
  slots.AddSkipped();
  slots.AddRow(0, 10, 0, 0);
  slots.AddSkipped();
  slots.AddSkipped();
  slots.AddRow(0, 0, 0, 0);
  slots.AddRow(0, 10, 0, 0);
  const auto [first, last] = slots.RowsOverlapping(12, 18);
  ASSERT_LE(first, 5u);
  ASSERT_GE(last, 6u);
  const auto [none_first, none_last] = slots.RowsOverlapping(25, 40);
  EXPECT_EQ(none_first, none_last);
}

TEST(TreeListRowSlots, OverlappingRowsFallBackToTheWholeList) {
  CTreeListRowSlots slots;
  slots.AddRow(0, 30, 0, 0);
  slots.AddRow(-20, 30, 0, 0);  // starts inside the row above
  slots.AddRow(0, 30, 0, 0);
  const auto [first, last] = slots.RowsOverlapping(50, 60);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 3u);
}

}  // namespace
