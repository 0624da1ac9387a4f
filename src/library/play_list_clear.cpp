// The play-list writer's clear of every entry at once: the document and its
// index are set aside whole (nothing of them is freed or copied element by
// element), and a new document takes over what is no entry: the settings,
// comments, elements and attributes the shell does not know.

#include <cwchar>
#include <memory>
#include <vector>

#include "library/play_list_writer.h"
#include "library/release_off_thread.h"

namespace {
constexpr wchar_t kRoot[] = L"Root";
constexpr wchar_t kFolder[] = L"FolderId";
constexpr wchar_t kVideo[] = L"VideoId";

bool IsEntryElement(const pugi::xml_node& node) noexcept {
  return node.type() == pugi::node_element &&
         (std::wcscmp(node.name(), kFolder) == 0 || std::wcscmp(node.name(), kVideo) == 0);
}

bool IsFolderElement(const pugi::xml_node& node) noexcept { return std::wcscmp(node.name(), kFolder) == 0; }
}  // namespace

void PlayListWriter::ForgetRemovals() noexcept { ForgetKeptRemovals(); }

void PlayListWriter::ForgetKeptRemovals() noexcept {
  removed_elements_.Clear();
  ReleaseOffThread(std::move(cleared_));
}

bool PlayListWriter::TakesEveryEntry(const EntryElementTest& takes) const {
  const pugi::xml_node root = RootElement();
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (!IsEntryElement(node)) continue;
    if (IsFolderElement(node)) {
      const std::wstring_view path = node.attribute(L"FolderPath").value();
      if (path.empty() || document_index_.Folders(path).size() != 1 || !takes(true, path, {})) return false;
    } else if (!takes(false, node.attribute(L"VideoPath").value(), node.attribute(L"HasFolder").value())) {
      return false;
    }
  }
  return true;
}

void PlayListWriter::ClearEntries() {
  SettleLoad();  // the index goes with the entries: it must be whole
  const pugi::xml_node old_root = RootElement();
  if (!old_root) return;
  bool any_entry = false;
  for (pugi::xml_node node = old_root.first_child(); node && !any_entry; node = node.next_sibling()) {
    any_entry = IsEntryElement(node);
  }
  if (!any_entry) return;
  auto cleared = std::make_unique<ClearedDocument>();
  cleared->document = std::move(document_);
  cleared->index = std::move(document_index_);
  document_.reset();
  document_index_.Clear();
  const pugi::xml_node kept_root = cleared->document.child(kRoot);
  for (pugi::xml_node node = cleared->document.first_child(); node; node = node.next_sibling()) {
    if (node != kept_root) {
      document_.append_copy(node);
      continue;
    }
    pugi::xml_node root = document_.append_child(node.name());
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
      root.append_copy(attribute);
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (!IsEntryElement(child)) root.append_copy(child);
    }
  }
  has_document_ = true;
  // What a removal outside one that is kept took cannot be undone.
  ForgetKeptRemovals();
  if (keeping_removals_) {
    cleared_ = std::move(cleared);
  } else {
    ReleaseOffThread(std::move(cleared));
  }
  DocumentChanged();
}

bool PlayListWriter::RestoreClearedDocument() {
  std::unique_ptr<ClearedDocument> cleared = std::move(cleared_);
  pugi::xml_node old_root = cleared->document.child(kRoot);
  const pugi::xml_node root = RootElement();
  if (!old_root || !root) {
    ReleaseOffThread(std::move(cleared));
    return false;
  }
  // What changed since outside the entries (the settings, mostly) is carried
  // over: the nodes that are no entry stand in the same order in both
  // documents, and whatever was added since was added at the end.
  std::vector<pugi::xml_node> kept;
  for (pugi::xml_node node = old_root.first_child(); node; node = node.next_sibling()) {
    if (!IsEntryElement(node)) kept.push_back(node);
  }
  bool entries_since = false;
  std::size_t next = 0;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    entries_since = entries_since || IsEntryElement(node);
    if (next < kept.size() && !IsEntryElement(node)) {
      old_root.insert_copy_after(node, kept[next]);
      old_root.remove_child(kept[next]);
      ++next;
    } else {
      old_root.append_copy(node);
    }
  }
  for (; next < kept.size(); ++next) old_root.remove_child(kept[next]);
  while (old_root.first_attribute()) old_root.remove_attribute(old_root.first_attribute());
  for (pugi::xml_attribute attribute = root.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    old_root.append_copy(attribute);
  }
  document_ = std::move(cleared->document);
  document_index_ = std::move(cleared->index);
  has_document_ = true;
  // The index names the entry elements, which stand where they stood; an
  // entry written since (none is, unless filed outside the store) needs it built again.
  if (entries_since) document_index_.Rebuild(RootElement());
  ReleaseOffThread(std::move(cleared));
  DocumentChanged();
  return true;
}
