#include "library/video_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "library/path_compare.h"

void ShuffleRandomQueue(VideoQueue& queue, const RandomDraw& draw) {
  std::vector<CAutoRefPtr<IVideo>> items(std::make_move_iterator(queue.begin()),
                                         std::make_move_iterator(queue.end()));
  queue.clear();
  const std::size_t n = items.size();
  auto draw15 = [&]() -> std::uint64_t {
    return static_cast<std::uint64_t>((draw ? draw() : std::rand()) & 0x7FFF);
  };
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  for (std::size_t k = 1; k < n; ++k) {
    std::uint64_t r = draw15();
    std::uint64_t range = 0x7FFF;
    while (range < k + 1) {
      r = (r << 15) + draw15();
      range = (range << 15) | 0x7FFF;
    }
    std::swap(order[k], order[r % (k + 1)]);
  }
  for (std::size_t index : order) queue.push_back(std::move(items[index]));
}

void CVideoFolder::AddVideo(const CAutoRefPtr<CVideo>& video) {
  if (!video) return;
  videos_.emplace_back(video.get());
  random_queue_.emplace_back(video.get());
  ResolveLastPlayVideo(video.get());
  shuffle_pending_ = true;
}

void CVideoFolder::RemoveVideo(IVideo* video) {
  auto it = std::find(videos_.begin(), videos_.end(), video);
  if (it != videos_.end()) videos_.erase(it);
  auto queued = std::find(random_queue_.begin(), random_queue_.end(), video);
  if (queued != random_queue_.end()) random_queue_.erase(queued);
}

void CVideoFolder::SetLastPlayVideo(IVideo* video) {
  if (video) last_play_video_ = video;
}

void CVideoFolder::ResolveLastPlayVideo(IVideo* video) {
  if (last_play_resolved_) return;
  if (!last_play_video_) {
    last_play_resolved_ = true;
    return;
  }
  if (video && PathEqualsIgnoreCase(last_play_video_->GetPath(), video->GetPath())) {
    last_play_video_ = video;
    last_play_resolved_ = true;
  }
}
