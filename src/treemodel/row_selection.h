#pragma once
// The selection of a list of rows as Windows lists keep it: a set of
// selected rows, the focused row (where the keyboard is; it need not be
// selected) and the anchor a Shift range starts from. Plain code: the rows'
// order comes from the view, and every change says which rows it selected
// and which it let go, so that the view repaints only those and tells
// screen readers as a system list does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace DuiLib {

// As the node model numbers its nodes.
using TreeNodeId = std::uint64_t;

// The listed rows, top to bottom.
class RowOrder {
 public:
  virtual std::size_t Count() const = 0;
  virtual TreeNodeId NodeAt(std::size_t index) const = 0;
  // -1 for a node that is not listed (gone, or inside a closed folder).
  virtual int IndexOf(TreeNodeId id) const = 0;

 protected:
  ~RowOrder() = default;
};

struct SelectionChange {
  std::vector<TreeNodeId> added;
  std::vector<TreeNodeId> removed;
  TreeNodeId old_focus = 0;
  TreeNodeId new_focus = 0;

  bool SelectionChanged() const noexcept { return !added.empty() || !removed.empty(); }
  bool FocusChanged() const noexcept { return old_focus != new_focus; }
};

class RowSelection {
 public:
  // A plain click or arrow: the row alone, with focus and anchor on it
  // (0: nothing selected, nothing focused).
  SelectionChange SelectOnly(TreeNodeId id);
  // Ctrl+click: the row in or out of the selection; focus and anchor move
  // to it.
  SelectionChange Toggle(TreeNodeId id);
  // Shift+click and Shift+keys: the rows from the anchor to `id` in view
  // order, and no others; the focus moves, the anchor stays (a missing or
  // unlisted anchor starts at `id`).
  SelectionChange ExtendTo(TreeNodeId id, const RowOrder& order);
  // Ctrl+A: every listed row; the focus stays (on the first row when there
  // was none listed), and the anchor with it.
  SelectionChange SelectAll(const RowOrder& order);
  // Rows no longer listed (inside a folder just closed) leave the
  // selection; a focus among them goes to `fallback`.
  SelectionChange KeepListed(const RowOrder& order, TreeNodeId fallback);
  // A node that left the tree: it is no longer selected, focused or anchor.
  void Forget(TreeNodeId id) noexcept;

  bool IsSelected(TreeNodeId id) const noexcept { return id != 0 && selected_.count(id) != 0; }
  std::size_t Count() const noexcept { return selected_.size(); }
  TreeNodeId Focus() const noexcept { return focus_; }
  TreeNodeId Anchor() const noexcept { return anchor_; }
  // The selected rows that are listed, top to bottom.
  std::vector<TreeNodeId> InViewOrder(const RowOrder& order) const;

 private:
  // Makes `wanted` the selection and reports the difference.
  SelectionChange Replace(std::unordered_set<TreeNodeId> wanted, TreeNodeId focus);

  std::unordered_set<TreeNodeId> selected_;
  TreeNodeId focus_ = 0;
  TreeNodeId anchor_ = 0;
};

// What a row of the list becomes when rows are deleted together.
enum class RowFate {
  kGoes,   // deleted, or inside a deleted folder
  kMayGo,  // stays unless the delete empties it (a folder whose videos go)
  kStays,  // certainly stays
};

// The rows that may take the selection after a delete whose last deleted
// row is `last` (view order, before the delete), in the order they are
// tried: the rows that followed it, then those before it, nearest first.
// The list stops at the first row that certainly stays; after the delete,
// the first of them still in the tree takes the selection.
std::vector<std::size_t> SelectionCandidatesAfterDelete(std::size_t count, std::size_t last,
                                                        const std::function<RowFate(std::size_t)>& fate);

// The event a screen reader is told for a change of a list's selection, as
// system lists send them: one new row alone is "selection", one row added
// or taken away is "add" or "remove"; anything larger is "within" the list.
enum class ReaderSelectionEvent { kNone, kSelection, kAdd, kRemove, kWithin };
struct ReaderSelectionNotice {
  ReaderSelectionEvent event = ReaderSelectionEvent::kNone;
  TreeNodeId row = 0;  // the row it is about (0 for kWithin and kNone)

  bool operator==(const ReaderSelectionNotice&) const = default;
};
ReaderSelectionNotice ReaderNoticeFor(const SelectionChange& change, std::size_t selected_after) noexcept;

}  // namespace DuiLib
