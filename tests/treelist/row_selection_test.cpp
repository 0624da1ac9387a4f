// The list's selection model: clicks with and without Shift and Ctrl,
// Shift+keys and Ctrl+A as Windows lists answer them, and what a delete and
// a screen reader are told.

#include "treemodel/row_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DuiLib::ReaderNoticeFor;
using DuiLib::ReaderSelectionEvent;
using DuiLib::RowFate;
using DuiLib::RowSelection;
using DuiLib::SelectionChange;
using DuiLib::TreeNodeId;
using Ids = std::vector<TreeNodeId>;

// Rows listed as given: node ids in view order.
class ListedRows final : public DuiLib::RowOrder {
 public:
  explicit ListedRows(Ids ids) : ids_(std::move(ids)) {}
  std::size_t Count() const override { return ids_.size(); }
  TreeNodeId NodeAt(std::size_t index) const override { return index < ids_.size() ? ids_[index] : 0; }
  int IndexOf(TreeNodeId id) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] == id) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  Ids ids_;
};

// One user action on the list: p plain click, c Ctrl+click, s Shift+click
// (Shift+arrow takes the same road), a Ctrl+A.
struct Step {
  char action;
  TreeNodeId row;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  Ids selected;  // in view order
  TreeNodeId focus;
  TreeNodeId anchor;
};

void Apply(RowSelection& selection, const Step& step, const DuiLib::RowOrder& order) {
  switch (step.action) {
    case 'p': selection.SelectOnly(step.row); break;
    case 'c': selection.Toggle(step.row); break;
    case 's': selection.ExtendTo(step.row, order); break;
    case 'a': selection.SelectAll(order); break;
    default: FAIL() << "unknown step " << step.action;
  }
}

TEST(RowSelectionTest, ClicksAndKeysSelectAsAWindowsList) {
  const ListedRows rows(Ids{10, 20, 30, 40, 50, 60});
  const Case cases[] = {
      {"a plain click selects one row", {{'p', 20}, {'p', 40}}, {40}, 40, 40},
      {"Shift+click selects from the anchor down", {{'p', 20}, {'s', 50}}, {20, 30, 40, 50}, 50, 20},
      {"Shift+click above the anchor selects upwards", {{'p', 40}, {'s', 10}}, {10, 20, 30, 40}, 10, 40},
      {"a second Shift+click replaces the range, keeping the anchor",
       {{'p', 30}, {'s', 60}, {'s', 20}},
       {20, 30},
       20,
       30},
      {"Shift without an anchor starts at the row", {{'s', 30}}, {30}, 30, 30},
      {"Ctrl+click adds rows apart", {{'p', 10}, {'c', 30}, {'c', 60}}, {10, 30, 60}, 60, 60},
      {"Ctrl+click takes a row out and keeps the focus on it", {{'p', 10}, {'s', 30}, {'c', 20}}, {10, 30}, 20, 20},
      {"Shift after Ctrl+click ranges from the toggled row", {{'p', 10}, {'c', 40}, {'s', 60}}, {40, 50, 60}, 60, 40},
      {"Ctrl+A selects every row and keeps the focus", {{'p', 30}, {'a', 0}}, Ids{10, 20, 30, 40, 50, 60}, 30, 30},
      {"Ctrl+A without a focus puts it on the first row", {{'a', 0}}, Ids{10, 20, 30, 40, 50, 60}, 10, 10},
      {"a plain click after Ctrl+A selects one row again", {{'a', 0}, {'p', 50}}, {50}, 50, 50},
      {"a row that is not listed changes nothing", {{'p', 20}, {'s', 99}}, {20}, 20, 20},
      {"clearing selects nothing and focuses nothing", {{'p', 20}, {'s', 40}, {'p', 0}}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    RowSelection selection;
    for (const Step& step : c.steps) Apply(selection, step, rows);
    EXPECT_EQ(selection.InViewOrder(rows), c.selected) << c.name;
    EXPECT_EQ(selection.Focus(), c.focus) << c.name;
    EXPECT_EQ(selection.Anchor(), c.anchor) << c.name;
    EXPECT_EQ(selection.Count(), c.selected.size()) << c.name;
  }
}

TEST(RowSelectionTest, AChangeReportsExactlyTheRowsItSelectedAndLetGo) {
  const ListedRows rows(Ids{1, 2, 3, 4, 5});
  RowSelection selection;
  selection.SelectOnly(2);
  SelectionChange change = selection.ExtendTo(4, rows);
  EXPECT_EQ(change.added.size(), 2u);  // 3 and 4; 2 was already selected
  EXPECT_TRUE(change.removed.empty());
  EXPECT_EQ(change.old_focus, 2u);
  EXPECT_EQ(change.new_focus, 4u);

  change = selection.ExtendTo(1, rows);  // the range flips above the anchor
  EXPECT_EQ(change.added, Ids{1});
  Ids removed = change.removed;
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (Ids{3, 4}));

  change = selection.SelectOnly(1);
  EXPECT_EQ(change.removed, Ids{2});
  EXPECT_TRUE(change.added.empty());
  EXPECT_FALSE(selection.SelectOnly(1).SelectionChanged());
}

