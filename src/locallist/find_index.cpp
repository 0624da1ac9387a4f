#include "locallist/find_index.h"

#include <utility>

namespace locallist {

void FindIndex::Build(const DuiLib::CTreeListUINode& root, std::uint64_t tree_version, const FindNameOf& name_of) {
  entries_.clear();
  names_.clear();
  std::uint32_t depth = 0;
  // Depth-first without recursion: a deep tree cannot exhaust the stack.
  const DuiLib::CTreeListUINode* node = root.firstChild.get();
  while (node) {
    Entry entry{const_cast<DuiLib::CTreeListUINode*>(node), depth, 0, kNoName};
    if (const std::optional<std::wstring_view> name = name_of ? name_of(*node) : std::nullopt) {
      entry.name_at = static_cast<std::uint32_t>(names_.size());
      entry.name_size = static_cast<std::uint32_t>(name->size());
      const std::size_t at = names_.size();
      names_.resize(at + name->size());
      for (std::size_t i = 0; i < name->size(); ++i) names_[at + i] = FoldForFind((*name)[i]);
    }
    entries_.push_back(entry);
    if (node->firstChild) {
      node = node->firstChild.get();
      ++depth;
      continue;
    }
    while (node && !node->nextSibling) {
      node = depth > 0 ? node->parent.get() : nullptr;
      if (depth > 0) --depth;
    }
    if (node) node = node->nextSibling.get();
  }
  version_ = tree_version;
  built_ = true;
}

void FindIndex::Clear() noexcept {
  std::vector<Entry>().swap(entries_);
  std::wstring().swap(names_);
  built_ = false;
}

std::size_t FindIndex::List(const FindText& text, std::vector<DuiLib::CTreeListUINode*>& out) const {
  std::size_t matches = 0;
  // The ancestors of the entry being looked at, each with whether it is
  // listed yet: a holder is listed once something under it matches.
  std::vector<std::pair<const Entry*, bool>> path;
  const std::wstring_view names(names_);
  for (const Entry& entry : entries_) {
    while (path.size() > entry.depth) path.pop_back();
    const bool matched =
        entry.name_size != kNoName && text.MatchesFolded(names.substr(entry.name_at, entry.name_size));
    if (matched) {
      ++matches;
      for (auto& [ancestor, listed] : path) {
        if (listed) continue;
        out.push_back(ancestor->node);
        listed = true;
      }
      out.push_back(entry.node);
    }
    path.emplace_back(&entry, matched);
  }
  return matches;
}

}  // namespace locallist
