#pragma once
// The play order: what plays. Sends an entry to the engine with the next
// candidate, reacts to the engine's reports, and chooses the follower and
// the previous entry for the six play modes, along the view's rows or
// through the random queues. It reads the store's lists and the view's
// rows, and tells the writer which entry changed.

#include <deque>
#include <string>
#include <unordered_map>

#include "library/local_list_view.h"
#include "library/play_engine.h"
#include "library/play_list_writer.h"
#include "library/store_contracts.h"
#include "library/video_folder.h"

enum PlayMode : int {
  PlaySingle = 217101,
  PlaySequence = 217102,
  PlayRandom = 217103,
  PlayLoopSingle = 217104,
  PlayLoopList = 217105,
  PlayLoopRandom = 217106,
};

class PlayOrder final : public IFilingObserver {
 public:
  PlayOrder(const IVideoLists& lists, PlayListWriter& writer) noexcept : lists_(lists), writer_(writer) {}
  PlayOrder(const PlayOrder&) = delete;
  PlayOrder& operator=(const PlayOrder&) = delete;

  void SetListView(ILocalListView* view) noexcept { list_view_ = view; }
  void SetPlayEngineGetter(PlayEngineGetter getter) { engine_getter_ = std::move(getter); }
  // Forgets the queues, the current entry and the view; the engine getter stays.
  void Reset();

  void PlayVideo(IVideo* video);
  void SelectAndPlay(IVideo* video);
  // The transport's next: the candidate announced to the engine; false when
  // there is none.
  bool PlayNext();
  // The playing video is at |seconds|: its resume position, saved.
  void KeepPlayPosition(int seconds);
  // Where the playing video is now, for its row (not saved); its row is
  // refreshed when the second changes.
  void ShowPlayingPosition(int seconds);
  int GetPlayingPosition() const noexcept { return playing_position_; }
  void PlayLooseVideoByPath(const std::wstring& path);
  bool HasPrevious() const;
  bool HasNext() const;
  CAutoRefPtr<IVideo> GetNextVideo();
  void PlayPrevious();
  void OnPlayerStatus(const IPlayerVideoInfo* record);
  void OnPlayPrevious(const IPlayerVideoInfo* record);
  void RemoveFromRandomQueues(IVideo* video);
  void SetRowPlayState(int code, IVideo* video);

  const VideoQueue& RandomQueue() const noexcept { return random_queue_; }
  CAutoRefPtr<IVideo> GetCurrentVideo() const { return current_video_; }

  // IFilingObserver
  void OnLooseVideoFiled(IVideo* video) override;
  void ExpectLooseVideos(std::size_t count) override;
  void OnVideoDeleted(IVideo* video, bool folder_emptied) override;
  void OnLibraryCleared(const std::function<bool(IVideo*)>& filed, std::vector<std::shared_ptr<void>>& keep) override;
  void OnFiledForPlay(IVideo* video) override;

 private:
  // The entry an engine report is about (its path and the folder text sent).
  CAutoRefPtr<IVideo> FindReportedVideo(const std::wstring& path,
                                        const std::wstring& folder_text) const;
  bool IsValidNode(TreeNodeId id) const { return ::IsValidNode(list_view_, id); }
  bool IsFolderRow(TreeNodeId id) const { return ::IsFolderRow(list_view_, id); }
  CVideoFolder* FolderOfNode(TreeNodeId id) const { return ::FolderOfNode(list_view_, id); }
  void PlayNode(TreeNodeId id);
  void PlayAfterEnd(TreeNodeId n);
  void OnPlayStarted(IVideo* video);
  void OnPlayStopped(IVideo* video, int position);
  void PlayVideoFrom(IVideo* video, bool from_start);
  void OnPlayFailed(IVideo* video, int reason);
  // A video row whose entry may be chosen as a follower.
  bool IsPlayableVideoNode(TreeNodeId id) const;
  // The next row after n in repeat-the-list order: the next sibling, else
  // the first of n's folder, else the first loose video.
  TreeNodeId LoopListFollower(TreeNodeId n) const;
  // The first sibling after n that may be chosen as a follower; 0 when none.
  TreeNodeId PlayableSiblingAfter(TreeNodeId n) const;
  // The repeat-the-list follower of n that may play (n itself when it is
  // the only one); 0 when none.
  TreeNodeId PlayableLoopListFollower(TreeNodeId n) const;
  void OnPlayEnded(IVideo* video);
  void RemoveFromStoreQueue(IVideo* video);
  // Refills the store's random queue from the list when it is empty.
  void RefillStoreQueueIfEmpty(const VideoList& from);

  const IVideoLists& lists_;
  PlayListWriter& writer_;
  ILocalListView* list_view_ = nullptr;
  PlayEngineGetter engine_getter_;
  VideoQueue random_queue_;
  // Where each entry sits in random_queue_; rebuilt after a refill.
  std::unordered_map<const IVideo*, VideoQueue::iterator> queue_positions_;
  bool queue_positions_valid_ = true;
  CAutoRefPtr<IVideo> current_video_;
  std::deque<CAutoRefPtr<IVideo>> play_history_;
  // A playing video asked to start over, until its old play's stop report.
  const IVideo* restarting_video_ = nullptr;
  int playing_position_ = 0;
  // Failures since the last start; playback stops at a few in a row.
  int failures_in_a_row_ = 0;
};
