#include "library/play_list_index.h"

#include <algorithm>
#include <functional>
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

std::uint64_t PlayListIndex::Hash(const void* parent, char kind, std::wstring_view text) {
  std::uint64_t hash = std::hash<std::wstring>{}(PathKey(text));
  hash ^= reinterpret_cast<std::uintptr_t>(parent) * 0x9E3779B97F4A7C15ull;
  hash ^= static_cast<std::uint64_t>(static_cast<unsigned char>(kind)) << 56;
  return hash;
}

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
  videos_by_path_.clear();
  videos_by_key_.clear();
  last_video_.clear();
  last_folder_ = pugi::xml_node();
}

void PlayListIndex::Rebuild(const pugi::xml_node& root) {
  Clear();
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (Named(child, kFolder)) {
      folders_[Hash(nullptr, 'F', FolderPathOf(child))].push_back(child);
      last_folder_ = child;
      for (pugi::xml_node video = child.child(kVideo); video; video = video.next_sibling(kVideo)) {
        IndexVideo(video, false);
        last_video_[child.internal_object()] = video;
      }
    } else if (Named(child, kVideo)) {
      IndexVideo(child, false);
      last_video_[root.internal_object()] = child;
    }
  }
}

void PlayListIndex::IndexVideo(const pugi::xml_node& video, bool first) {
  const void* parent = video.parent().internal_object();
  Bucket& by_path = videos_by_path_[Hash(parent, 'P', PathOf(video))];
  Bucket& by_key = videos_by_key_[Hash(parent, 'K', KeyOf(video))];
  if (first) {
    by_path.insert(by_path.begin(), video);
    by_key.insert(by_key.begin(), video);
  } else {
    by_path.push_back(video);
    by_key.push_back(video);
  }
}

void PlayListIndex::UnindexVideo(const pugi::xml_node& video) {
  const void* parent = video.parent().internal_object();
  Drop(videos_by_path_, Hash(parent, 'P', PathOf(video)), video);
  Drop(videos_by_key_, Hash(parent, 'K', KeyOf(video)), video);
}

pugi::xml_node PlayListIndex::FirstFolder(std::wstring_view folder_path) const {
  auto it = folders_.find(Hash(nullptr, 'F', folder_path));
  if (it == folders_.end()) return {};
  for (const pugi::xml_node& folder : it->second) {
    if (PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) return folder;
  }
  return {};
}

std::vector<pugi::xml_node> PlayListIndex::Folders(std::wstring_view folder_path) const {
  std::vector<pugi::xml_node> found;
  auto it = folders_.find(Hash(nullptr, 'F', folder_path));
  if (it == folders_.end()) return found;
  for (const pugi::xml_node& folder : it->second) {
    if (PathEqualsIgnoreCase(FolderPathOf(folder), folder_path)) found.push_back(folder);
  }
  return found;
}

void PlayListIndex::FolderAdded(const pugi::xml_node& folder) {
  folders_[Hash(nullptr, 'F', FolderPathOf(folder))].push_back(folder);
  last_folder_ = folder;
  for (pugi::xml_node video = folder.child(kVideo); video; video = video.next_sibling(kVideo)) {
    IndexVideo(video, false);
    last_video_[folder.internal_object()] = video;
  }
}

void PlayListIndex::FolderRemoving(const pugi::xml_node& folder) {
  Drop(folders_, Hash(nullptr, 'F', FolderPathOf(folder)), folder);
  for (pugi::xml_node video = folder.child(kVideo); video; video = video.next_sibling(kVideo)) {
    UnindexVideo(video);
  }
  last_video_.erase(folder.internal_object());
  if (last_folder_ == folder) last_folder_ = folder.previous_sibling(kFolder);
}

pugi::xml_node PlayListIndex::FirstVideo(const pugi::xml_node& parent, std::wstring_view path) const {
  auto it = videos_by_path_.find(Hash(parent.internal_object(), 'P', path));
  if (it == videos_by_path_.end()) return {};
  for (const pugi::xml_node& video : it->second) {
    if (video.parent() == parent && PathEqualsIgnoreCase(PathOf(video), path)) return video;
  }
  return {};
}

std::vector<pugi::xml_node> PlayListIndex::VideosWithKey(const pugi::xml_node& parent,
                                                         std::wstring_view key) const {
  std::vector<pugi::xml_node> found;
  auto it = videos_by_key_.find(Hash(parent.internal_object(), 'K', key));
  if (it == videos_by_key_.end()) return found;
  for (const pugi::xml_node& video : it->second) {
    if (video.parent() == parent && PathEqualsIgnoreCase(KeyOf(video), key)) found.push_back(video);
  }
  return found;
}

pugi::xml_node PlayListIndex::LastVideo(const pugi::xml_node& parent) const {
  auto it = last_video_.find(parent.internal_object());
  return it == last_video_.end() ? pugi::xml_node() : it->second;
}

void PlayListIndex::VideoAdded(const pugi::xml_node& video, bool first) {
  IndexVideo(video, first);
  const void* parent = video.parent().internal_object();
  if (!first || !last_video_.count(parent)) last_video_[parent] = video;
}

void PlayListIndex::VideoRemoving(const pugi::xml_node& video) {
  UnindexVideo(video);
  auto it = last_video_.find(video.parent().internal_object());
  if (it == last_video_.end() || it->second != video) return;
  if (pugi::xml_node previous = video.previous_sibling(kVideo)) {
    it->second = previous;
  } else {
    last_video_.erase(it);
  }
}

void PlayListIndex::VideoChanging(const pugi::xml_node& video) { UnindexVideo(video); }

void PlayListIndex::VideoChanged(const pugi::xml_node& video) { IndexVideo(video, false); }
