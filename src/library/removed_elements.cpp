#include "library/removed_elements.h"

#include <algorithm>
#include <utility>

void RemovedElements::Clear() noexcept {
  entries_.clear();
  copies_.reset();
}

void RemovedElements::Keep(const pugi::xml_node& element, PlayListIndex::KeptFolder index) {
  if (!element) return;
  Entry entry;
  entry.copy = copies_.append_copy(element);
  if (!entry.copy) return;
  entry.original = element.internal_object();
  entry.parent = element.parent().internal_object();
  entry.previous = element.previous_sibling().internal_object();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    entry.children.push_back(child.internal_object());
  }
  entry.index = std::move(index);
  entries_.push_back(std::move(entry));
}

void RemovedElements::Restore(PlayListIndex& index) {
  // Put back elements by the address they had; no element is allocated in
  // the document during one removal, so no live element shares an address
  // with one that went. Only the addresses some element is put back after
  // or into are looked up: those are known ahead, so what was put back is
  // kept in one table of them instead of a map entry per element.
  std::vector<pugi::xml_node_struct*> wanted;
  wanted.reserve(entries_.size() * 2);
  for (const Entry& entry : entries_) {
    wanted.push_back(entry.parent);
    if (entry.previous) wanted.push_back(entry.previous);
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  // put_back[i]: the element standing for wanted[i] once it is back.
  std::vector<pugi::xml_node_struct*> put_back(wanted.size(), nullptr);
  auto slot = [&](pugi::xml_node_struct* address) -> pugi::xml_node_struct** {
    auto it = std::lower_bound(wanted.begin(), wanted.end(), address);
    return it != wanted.end() && *it == address ? &put_back[static_cast<std::size_t>(it - wanted.begin())] : nullptr;
  };
  auto remember = [&](pugi::xml_node_struct* original, const pugi::xml_node& element) {
    if (pugi::xml_node_struct** at = slot(original)) *at = element.internal_object();
  };
  auto live = [&](pugi::xml_node_struct* address) {
    pugi::xml_node_struct** at = slot(address);
    return pugi::xml_node(at && *at ? *at : address);
  };
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    pugi::xml_node parent = live(it->parent);
    if (!parent) continue;
    const pugi::xml_node previous = it->previous ? live(it->previous) : pugi::xml_node();
    pugi::xml_node element = previous && previous.parent() == parent ? parent.insert_copy_after(it->copy, previous)
                                                                     : parent.prepend_copy(it->copy);
    if (!element) continue;
    remember(it->original, element);
    pugi::xml_node child = element.first_child();
    for (pugi::xml_node_struct* original : it->children) {
      if (!child) break;
      remember(original, child);
      child = child.next_sibling();
    }
    if (it->index) index.PutBackFolder(std::move(it->index), element, it->children);
  }
  Clear();
}