TEST(RowSelectionTest, RowsThatLeaveTheListLeaveTheSelection) {
  RowSelection selection;
  const ListedRows open(Ids{1, 2, 3, 4});
  selection.SelectOnly(2);
  selection.ExtendTo(4, open);
  // The folder 1 closed over 2 and 3, with the focus on 4: 4 stays.
  const ListedRows closed(Ids{1, 4});
  SelectionChange change = selection.KeepListed(closed, 1);
  EXPECT_EQ(selection.InViewOrder(closed), Ids{4});
  EXPECT_EQ(selection.Focus(), 4u);
  EXPECT_EQ(change.removed.size(), 2u);
  EXPECT_EQ(selection.Anchor(), 4u) << "an anchor inside the closed folder moves with the focus";

  // A focus inside the closed folder goes to the folder.
  selection.SelectOnly(3);
  selection.KeepListed(closed, 1);
  EXPECT_EQ(selection.Focus(), 1u);
  EXPECT_EQ(selection.Count(), 0u);

  // A node gone from the tree is forgotten wholly.
  selection.SelectOnly(4);
  selection.Forget(4);
  EXPECT_FALSE(selection.IsSelected(4));
  EXPECT_EQ(selection.Focus(), 0u);
  EXPECT_EQ(selection.Anchor(), 0u);
}

TEST(RowSelectionTest, AfterADeleteTheRowThatFollowedTheLastDeletedOneIsTriedFirst) {
  struct DeleteCase {
    const char* name;
    std::string fates;  // one letter per row: g goes, m may go, s stays
    std::size_t last;
    std::vector<std::size_t> candidates;
  };
  const DeleteCase cases[] = {
      {"the row after the last deleted one", "sggss", 2, {3}},
      {"deleted rows after it are passed over", "sgsgs", 3, {4}},
      {"at the end: the nearest row before", "ssgsgg", 5, {3}},
      {"a folder that may go is tried, then the row after it", "sggms", 2, {3, 4}},
      {"at the end, a folder emptied by the delete gives way to the row before it", "smggg", 4, {1, 0}},
      {"nothing stays", "ggg", 2, {}},
      {"a last row past the list gives nothing", "ss", 5, {}},
  };
  for (const DeleteCase& c : cases) {
    const auto fate = [&](std::size_t i) {
      return c.fates[i] == 'g' ? RowFate::kGoes : c.fates[i] == 'm' ? RowFate::kMayGo : RowFate::kStays;
    };
    EXPECT_EQ(DuiLib::SelectionCandidatesAfterDelete(c.fates.size(), c.last, fate), c.candidates) << c.name;
  }
}

TEST(RowSelectionTest, ScreenReadersAreToldAsBySystemLists) {
  const ListedRows rows(Ids{1, 2, 3, 4});
  struct ReaderCase {
    const char* name;
    std::vector<Step> before;
    Step step;
    ReaderSelectionEvent event;
    TreeNodeId row;
  };
  const ReaderCase cases[] = {
      {"a new single selection", {{'p', 1}}, {'p', 3}, ReaderSelectionEvent::kSelection, 3},
      {"Ctrl+click adds one row", {{'p', 1}}, {'c', 3}, ReaderSelectionEvent::kAdd, 3},
      {"Ctrl+click takes one away", {{'p', 1}, {'c', 3}}, {'c', 1}, ReaderSelectionEvent::kRemove, 1},
      {"Shift by one row adds it", {{'p', 1}}, {'s', 2}, ReaderSelectionEvent::kAdd, 2},
      {"a range of several", {{'p', 1}}, {'s', 4}, ReaderSelectionEvent::kWithin, 0},
      {"Ctrl+A", {{'p', 2}}, {'a', 0}, ReaderSelectionEvent::kWithin, 0},
      {"back to one row from several", {{'p', 1}, {'s', 4}}, {'p', 2}, ReaderSelectionEvent::kWithin, 0},
      {"no change", {{'p', 2}}, {'p', 2}, ReaderSelectionEvent::kNone, 0},
  };
  for (const ReaderCase& c : cases) {
    RowSelection selection;
    for (const Step& step : c.before) Apply(selection, step, rows);
    SelectionChange change;
    switch (c.step.action) {
      case 'p': change = selection.SelectOnly(c.step.row); break;
      case 'c': change = selection.Toggle(c.step.row); break;
      case 's': change = selection.ExtendTo(c.step.row, rows); break;
      default: change = selection.SelectAll(rows); break;
    }
    const DuiLib::ReaderSelectionNotice notice = ReaderNoticeFor(change, selection.Count());
    EXPECT_EQ(notice.event, c.event) << c.name;
    EXPECT_EQ(notice.row, c.row) << c.name;
  }
}

}  // namespace
