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

std::uint64_t PlayListIndex::Hash(std::wstring_view text) { return PathHash(text); }

void PlayListIndex::Drop(Buckets& buckets, std::uint64_t hash, const pugi::xml_node& node) {
  auto it = buckets.find(hash);
  if (it == buckets.end()) return;
  Bucket& bucket = it->second;
  auto at = std::find(bucket.begin(), bucket.end(), node);
  if (at != bucket.end()) bucket.erase(at);
  if (bucket.empty()) buckets.erase(it);
}

void PlayListIndex::Clear() noexcept {
  folders_.clear();
  videos_.clear();
  last_folder_ = pugi::xml_node();
}

void PlayListIndex::Rebuild(const pugi::xml_node& root) {
  Clear();
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (Named(child, kFolder)) {
      FolderAdded(child);
    } else if (Named(child, kVideo)) {
      IndexVideo(child, false);
    }
  }
}

void PlayListIndex::IndexVideo(const pugi::xml_node& video, bool first) {
  const pugi::xml_node parent = video.parent();
  Videos& videos = videos_[parent.internal_object()];
  // Entries under the top element are looked up by key only.
  const bool in_folder = Named(parent, kFolder);
  const VideoHashes hashes{in_folder ? Hash(PathOf(video)) : 0, Hash(KeyOf(video))};
  videos.hashes[video.internal_object()] = hashes;
  auto file = [&](Bucket& bucket) {
    if (first) {
      bucket.insert(bucket.begin(), video);
    } else {
      bucket.push_back(video);
    }
  };
  if (in_folder) file(videos.by_path[hashes.by_path]);
  file(videos.by_key[hashes.by_key]);
  if (!first || !videos.last) videos.last = video;
}

void PlayListIndex::UnindexVideo(const pugi::xml_node& video) {
  auto parent = videos_.find(video.parent().internal_object());
  if (parent == videos_.end()) return;
  Videos& videos = parent->second;
  auto it = videos.hashes.find(video.internal_object());
  if (it == videos.hashes.end()) return;
  if (!videos.by_path.empty()) Drop(videos.by_path, it->second.by_path, video);
  Drop(videos.by_key, it->second.by_key, video);
  videos.hashes.erase(it);
}

const PlayListIndex::Videos* PlayListIndex::VideosOf(const pugi::xml_node& parent) const {
  auto it = videos_.find(parent.internal_object());
  return it == videos_.end() ? nullptr : &it->second;
}

pugi::xml_node PlayListIndex::FirstFolder(std::wstring_view folder_path) const {
  auto it = folders_.find(Hash(folder_path));
  if (it == folders_.end()) return {};
  for (const pugi::xml_node& folder : it->second) {
    if (PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) return folder;
  }
  return {};
}

std::vector<pugi::xml_node> PlayListIndex::Folders(std::wstring_view folder_path) const {
  std::vector<pugi::xml_node> found;
  auto it = folders_.find(Hash(folder_path));
  if (it == folders_.end()) return found;
  for (const pugi::xml_node& folder : it->second) {
    if (PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) found.push_back(folder);
  }
  return found;
}

void PlayListIndex::FolderAdded(const pugi::xml_node& folder) {
  folders_[Hash(FolderPathOf(folder))].push_back(folder);
  last_folder_ = folder;
  for (pugi::xml_node video = folder.child(kVideo); video; video = video.next_sibling(kVideo)) {
    IndexVideo(video, false);
  }
}

void PlayListIndex::FolderRemoving(const pugi::xml_node& folder) {
  Drop(folders_, Hash(FolderPathOf(folder)), folder);
  videos_.erase(folder.internal_object());
  if (last_folder_ == folder) last_folder_ = folder.previous_sibling(kFolder);
}

pugi::xml_node PlayListIndex::FirstVideo(const pugi::xml_node& parent, std::wstring_view path) const {
  const Videos* videos = VideosOf(parent);
  if (!videos) return {};
  auto it = videos->by_path.find(Hash(path));
  if (it == videos->by_path.end()) return {};
  for (const pugi::xml_node& video : it->second) {
    if (PathEqualsIgnoreCase(PathOf(video), path)) return video;
  }
  return {};
}

std::vector<pugi::xml_node> PlayListIndex::VideosWithKey(const pugi::xml_node& parent,
                                                         std::wstring_view key) const {
  std::vector<pugi::xml_node> found;
  const Videos* videos = VideosOf(parent);
  if (!videos) return found;
  auto it = videos->by_key.find(Hash(key));
  if (it == videos->by_key.end()) return found;
  for (const pugi::xml_node& video : it->second) {
    if (PathEqualsIgnoreCase(KeyOf(video), key)) found.push_back(video);
  }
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
