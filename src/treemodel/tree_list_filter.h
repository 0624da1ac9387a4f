#pragma once
// A narrowed listing of the tree: the nodes a test accepts and the nodes
// that hold them, in display order. A holder is listed as if it were open,
// with only its listed descendants; the expanded flags are neither read nor
// changed, so the tree comes back as it was when the narrowing ends.

#include <cstddef>
#include <functional>
#include <vector>

#include "treemodel/tree_list_nodes.h"

namespace DuiLib {

using NodeTest = std::function<bool(const CTreeListUINode&)>;

// Appends the listed nodes below `root` to `out`, depth-first; returns how
// many nodes the test accepted.
std::size_t ListMatchingNodes(const CTreeListUINode& root, const NodeTest& accepts,
                              std::vector<CTreeListUINode*>& out);

}  // namespace DuiLib
