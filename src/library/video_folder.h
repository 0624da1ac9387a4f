#pragma once
// A folder entry: a folder on disk whose media files were added together.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "library/video.h"

using VideoList = std::vector<CAutoRefPtr<IVideo>>;
using VideoQueue = std::list<CAutoRefPtr<IVideo>>;

// One 15-bit draw of the pseudo-random generator (rand() & 0x7FFF).
using RandomDraw = std::function<int()>;

// Permutes the queue in place: for k = 1..n-1 swap positions k and r mod (k+1),
// r built from as many 15-bit draws as cover k+1. Uses rand() unless a draw is given.
void ShuffleRandomQueue(VideoQueue& queue, const RandomDraw& draw = {});

class CVideoFolder : public IRefObjectImpl<IRefObject> {
 public:
  CVideoFolder() = default;

  void SetName(std::wstring name) { name_ = std::move(name); }
  std::wstring GetName() const { return name_; }
  void SetPath(std::wstring path) { path_ = std::move(path); }
  std::wstring GetPath() const { return path_; }
  void SetDisplayName(std::wstring name) { display_name_ = std::move(name); }
  std::wstring GetDisplayName() const { return display_name_; }

  TreeNodeId GetNodeId() const noexcept { return node_id_; }
  void SetNodeId(TreeNodeId id) noexcept { node_id_ = id; }

  void AddVideo(const CAutoRefPtr<CVideo>& video);
  void RemoveVideo(IVideo* video);
  // With none, nothing changes.
  void SetLastPlayVideo(IVideo* video);
  CAutoRefPtr<IVideo> GetLastPlayVideo() const { return last_play_video_; }
  // Replaces the placeholder read from the play-list file by the real entry.
  void ResolveLastPlayVideo(IVideo* video);
  bool IsLastPlayResolved() const noexcept { return last_play_resolved_; }
  void ShuffleRandomQueue() {
    ::ShuffleRandomQueue(random_queue_);
    shuffle_pending_ = false;
  }

  VideoList& Videos() noexcept { return videos_; }
  const VideoList& Videos() const noexcept { return videos_; }
  // The queue as the play order sees it: reshuffled first when videos were
  // added since the last look.
  VideoQueue& RandomQueue() {
    if (shuffle_pending_) ShuffleRandomQueue();
    return random_queue_;
  }
  const std::wstring& PathRef() const noexcept { return path_; }
  const std::wstring& NameRef() const noexcept { return name_; }

 private:
  std::wstring name_;
  std::wstring path_;
  std::wstring display_name_;
  TreeNodeId node_id_ = 0;
  VideoList videos_;
  CAutoRefPtr<IVideo> last_play_video_;
  bool last_play_resolved_ = false;
  VideoQueue random_queue_;
  // Filing thousands of videos would otherwise reshuffle the whole queue
  // after each one; one shuffle before the next look gives the same result.
  bool shuffle_pending_ = false;
};
