#include "treemodel/tree_list_filter.h"

#include <utility>

namespace DuiLib {

std::size_t ListMatchingNodes(const CTreeListUINode& root, const NodeTest& accepts,
                              std::vector<CTreeListUINode*>& out) {
  std::size_t matches = 0;
  // The ancestors of the node being visited, each with whether it is listed
  // yet: a holder is listed only once a descendant of it matches.
  std::vector<std::pair<CTreeListUINode*, bool>> path;
  // Depth-first without recursion: a deep tree cannot exhaust the stack.
  CTreeListUINode* node = root.firstChild.get();
  while (node) {
    const bool listed = accepts && accepts(*node);
    if (listed) {
      ++matches;
      for (auto& [ancestor, ancestor_listed] : path) {
        if (ancestor_listed) continue;
        out.push_back(ancestor);
        ancestor_listed = true;
      }
      out.push_back(node);
    }
    if (node->firstChild) {
      path.emplace_back(node, listed);
      node = node->firstChild.get();
      continue;
    }
    while (node && !node->nextSibling) {
      if (path.empty()) {
        node = nullptr;
      } else {
        node = path.back().first;
        path.pop_back();
      }
    }
    if (node) node = node->nextSibling.get();
  }
  return matches;
}

}  // namespace DuiLib
