// Ordering a parent's children in one pass: sorting a long list then costs
// one id lookup per row instead of the several of a move per row.

#include <vector>

#include "base/check_ui_thread.h"
#include "treemodel/tree_list_nodes.h"

namespace DuiLib {

using base::CheckUiThread;

namespace {

void Unmark(std::span<CTreeListUINode* const> nodes) noexcept {
  for (CTreeListUINode* node : nodes) node->listedForOrder = false;
}

}  // namespace

bool CTreeListNodes::SetChildOrder(TreeNodeId parentId, std::span<const TreeNodeId> order) {
  CheckUiThread();
  CTreeListUINode* parent = NodeOrRoot(parentId);
  if (!parent || order.size() > parent->childCount) return false;
  std::vector<CTreeListUINode*> sequence;
  sequence.reserve(parent->childCount);
  // The ids are looked up first and the nodes read after, both in runs of
  // independent reads, which a long list's cache misses overlap in. Every
  // node is checked (and marked, to catch one listed twice) before a link
  // changes, so a refusal leaves the tree as it was.
  for (const TreeNodeId id : order) sequence.push_back(FindNode(id));
  constexpr std::size_t kReadAhead = 8;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i + kReadAhead < sequence.size() && sequence[i + kReadAhead]) {
      __builtin_prefetch(sequence[i + kReadAhead]);
    }
    CTreeListUINode* node = sequence[i];
    if (!node || node->parent.get() != parent || node->listedForOrder) {
      Unmark(std::span(sequence).first(i));
      return false;
    }
    node->listedForOrder = true;
  }
  const std::size_t listed = sequence.size();
  if (listed < parent->childCount) {
    // The children not listed follow, in their present order.
    std::size_t listed_on_chain = 0;
    for (CTreeListUINode* node = parent->firstChild.get(); node; node = node->nextSibling.get()) {
      if (node->listedForOrder) {
        ++listed_on_chain;
      } else {
        sequence.push_back(node);
      }
    }
    // A node that names the parent but is missing from its chain would be
    // linked twice; the model never leaves one so, and refuses rather.
    if (listed_on_chain != listed || sequence.size() != parent->childCount) {
      Unmark(std::span(sequence).first(listed));
      return false;
    }
  }
  if (sequence.empty()) return true;
  ++tree_version_;
  // Every node keeps a reference from the child index, so none goes while
  // its sibling links are rewritten; a link already right is not written.
  const std::size_t last = sequence.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    CTreeListUINode* node = sequence[i];
    node->listedForOrder = false;
    node->prevSibling = i > 0 ? sequence[i - 1] : nullptr;
    node->nextSibling = i < last ? sequence[i + 1] : nullptr;
  }
  parent->firstChild = sequence.front();
  parent->lastChild = sequence.back();
  return true;
}

}  // namespace DuiLib
