#pragma once
// The elements the last removal took out of the play-list document, each
// kept as a copy with where it stood (its parent and the sibling it
// followed), so that they can be put back in their places, unknown
// attributes, comments and all. Only one removal is kept: a new one, or any
// removal outside it, replaces it.

#include <vector>

#include <pugixml.hpp>

#include "library/play_list_index.h"

class RemovedElements {
 public:
  RemovedElements() = default;
  RemovedElements(const RemovedElements&) = delete;
  RemovedElements& operator=(const RemovedElements&) = delete;

  void Clear() noexcept;
  bool Empty() const noexcept { return entries_.empty(); }
  // Before `element` leaves its document, with its index when it is a
  // folder element.
  void Keep(const pugi::xml_node& element, PlayListIndex::KeptFolder index = {});
  // Puts the kept elements back, the last taken first, each right after the
  // sibling it followed (first in its parent when it followed none), hands
  // each kept folder index back to `index` for its copy, then forgets them.
  void Restore(PlayListIndex& index);

 private:
  // The parent and the preceding sibling are kept as the addresses they had:
  // an address names a live element unless that element went in the same
  // removal (itself or inside an element that went whole), in which case it
  // is put back first and found by its address.
  struct Entry {
    pugi::xml_node copy;
    pugi::xml_node_struct* original = nullptr;
    pugi::xml_node_struct* parent = nullptr;
    pugi::xml_node_struct* previous = nullptr;
    // The element's own children as they were: the copy's children, in order.
    std::vector<pugi::xml_node_struct*> children;
    PlayListIndex::KeptFolder index;
  };
  pugi::xml_document copies_;
  std::vector<Entry> entries_;
};
