#pragma once
// The entries' names for find, read once: every node of the tree in display
// order (open and closed folders alike) with its name folded, in one block
// of text. A keystroke then scans that block and visits only the nodes it
// lists, instead of reading every entry's name where the entry keeps it.
// Built again when the tree's shape changed (GetTreeVersion); the nodes it
// holds are used only while the version it was built for still holds, so a
// node removed meanwhile is never reached.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locallist/find_text.h"
#include "treemodel/tree_list_nodes.h"

namespace locallist {

// The name a node can be found by, or none for a node that is never a match
// by itself (a folder: it is listed for its videos).
using FindNameOf = std::function<std::optional<std::wstring_view>(const DuiLib::CTreeListUINode&)>;

class FindIndex {
 public:
  void Build(const DuiLib::CTreeListUINode& root, std::uint64_t tree_version, const FindNameOf& name_of);
  bool IsBuiltFor(std::uint64_t tree_version) const noexcept { return built_ && version_ == tree_version; }
  // Gives back the memory (the find ended).
  void Clear() noexcept;

  // Appends the nodes to list for the text, in display order: every node
  // whose name matches, after the nodes that hold it (each listed once);
  // returns how many matched. Nothing typed lists every node with a name.
  std::size_t List(const FindText& text, std::vector<DuiLib::CTreeListUINode*>& out) const;

 private:
  static constexpr std::uint32_t kNoName = UINT32_MAX;
  struct Entry {
    DuiLib::CTreeListUINode* node;
    std::uint32_t depth;
    std::uint32_t name_at;
    std::uint32_t name_size;  // kNoName: never a match by itself
  };

  std::vector<Entry> entries_;
  std::wstring names_;  // the folded names, one after another
  std::uint64_t version_ = 0;
  bool built_ = false;
};

}  // namespace locallist
