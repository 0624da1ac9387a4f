#pragma once
// What the store and the play order know of each other: the play order reads
// the store's lists, and the store tells the play order what it filed and
// deleted. Neither holds the other's class.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/video_folder.h"

// The store's lists as the play order reads them.
class IVideoLists {
 public:
  virtual const VideoList& AllVideos() const = 0;
  virtual const VideoList& LooseVideos() const = 0;
  // The first entry of AllVideos with exactly this path and has-folder flag.
  virtual CAutoRefPtr<IVideo> FindVideo(const std::wstring& path, bool has_folder) const = 0;

 protected:
  ~IVideoLists() = default;
};

// What the store reports while it files and removes entries.
class IFilingObserver {
 public:
  // A video was filed without a folder (it joins the top-level random queue).
  virtual void OnLooseVideoFiled(IVideo* video) = 0;
  // About this many loose videos are about to be filed.
  virtual void ExpectLooseVideos(std::size_t count) { (void)count; }
  // A video left the library. While its folder is emptied whole, the
  // folder's own queue goes at once and only the store's queue is touched.
  virtual void OnVideoDeleted(IVideo* video, bool folder_emptied) = 0;
  // Every entry left the library at once (a clear of the whole list): the
  // queues go whole into `keep` (freed later, elsewhere); `filed` tells
  // whether an entry was one of those that went.
  virtual void OnLibraryCleared(const std::function<bool(IVideo*)>& filed, std::vector<std::shared_ptr<void>>& keep) = 0;
  // A video was filed from a drop inside the list or for the engine's
  // add-files request: it plays at once.
  virtual void OnFiledForPlay(IVideo* video) = 0;

 protected:
  ~IFilingObserver() = default;
};
