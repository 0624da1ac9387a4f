#pragma once
// Finds the play list's elements without walking the document: the folder
// elements of the top element by folder path, and the video elements of a
// parent (the top element or one of its folder elements) by path and by key
// (path, "_" and the has-folder text). Texts compare without regard to case;
// the elements found for one text come in document order. The index holds
// only hashes and element handles: every element found is checked against
// its real text.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

class PlayListIndex {
 public:
  // Indexes the folder elements of root and the video elements of root and
  // of its folder elements.
  void Rebuild(const pugi::xml_node& root);
  void Clear() noexcept;

  // Folder elements ("FolderId" children of the top element).
  pugi::xml_node FirstFolder(std::wstring_view folder_path) const;
  std::vector<pugi::xml_node> Folders(std::wstring_view folder_path) const;
  pugi::xml_node LastFolder() const noexcept { return last_folder_; }
  // A folder element placed after the last one, its path and videos set.
  void FolderAdded(const pugi::xml_node& folder);
  // Before a folder element goes, with its video elements.
  void FolderRemoving(const pugi::xml_node& folder);

  // Video elements ("VideoId" children of parent); by path only in folder elements.
  pugi::xml_node FirstVideo(const pugi::xml_node& parent, std::wstring_view path) const;
  std::vector<pugi::xml_node> VideosWithKey(const pugi::xml_node& parent, std::wstring_view key) const;
  pugi::xml_node LastVideo(const pugi::xml_node& parent) const;
  // A video element placed after the parent's last one (or, when first is
  // true, ahead of all of them), its attributes set.
  void VideoAdded(const pugi::xml_node& video, bool first = false);
  // Before a video element goes.
  void VideoRemoving(const pugi::xml_node& video);
  // Around a change of a video element's path or has-folder text.
  void VideoChanging(const pugi::xml_node& video);
  void VideoChanged(const pugi::xml_node& video);

  // The key of a video element: its path, "_" and its has-folder text.
  static std::wstring KeyOf(const pugi::xml_node& video);

  // A removed folder element's video index, kept with the element so that
  // putting the element back indexes none of its videos again (and the
  // removal frees none of it).
  class KeptFolder;
  // Before a folder element goes (FolderRemoving still follows): its video
  // index, taken out whole; empty for any other element.
  KeptFolder TakeFolder(const pugi::xml_node& folder);
  // The folder element put back as `folder`, a copy whose children stand in
  // the order of `originals` (the removed element's children): its kept
  // index names the copies and is used by the next Rebuild, which checks it
  // against the element's videos and indexes them afresh where they differ.
  void PutBackFolder(KeptFolder&& kept, const pugi::xml_node& folder,
                     const std::vector<pugi::xml_node_struct*>& originals);

 private:
  // The elements filed under one hash, in document order; most hold one.
  struct Bucket {
    pugi::xml_node first;
    // The rest, nearly always none: kept apart so that a bucket of one
    // element carries one pointer for them.
    std::unique_ptr<std::vector<pugi::xml_node>> more;
    void Add(const pugi::xml_node& node, bool at_front);
    std::size_t size() const noexcept { return (first ? 1 : 0) + (more ? more->size() : 0); }
    // False when the bucket is empty afterwards.
    bool Remove(const pugi::xml_node& node);
    template <class Visit>
    void ForEach(Visit visit) const {
      if (first) visit(first);
      if (more) {
        for (const pugi::xml_node& node : *more) visit(node);
      }
    }
  };
  using Buckets = std::unordered_map<std::uint64_t, Bucket>;
  // The video elements of one parent. A folder element that goes takes its
  // whole index with it.
  struct Videos {
    Buckets by_path;  // folder elements only
    Buckets by_key;
    pugi::xml_node last;
  };

  static std::uint64_t KeyHash(const pugi::xml_node& video);
  static void Drop(Buckets& buckets, std::uint64_t hash, const pugi::xml_node& node);
  void IndexVideo(const pugi::xml_node& video, bool first);
  void UnindexVideo(const pugi::xml_node& video);
  const Videos* VideosOf(const pugi::xml_node& parent) const;

  using VideosByParent = std::unordered_map<const void*, Videos>;
  // True when every node the kept index names was among the originals; it
  // then names their copies.
  bool MoveToCopies(Videos& videos);
  static bool IndexesAllVideos(const Videos& videos, const pugi::xml_node& folder);

  Buckets folders_;
  VideosByParent videos_;
  pugi::xml_node last_folder_;
  // Indexes of folder elements put back, until the next Rebuild.
  VideosByParent put_back_;
  // Original child and its copy, by original; kept for its capacity.
  std::vector<std::pair<pugi::xml_node_struct*, pugi::xml_node_struct*>> copies_;
};

class PlayListIndex::KeptFolder {
 public:
  KeptFolder() = default;
  explicit operator bool() const noexcept { return !node_.empty(); }

 private:
  friend class PlayListIndex;
  VideosByParent::node_type node_;
};
