#include "treemodel/row_selection.h"

#include <algorithm>
#include <utility>

namespace DuiLib {

SelectionChange RowSelection::Replace(std::unordered_set<TreeNodeId> wanted, TreeNodeId focus) {
  SelectionChange change;
  change.old_focus = focus_;
  for (const TreeNodeId id : selected_) {
    if (!wanted.count(id)) change.removed.push_back(id);
  }
  for (const TreeNodeId id : wanted) {
    if (!selected_.count(id)) change.added.push_back(id);
  }
  selected_ = std::move(wanted);
  focus_ = focus;
  change.new_focus = focus;
  return change;
}

SelectionChange RowSelection::SelectOnly(TreeNodeId id) {
  std::unordered_set<TreeNodeId> wanted;
  if (id != 0) wanted.insert(id);
  anchor_ = id;
  return Replace(std::move(wanted), id);
}

SelectionChange RowSelection::Toggle(TreeNodeId id) {
  if (id == 0) return Replace(selected_, focus_);
  SelectionChange change;
  change.old_focus = focus_;
  if (selected_.erase(id)) {
    change.removed.push_back(id);
  } else {
    selected_.insert(id);
    change.added.push_back(id);
  }
  focus_ = anchor_ = id;
  change.new_focus = id;
  return change;
}

SelectionChange RowSelection::ExtendTo(TreeNodeId id, const RowOrder& order) {
  const int to = order.IndexOf(id);
  if (to < 0) return Replace(selected_, focus_);
  int from = order.IndexOf(anchor_);
  if (from < 0) {
    anchor_ = id;
    from = to;
  }
  std::unordered_set<TreeNodeId> wanted;
  const int first = std::min(from, to);
  const int last = std::max(from, to);
  wanted.reserve(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    if (const TreeNodeId node = order.NodeAt(static_cast<std::size_t>(i))) wanted.insert(node);
  }
  return Replace(std::move(wanted), id);
}

SelectionChange RowSelection::SelectAll(const RowOrder& order) {
  const std::size_t count = order.Count();
  std::unordered_set<TreeNodeId> wanted;
  wanted.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (const TreeNodeId node = order.NodeAt(i)) wanted.insert(node);
  }
  TreeNodeId focus = focus_;
  if (order.IndexOf(focus) < 0) focus = count > 0 ? order.NodeAt(0) : 0;
  if (order.IndexOf(anchor_) < 0) anchor_ = focus;
  return Replace(std::move(wanted), focus);
}

SelectionChange RowSelection::KeepListed(const RowOrder& order, TreeNodeId fallback) {
  std::unordered_set<TreeNodeId> wanted;
  for (const TreeNodeId id : selected_) {
    if (order.IndexOf(id) >= 0) wanted.insert(id);
  }
  TreeNodeId focus = focus_;
  if (focus != 0 && order.IndexOf(focus) < 0) focus = fallback;
  if (anchor_ != 0 && order.IndexOf(anchor_) < 0) anchor_ = focus;
  return Replace(std::move(wanted), focus);
}

void RowSelection::Forget(TreeNodeId id) noexcept {
  if (id == 0) return;
  selected_.erase(id);
  if (focus_ == id) focus_ = 0;
  if (anchor_ == id) anchor_ = 0;
}

std::vector<TreeNodeId> RowSelection::InViewOrder(const RowOrder& order) const {
  std::vector<std::pair<int, TreeNodeId>> listed;
  listed.reserve(selected_.size());
  for (const TreeNodeId id : selected_) {
    if (const int index = order.IndexOf(id); index >= 0) listed.emplace_back(index, id);
  }
  std::sort(listed.begin(), listed.end());
  std::vector<TreeNodeId> nodes;
  nodes.reserve(listed.size());
  for (const auto& [index, id] : listed) nodes.push_back(id);
  return nodes;
}

std::vector<std::size_t> SelectionCandidatesAfterDelete(std::size_t count, std::size_t last,
                                                        const std::function<RowFate(std::size_t)>& fate) {
  std::vector<std::size_t> candidates;
  if (last >= count) return candidates;
  for (std::size_t i = last + 1; i < count; ++i) {
    const RowFate f = fate(i);
    if (f == RowFate::kGoes) continue;
    candidates.push_back(i);
    if (f == RowFate::kStays) return candidates;
  }
  for (std::size_t i = last; i-- > 0;) {
    const RowFate f = fate(i);
    if (f == RowFate::kGoes) continue;
    candidates.push_back(i);
    if (f == RowFate::kStays) return candidates;
  }
  return candidates;
}

ReaderSelectionNotice ReaderNoticeFor(const SelectionChange& change, std::size_t selected_after) noexcept {
  if (!change.SelectionChanged()) return {};
  if (selected_after == 1 && change.added.size() == 1) return {ReaderSelectionEvent::kSelection, change.added.front()};
  if (change.added.size() == 1 && change.removed.empty()) return {ReaderSelectionEvent::kAdd, change.added.front()};
  if (change.removed.size() == 1 && change.added.empty()) {
    return {ReaderSelectionEvent::kRemove, change.removed.front()};
  }
  return {ReaderSelectionEvent::kWithin, 0};
}

}  // namespace DuiLib
