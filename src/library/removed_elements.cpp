#include "library/removed_elements.h"

void RemovedElements::Clear() noexcept {
  entries_.clear();
  copies_.reset();
}

void RemovedElements::Keep(const pugi::xml_node& element) {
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
  entries_.push_back(entry);
}

void RemovedElements::Restore() {
  // Put back elements by the address they had; no element is allocated in
  // the document during one removal, so no live element shares an address
  // with one that went.
  std::unordered_map<pugi::xml_node_struct*, pugi::xml_node> put_back;
  put_back.reserve(entries_.size());
  auto live = [&put_back](pugi::xml_node_struct* address) {
    auto it = put_back.find(address);
    return it != put_back.end() ? it->second : pugi::xml_node(address);
  };
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    pugi::xml_node parent = live(it->parent);
    if (!parent) continue;
    const pugi::xml_node previous = it->previous ? live(it->previous) : pugi::xml_node();
    pugi::xml_node element = previous && previous.parent() == parent ? parent.insert_copy_after(it->copy, previous)
                                                                     : parent.prepend_copy(it->copy);
    if (!element) continue;
    put_back.emplace(it->original, element);
    pugi::xml_node child = element.first_child();
    for (pugi::xml_node_struct* original : it->children) {
      if (!child) break;
      put_back.emplace(original, child);
      child = child.next_sibling();
    }
  }
  Clear();
}
