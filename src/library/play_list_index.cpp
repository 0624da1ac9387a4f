#include "library/play_list_index.h"

#include <algorithm>
#include <string>

#include "library/path_compare.h"

namespace {
constexpr wchar_t kFolder[] = L"FolderId";
constexpr wchar_t kVideo[] = L"VideoId";

bool Named(const pugi::xml_node& node, const wchar_t* name) {
  return std::wstring_view(node.name()) == name;
}

std::wstring_view PathOf(const pugi::xml_node& video) { return video.attribute(L"VideoPath").value(); }
std::wstring_view FolderPathOf(const pugi::xml_node& folder) {
  return folder.attribute(L"FolderPath").value();
}
}  // namespace

std::wstring PlayListIndex::KeyOf(const pugi::xml_node& video) {
  std::wstring key(PathOf(video));
  key += L'_';
  key += video.attribute(L"HasFolder").value();
  return key;
}

void PlayListIndex::Bucket::Add(const pugi::xml_node& node, bool at_front) {
  if (!first) {
    first = node;
    return;
  }
  if (!more) more = std::make_unique<std::vector<pugi::xml_node>>();
  if (at_front) {
    more->insert(more->begin(), first);
    first = node;
  } else {
    more->push_back(node);
  }
}

bool PlayListIndex::Bucket::Remove(const pugi::xml_node& node) {
  if (first == node) {
    if (!more || more->empty()) {
      first = pugi::xml_node();
    } else {
      first = more->front();
      more->erase(more->begin());
    }
  } else if (more) {
    auto at = std::find(more->begin(), more->end(), node);
    if (at != more->end()) more->erase(at);
  }
  if (more && more->empty()) more.reset();
  return static_cast<bool>(first);
}

std::uint64_t PlayListIndex::KeyHash(const pugi::xml_node& video) {
  return PathHashJoined(PathOf(video), L"_", video.attribute(L"HasFolder").value());
}

void PlayListIndex::Drop(Buckets& buckets, std::uint64_t hash, const pugi::xml_node& node) {
  auto it = buckets.find(hash);
  if (it != buckets.end() && !it->second.Remove(node)) buckets.erase(it);
}

void PlayListIndex::Clear() noexcept {
  folders_.clear();
  videos_.clear();
  put_back_.clear();
  last_folder_ = pugi::xml_node();
}

void PlayListIndex::Rebuild(const pugi::xml_node& root) {
  VideosByParent put_back = std::move(put_back_);
  Clear();
  // The top element's videos (nearly all of a big library) sized at once.
  std::size_t top_videos = 0;
  for (pugi::xml_node child = root.child(kVideo); child; child = child.next_sibling(kVideo)) ++top_videos;
  if (top_videos != 0) videos_[root.internal_object()].by_key.reserve(top_videos);
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (Named(child, kFolder)) {
      auto kept = put_back.find(child.internal_object());
      if (kept != put_back.end() && IndexesAllVideos(kept->second, child)) {
        folders_[PathHash(FolderPathOf(child))].Add(child, false);
        last_folder_ = child;
        videos_.insert(put_back.extract(kept));
      } else {
        FolderAdded(child);
      }
    } else if (Named(child, kVideo)) {
      IndexVideo(child, false);
    }
  }
}

PlayListIndex::KeptFolder PlayListIndex::TakeFolder(const pugi::xml_node& folder) {
  KeptFolder kept;
  if (Named(folder, kFolder)) kept.node_ = videos_.extract(folder.internal_object());
  return kept;
}

void PlayListIndex::PutBackFolder(KeptFolder&& kept, const pugi::xml_node& folder,
                                  const std::vector<pugi::xml_node_struct*>& originals) {
  if (!kept || !folder) return;
  copies_.clear();
  pugi::xml_node copy = folder.first_child();
  for (pugi::xml_node_struct* original : originals) {
    if (!copy) return;
    copies_.emplace_back(original, copy.internal_object());
    copy = copy.next_sibling();
  }
  if (copy) return;
  std::sort(copies_.begin(), copies_.end());
  if (!MoveToCopies(kept.node_.mapped())) return;
  kept.node_.key() = folder.internal_object();
  put_back_.insert(std::move(kept.node_));
}

bool PlayListIndex::MoveToCopies(Videos& videos) {
  bool all = true;
  auto move = [this, &all](pugi::xml_node& node) {
    if (!node) return;
    auto it = std::lower_bound(copies_.begin(), copies_.end(), node.internal_object(),
                               [](const auto& entry, pugi::xml_node_struct* original) { return entry.first < original; });
    if (it == copies_.end() || it->first != node.internal_object()) {
      all = false;
      return;
    }
    node = pugi::xml_node(it->second);
  };
  for (Buckets* buckets : {&videos.by_path, &videos.by_key}) {
    for (auto& [hash, bucket] : *buckets) {
      move(bucket.first);
      if (bucket.more) {
        for (pugi::xml_node& node : *bucket.more) move(node);
      }
    }
  }
  move(videos.last);
  return all;
}

