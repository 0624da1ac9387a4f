// The play-list writer's undo of a removal: the elements a removal took out
// are kept aside and put back where they stood, with their index entries.

#include "library/play_list_writer.h"

bool PlayListWriter::HasListSettings() const { return static_cast<bool>(RootElement().child(L"LocalGlobalParam")); }

void PlayListWriter::BeginKeepingRemovals() {
  ForgetKeptRemovals();
  keeping_removals_ = true;
}

void PlayListWriter::EndKeepingRemovals() noexcept { keeping_removals_ = false; }

void PlayListWriter::ElementRemoving(const pugi::xml_node& element) {
  if (keeping_removals_) {
    // A folder element takes its videos' index along: putting it back then
    // indexes none of them again.
    removed_elements_.Keep(element, document_index_.TakeFolder(element));
  } else {
    // A kept element may stand after this one: its place would be gone.
    ForgetKeptRemovals();
  }
}

bool PlayListWriter::RestoreRemovals() {
  if (cleared_) return RestoreClearedDocument();
  if (removed_elements_.Empty() || !RootElement()) {
    removed_elements_.Clear();
    return false;
  }
  removed_elements_.Restore(document_index_);
  // The index keeps each parent's elements in document order and knows the
  // last of them: the elements put back stand anywhere, so it is built again
  // once rather than told of each (folder elements put back whole bring
  // their own videos' index).
  document_index_.Rebuild(RootElement());
  DocumentChanged();
  return true;
}