bool PlayListIndex::IndexesAllVideos(const Videos& videos, const pugi::xml_node& folder) {
  // Elements put back into the folder after it (they went before it in the
  // same removal) are not in its kept index.
  std::size_t indexed = 0;
  for (const auto& [hash, bucket] : videos.by_key) indexed += bucket.size();
  std::size_t present = 0;
  for (pugi::xml_node video = folder.child(kVideo); video; video = video.next_sibling(kVideo)) ++present;
  return indexed == present;
}

void PlayListIndex::IndexVideo(const pugi::xml_node& video, bool first) {
  const pugi::xml_node parent = video.parent();
  Videos& videos = videos_[parent.internal_object()];
  // Entries under the top element are looked up by key only.
  if (Named(parent, kFolder)) videos.by_path[PathHash(PathOf(video))].Add(video, first);
  videos.by_key[KeyHash(video)].Add(video, first);
  if (!first || !videos.last) videos.last = video;
}

void PlayListIndex::UnindexVideo(const pugi::xml_node& video) {
  auto parent = videos_.find(video.parent().internal_object());
  if (parent == videos_.end()) return;
  Videos& videos = parent->second;
  if (!videos.by_path.empty()) Drop(videos.by_path, PathHash(PathOf(video)), video);
  Drop(videos.by_key, KeyHash(video), video);
}

const PlayListIndex::Videos* PlayListIndex::VideosOf(const pugi::xml_node& parent) const {
  auto it = videos_.find(parent.internal_object());
  return it == videos_.end() ? nullptr : &it->second;
}

pugi::xml_node PlayListIndex::FirstFolder(std::wstring_view folder_path) const {
  auto it = folders_.find(PathHash(folder_path));
  if (it == folders_.end()) return {};
  pugi::xml_node found;
  it->second.ForEach([&](const pugi::xml_node& folder) {
    if (!found && PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) found = folder;
  });
  return found;
}

std::vector<pugi::xml_node> PlayListIndex::Folders(std::wstring_view folder_path) const {
  std::vector<pugi::xml_node> found;
  auto it = folders_.find(PathHash(folder_path));
  if (it == folders_.end()) return found;
  it->second.ForEach([&](const pugi::xml_node& folder) {
    if (PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) found.push_back(folder);
  });
  return found;
}

void PlayListIndex::FolderAdded(const pugi::xml_node& folder) {
  folders_[PathHash(FolderPathOf(folder))].Add(folder, false);
  last_folder_ = folder;
  for (pugi::xml_node video = folder.child(kVideo); video; video = video.next_sibling(kVideo)) {
    IndexVideo(video, false);
  }
}

void PlayListIndex::FolderRemoving(const pugi::xml_node& folder) {
  Drop(folders_, PathHash(FolderPathOf(folder)), folder);
  videos_.erase(folder.internal_object());
  if (last_folder_ == folder) last_folder_ = folder.previous_sibling(kFolder);
}

pugi::xml_node PlayListIndex::FirstVideo(const pugi::xml_node& parent, std::wstring_view path) const {
  const Videos* videos = VideosOf(parent);
  if (!videos) return {};
  auto it = videos->by_path.find(PathHash(path));
  if (it == videos->by_path.end()) return {};
  pugi::xml_node found;
  it->second.ForEach([&](const pugi::xml_node& video) {
    if (!found && PathEqualsIgnoreCase(PathOf(video), path)) found = video;
  });
  return found;
}

std::vector<pugi::xml_node> PlayListIndex::VideosWithKey(const pugi::xml_node& parent,
                                                         std::wstring_view key) const {
  std::vector<pugi::xml_node> found;
  const Videos* videos = VideosOf(parent);
  if (!videos) return found;
  auto it = videos->by_key.find(PathHash(key));
  if (it == videos->by_key.end()) return found;
  it->second.ForEach([&](const pugi::xml_node& video) {
    if (PathEqualsIgnoreCase(KeyOf(video), key)) found.push_back(video);
  });
  return found;
}

pugi::xml_node PlayListIndex::LastVideo(const pugi::xml_node& parent) const {
  const Videos* videos = VideosOf(parent);
  return videos ? videos->last : pugi::xml_node();
}

void PlayListIndex::VideoAdded(const pugi::xml_node& video, bool first) { IndexVideo(video, first); }

void PlayListIndex::VideoRemoving(const pugi::xml_node& video) {
  UnindexVideo(video);
  auto parent = videos_.find(video.parent().internal_object());
  if (parent == videos_.end() || parent->second.last != video) return;
  parent->second.last = video.previous_sibling(kVideo);
}

void PlayListIndex::VideoChanging(const pugi::xml_node& video) { UnindexVideo(video); }

void PlayListIndex::VideoChanged(const pugi::xml_node& video) {
  // Filed again at the end of its texts' elements; it stays the parent's
  // last element if it was.
  Videos& videos = videos_[video.parent().internal_object()];
  const pugi::xml_node last = videos.last;
  IndexVideo(video, false);
  if (last) videos.last = last;
}
