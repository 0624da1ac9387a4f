// What plays: sending an entry to the engine with the next candidate, reacting
// to the engine's reports, and choosing the follower for the six play modes.

#include "library/play_order.h"

#include <algorithm>

#include "library/path_compare.h"

namespace {
bool IsOneOf(int mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

PlayRecord MakeRecord(IVideo* video, const std::wstring& folder_path) {
  PlayRecord record;
  record.kind = kLocalListItemKind;
  record.texts[0] = video->GetPath();
  record.texts[1] = video->GetName();
  record.texts[2] = folder_path;
  return record;
}

// Failures in a row after which playback stops instead of trying the next.
constexpr int kFailuresBeforeStop = 5;

// An empty random queue is refilled from `from` and shuffled; entries that
// failed in this run stay out, or random repeat would meet them again and again.
void RefillQueueIfEmpty(VideoQueue& queue, const VideoList& from) {
  if (!queue.empty()) return;
  for (const auto& video : from) {
    if (video->IsPlayable() && video->IsAvailable()) queue.push_back(video);
  }
  ::ShuffleRandomQueue(queue);
}

// A folder's empty random queue is refilled with its videos but the playing one.
void RefillFolderQueueIfEmpty(CVideoFolder& folder, const IRefObject* playing) {
  if (!folder.RandomQueue().empty()) return;
  for (const auto& video : folder.Videos()) {
    if (static_cast<const IRefObject*>(video.get()) != playing && video->IsPlayable() && video->IsAvailable()) {
      folder.RandomQueue().push_back(video);
    }
  }
  folder.ShuffleRandomQueue();
}

bool CanPlayNow(IVideo& video) { return video.IsPlayable() && video.IsAvailable(); }

// The first entry of the queue that can be played now (its file may have gone
// since it was queued), or null.
CAutoRefPtr<IVideo> FirstPlayable(const VideoQueue& queue) {
  for (const auto& video : queue) {
    if (CanPlayNow(*video)) return video;
  }
  return {};
}

// Entries at the front that cannot be played leave the queue, or random play
// would stop on one of them for good; a gone file comes back with a refill.
void PlayFront(PlayOrder& order, VideoQueue& queue) {
  while (!queue.empty() && !CanPlayNow(*queue.front())) queue.pop_front();
  if (queue.empty()) return;
  CAutoRefPtr<IVideo> front = queue.front();
  order.SelectAndPlay(front.get());
}

template <class Queue>
void RemoveFirst(Queue& queue, IVideo* video) {
  auto it = std::find(queue.begin(), queue.end(), video);
  if (it != queue.end()) queue.erase(it);
}
}  // namespace

void PlayOrder::Reset() {
  list_view_ = nullptr;
  random_queue_.clear();
  queue_positions_.clear();
  queue_positions_valid_ = true;
  current_video_ = nullptr;
  play_history_.clear();
}

void PlayOrder::OnLooseVideoFiled(IVideo* video) {
  random_queue_.emplace_back(video);
  if (queue_positions_valid_) queue_positions_.try_emplace(video, std::prev(random_queue_.end()));
}

void PlayOrder::ExpectLooseVideos(std::size_t count) {
  if (queue_positions_valid_) queue_positions_.reserve(queue_positions_.size() + count);
}

void PlayOrder::OnVideoDeleted(IVideo* video, bool folder_emptied) {
  // The engine may still report on it; a deleted entry must not be written back.
  if (current_video_ == video) current_video_ = nullptr;
  if (folder_emptied) {
    RemoveFromStoreQueue(video);
  } else {
    RemoveFromRandomQueues(video);
  }
}

void PlayOrder::OnLibraryCleared(const std::function<bool(IVideo*)>& filed, std::vector<std::shared_ptr<void>>& keep) {
  // As if each entry had been deleted: the current one is forgotten, and
  // the queue, which holds only filed entries, is left empty.
  if (current_video_ && filed(current_video_.get())) current_video_ = nullptr;
  keep.push_back(std::make_shared<VideoQueue>(std::move(random_queue_)));
  keep.push_back(std::make_shared<decltype(queue_positions_)>(std::move(queue_positions_)));
  random_queue_.clear();
  queue_positions_.clear();
  queue_positions_valid_ = true;
}

void PlayOrder::OnFiledForPlay(IVideo* video) {
  // A loose file is only filed when no loose entry has its path: the new
  // entry is the first one of that path, found without a walk.
  if (!video->GetHasFolder()) {
    SelectAndPlay(video);
  } else {
    PlayLooseVideoByPath(video->GetPath());
  }
}

void PlayOrder::PlayNode(TreeNodeId id) {
  // Only video rows carry a video; anything else plays nothing.
  if (!IsValidNode(id) || list_view_->Nodes().GetNodeDataTypeInt(id) != LIST_NODE_VIDEO) return;
  SelectAndPlay(static_cast<CVideo*>(list_view_->Nodes().GetNodeData(id)));
}

bool IsResumePosition(int position, int duration) noexcept {
  if (position <= 0) return false;
  if (duration <= 0) return true;
  const int tail = std::max(10, duration / 20);
  return position < duration - tail;
}

void PlayOrder::PlayVideo(IVideo* video) { PlayVideoFrom(video, current_video_ == video); }

void PlayOrder::PlayVideoFrom(IVideo* video, bool from_start) {
  if (!list_view_ || !video) return;
  CAutoRefPtr<IVideo> keep(video);
  // Playing the current video again starts it over; any other goes on
  // from where it was left.
  if (from_start) {
    video->SetPlayPosition(0);
    // Its running play will be reported stopped: that is not where it was left.
    const int state = video->GetPlayState();
    if (state == PlayStatePlaying || state == PlayStatePaused) restarting_video_ = video;
  }
  IPlayEngine* engine = engine_getter_ ? engine_getter_() : nullptr;
  if (!engine) return;
  current_video_ = video;
  // Played directly (a double click, the play command): a failed entry is tried again.
  video->SetPlayable(true);
  video->SetPlayState(PlayStateRequested);
  const std::wstring folder_path = video->GetFolderPath();
  const PlayRecord record = MakeRecord(video, folder_path);
  const bool has_previous = HasPrevious();
  const CAutoRefPtr<IVideo> next = GetNextVideo();
  PlayRecord next_record;
  if (HasNext() && next) next_record = MakeRecord(next.get(), folder_path);
  engine->SetNavigation(has_previous, next_record);
  engine->Play(record);
}

void PlayOrder::SelectAndPlay(IVideo* video) {
  if (!video || !video->IsAvailable() || !video->IsPlayable() || !list_view_) return;
  CAutoRefPtr<IVideo> keep(video);
  const TreeNodeId previous = list_view_->Nodes().GetSelectedNode();
  const TreeNodeId node = video->GetNodeId();
  list_view_->Nodes().SetSelectedNode(node);
  if (IsValidNode(previous)) list_view_->OnRowChanged(previous, RowEvent::kDeselected);
  if (IsValidNode(node)) list_view_->OnRowChanged(node, RowEvent::kSelected);
  list_view_->SetPlayingNode(node);
  // A follower, or a row played from elsewhere, is brought into sight.
  list_view_->RevealRow(node);
  const bool again = current_video_ == video;
  current_video_ = video;
  PlayVideoFrom(video, again);
}

void PlayOrder::PlayLooseVideoByPath(const std::wstring& path) {
  for (const auto& video : lists_.LooseVideos()) {
    if (AsVideo(video.get())->PathRef() == path) {
      SelectAndPlay(video.get());
      return;
    }
  }
}

bool PlayOrder::HasPrevious() const {
  if (!current_video_ || !list_view_) return false;
  const int mode = list_view_->GetPlayMode();
  const TreeNodeId c = current_video_->GetNodeId();
  bool f = false;
  if (IsValidNode(c) && IsOneOf(mode, {PlaySingle, PlaySequence, PlayLoopSingle})) {
    const TreeNodeId p = list_view_->Nodes().GetPrevSiblingNode(c);
    f = p != 0 && list_view_->Nodes().GetNodeDataTypeInt(p) == LIST_NODE_VIDEO;
  }
  if (IsOneOf(mode, {PlayLoopList, PlayLoopRandom})) f = true;
  if (mode == PlayRandom) f = !play_history_.empty();
  return f;
}

bool PlayOrder::HasNext() const {
  if (!current_video_ || !list_view_) return false;
  const int mode = list_view_->GetPlayMode();
  const TreeNodeId c = current_video_->GetNodeId();
  bool f = false;
  if (IsValidNode(c) && IsOneOf(mode, {PlaySingle, PlaySequence, PlayLoopSingle})) {
    f = list_view_->Nodes().GetNextSiblingNode(c) != 0;
  }
  if (IsOneOf(mode, {PlayLoopList, PlayLoopRandom})) f = true;
  if (mode == PlayRandom && IsValidNode(c)) {
    if (CVideoFolder* folder = FolderOfNode(list_view_->Nodes().GetParentNode(c))) {
      f = f || !folder->RandomQueue().empty();
    } else {
      f = f || !random_queue_.empty();
    }
  }
  return f;
}

CAutoRefPtr<IVideo> PlayOrder::GetNextVideo() {
  if (!list_view_) return {};
  // The candidate is one the engine may really be sent: rows whose entry
  // failed or whose file is gone are passed over, as a follower passes them.
  auto video_of = [this](TreeNodeId id) -> CAutoRefPtr<IVideo> {
    if (!IsPlayableVideoNode(id)) return {};
    return CAutoRefPtr<IVideo>(static_cast<CVideo*>(list_view_->Nodes().GetNodeData(id)));
  };
  const int mode = list_view_->GetPlayMode();
  const TreeNodeId n = list_view_->GetPlayingNode();
  const TreeNodeId c = current_video_ ? current_video_->GetNodeId() : 0;
  switch (mode) {
    case PlaySingle:
    case PlayLoopSingle:
      return IsValidNode(n) ? video_of(PlayableSiblingAfter(n)) : nullptr;
    case PlaySequence:
      return IsValidNode(c) ? video_of(PlayableSiblingAfter(c)) : nullptr;
    case PlayRandom: {
      if (!IsValidNode(c)) return {};
      if (CVideoFolder* folder = FolderOfNode(list_view_->Nodes().GetParentNode(c))) {
        return FirstPlayable(folder->RandomQueue());
      }
      return FirstPlayable(random_queue_);
    }
    case PlayLoopList:
      return IsValidNode(n) ? video_of(PlayableLoopListFollower(n)) : nullptr;
    case PlayLoopRandom: {
      if (!IsValidNode(n)) return {};
      if (const TreeNodeId next = PlayableSiblingAfter(n)) return video_of(next);
      if (CVideoFolder* folder = FolderOfNode(list_view_->Nodes().GetParentNode(n))) {
        RefillFolderQueueIfEmpty(*folder, list_view_->Nodes().GetNodeData(n));
        return FirstPlayable(folder->RandomQueue());
      }
      RefillStoreQueueIfEmpty(lists_.LooseVideos());
      return FirstPlayable(random_queue_);
    }
    default:
      return {};
  }
}

void PlayOrder::PlayPrevious() {
  if (!list_view_) return;
  const int mode = list_view_->GetPlayMode();
  const TreeNodeId n = list_view_->GetPlayingNode();
  if (mode == PlayRandom) {
    if (!play_history_.empty()) {
      CAutoRefPtr<IVideo> newest = play_history_.back();
      play_history_.pop_back();
      SelectAndPlay(newest.get());
    }
    return;
  }
  if (!IsValidNode(n)) return;
  const TreeNodeId prev = list_view_->Nodes().GetPrevSiblingNode(n);
  const TreeNodeId parent = list_view_->Nodes().GetParentNode(n);
  CVideoFolder* folder = FolderOfNode(parent);
  switch (mode) {
    case PlaySingle:
    case PlaySequence:
    case PlayLoopSingle:
      PlayNode(prev);
      break;
    case PlayLoopList:
      if (folder) {
        PlayNode(prev ? prev : list_view_->Nodes().GetLastChildNode(parent));
      } else if (prev && !IsFolderRow(prev)) {
        PlayNode(prev);
      } else if (!lists_.LooseVideos().empty()) {
        PlayNode(lists_.LooseVideos().back()->GetNodeId());
      }
      break;
    case PlayLoopRandom:
      if (folder) {
        if (IsValidNode(prev)) {
          PlayNode(prev);
          break;
        }
        RefillFolderQueueIfEmpty(*folder, list_view_->Nodes().GetNodeData(n));
        PlayFront(*this, folder->RandomQueue());
      } else if (prev && list_view_->Nodes().GetNodeDataTypeInt(prev) == LIST_NODE_VIDEO) {
        PlayNode(prev);
      } else if (prev) {
        RefillStoreQueueIfEmpty(lists_.LooseVideos());
        PlayFront(*this, random_queue_);
      } else {
        RefillStoreQueueIfEmpty(lists_.AllVideos());
        PlayFront(*this, random_queue_);
      }
      break;
    default:
      break;
  }
}

void PlayOrder::SetRowPlayState(int code, IVideo* video) {
  if (!video || !list_view_) return;
  video->SetPlayState(code);
  list_view_->OnRowChanged(video->GetNodeId(),
                           code == PlayStateFailed ? RowEvent::kFailed : RowEvent::kPlayStateChanged);
}

void PlayOrder::OnPlayerStatus(const IPlayerVideoInfo* record) {
  if (!record) return;
  const int state = record->GetState();
  CAutoRefPtr<IVideo> video = FindReportedVideo(record->GetPath(), record->GetFolderText());
  if (!video) return;
  if (record->GetKind() != kLocalListItemKind) {
    if (list_view_) {
      list_view_->SetPlayingNode(0);
      list_view_->SetStartedNode(0);
    }
    return;
  }
  switch (state) {
    case PlayStatePlaying: {
      const int seconds = record->GetTime();
      video->SetDuration(seconds);
      video->SetDurationText(FormatDuration(static_cast<std::uint32_t>(seconds)));
      if (!video->GetDurationText().empty()) {
        video->SetVideoTime(MakeVideoTime(video->GetDurationText()));
      }
      OnPlayStarted(video.get());
      break;
    }
    case PlayStatePaused:
      SetRowPlayState(PlayStatePaused, video.get());
      break;
    case PlayStateEnded: {
      CAutoRefPtr<IVideo> current = current_video_;
      OnPlayEnded(current.get());
      break;
    }
    case PlayStateStopped:
      OnPlayStopped(video.get(), record->GetTime());
      break;
    case PlayStateFailed:
      OnPlayFailed(video.get(), record->GetFailReason());
      break;
    default:
      break;
  }
}

CAutoRefPtr<IVideo> PlayOrder::FindReportedVideo(const std::wstring& path,
                                                    const std::wstring& folder_text) const {
  if (path.empty()) return {};
  // The engine hands back the folder text it was sent: the folder of an entry
  // in a folder, the directory of a loose file, nothing for a link. The entry
  // last sent is the one meant while it still matches.
  if (current_video_) {
    CVideo* current = AsVideo(current_video_.get());
    if (current->PathRef() == path && PathEqualsIgnoreCase(current->FolderPathRef(), folder_text)) {
      return current_video_;
    }
  }
  const bool has_folder = !folder_text.empty();
  if (CAutoRefPtr<IVideo> video = lists_.FindVideo(path, has_folder)) return video;
  // A loose file's directory is not empty either.
  return has_folder ? lists_.FindVideo(path, false) : CAutoRefPtr<IVideo>();
}

void PlayOrder::OnPlayStarted(IVideo* video) {
  // A start after a pause is the same play going on; a new play goes on
  // from where the video was left.
  const bool resumed_from_pause = list_view_ && list_view_->GetStartedNode() == video->GetNodeId() &&
                                  video->GetNodeId() != 0 && current_video_ == video;
  if (!resumed_from_pause && IsResumePosition(video->GetPlayPosition(), video->GetDuration())) {
    IPlayEngine* engine = engine_getter_ ? engine_getter_() : nullptr;
    if (!engine || !engine->ResumeAt(video->GetPlayPosition())) video->SetPlayPosition(0);
  }
  if (!resumed_from_pause) playing_position_ = video->GetPlayPosition();
  current_video_ = video;
  failures_in_a_row_ = 0;
  AsVideo(video)->Failed = false;
  AsVideo(video)->FailReason = PlayFailUnknown;
  SetRowPlayState(PlayStatePlaying, video);
  AsVideo(video)->Played = true;
  RemoveFromRandomQueues(video);
  writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(video));
  if (list_view_) {
    list_view_->SetStartedNode(video->GetNodeId());
    list_view_->SetPlayingNode(video->GetNodeId());
  }
}

void PlayOrder::OnPlayStopped(IVideo* video, int position) {
  // The old play of a video asked to start over: its new play is on the way.
  const bool restarting = restarting_video_ == video;
  if (restarting) restarting_video_ = nullptr;
  SetRowPlayState(PlayStateStopped, video);
  if (list_view_) list_view_->SetStartedNode(0);
  // Where the person stopped is theirs to come back to.
  if (!restarting) video->SetPlayPosition(IsResumePosition(position, video->GetDuration()) ? position : 0);
  writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(video));
  // A late report of a video switched away from leaves the new one current.
  if (current_video_ == video && !restarting) current_video_ = nullptr;
}

void PlayOrder::KeepPlayPosition(int seconds) {
  if (!current_video_ || !list_view_ || list_view_->GetStartedNode() != current_video_->GetNodeId()) return;
  CAutoRefPtr<IVideo> current = current_video_;
  current->SetPlayPosition(IsResumePosition(seconds, current->GetDuration()) ? seconds : 0);
  writer_.SaveVideoEntry(current);
}

void PlayOrder::ShowPlayingPosition(int seconds) {
  if (seconds == playing_position_ || !current_video_ || !list_view_) return;
  playing_position_ = seconds;
  const TreeNodeId node = current_video_->GetNodeId();
  if (IsValidNode(node)) list_view_->OnRowChanged(node, RowEvent::kPlayStateChanged);
}

bool PlayOrder::PlayNext() {
  if (!HasNext()) return false;
  const CAutoRefPtr<IVideo> next = GetNextVideo();
  if (!next) return false;
  SelectAndPlay(next.get());
  return true;
}

void PlayOrder::OnPlayFailed(IVideo* video, int reason) {
  const bool was_current = current_video_ == video;
  CVideo* entry = AsVideo(video);
  entry->Played = true;
  entry->Failed = true;
  entry->FailReason = reason;
  SetRowPlayState(PlayStateFailed, video);
  // Passed over by every follower choice until the user tries it again.
  video->SetPlayable(false);
  RemoveFromRandomQueues(video);
  current_video_ = nullptr;
  if (!list_view_) return;
  list_view_->SetStartedNode(0);
  // A report about an entry that is no longer the one playing starts nothing.
  if (!was_current) return;
  if (++failures_in_a_row_ >= kFailuresBeforeStop) {
    failures_in_a_row_ = 0;
    list_view_->ShowNotice(L"连续 5 个文件无法播放，已停止");
    return;
  }
  list_view_->ShowNotice(L"“" + video->GetName() + L"” " + PlayFailReasonText(reason));
  // The follower is chosen as after an end, from the failed entry's row.
  const TreeNodeId node = video->GetNodeId();
  PlayAfterEnd(IsValidNode(node) ? node : list_view_->GetPlayingNode());
}

bool PlayOrder::IsPlayableVideoNode(TreeNodeId id) const {
  if (!IsValidNode(id) || list_view_->Nodes().GetNodeDataTypeInt(id) != LIST_NODE_VIDEO) return false;
  IVideo* video = static_cast<CVideo*>(list_view_->Nodes().GetNodeData(id));
  return video && video->IsAvailable() && video->IsPlayable();
}

TreeNodeId PlayOrder::LoopListFollower(TreeNodeId n) const {
  const TreeNodeId next = list_view_->Nodes().GetNextSiblingNode(n);
  if (next) return next;
  const TreeNodeId parent = list_view_->Nodes().GetParentNode(n);
  if (IsFolderRow(parent)) return list_view_->Nodes().GetFirstChildNode(parent);
  if (!lists_.LooseVideos().empty()) return lists_.LooseVideos().front()->GetNodeId();
  return 0;
}

TreeNodeId PlayOrder::PlayableSiblingAfter(TreeNodeId n) const {
  TreeNodeId next = list_view_->Nodes().GetNextSiblingNode(n);
  while (next && !IsPlayableVideoNode(next)) next = list_view_->Nodes().GetNextSiblingNode(next);
  return next;
}

TreeNodeId PlayOrder::PlayableLoopListFollower(TreeNodeId n) const {
  // Entries that failed in this run are passed over; once the walk is back
  // at n, n itself follows if it can still play.
  TreeNodeId follower = n;
  for (std::size_t steps = lists_.AllVideos().size() + 1; steps > 0; --steps) {
    follower = LoopListFollower(follower);
    if (!IsValidNode(follower)) return 0;
    if (IsPlayableVideoNode(follower)) return follower;
    if (follower == n) return 0;
  }
  return 0;
}

void PlayOrder::OnPlayEnded(IVideo* current) {
  SetRowPlayState(PlayStateEnded, current);
  if (current && list_view_) current->SetPlayPosition(0);
  if (list_view_) list_view_->SetStartedNode(0);
  writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(current));
  current_video_ = nullptr;
  if (list_view_) PlayAfterEnd(list_view_->GetPlayingNode());
}

void PlayOrder::PlayAfterEnd(TreeNodeId n) {
  switch (list_view_->GetPlayMode()) {
    case PlaySingle:
      break;
    case PlaySequence: {
      if (!IsValidNode(n)) break;
      PlayNode(PlayableSiblingAfter(n));
      break;
    }
    case PlayRandom:
      if (n == 0) break;
      if (CVideoFolder* folder = FolderOfNode(list_view_->Nodes().GetParentNode(n))) {
        PlayFront(*this, folder->RandomQueue());
      } else {
        PlayFront(*this, random_queue_);
      }
      break;
    case PlayLoopSingle:
      if (IsValidNode(n)) PlayNode(n);
      break;
    case PlayLoopList:
      if (IsValidNode(n)) PlayNode(PlayableLoopListFollower(n));
      break;
    case PlayLoopRandom:
      RefillStoreQueueIfEmpty(lists_.AllVideos());
      PlayFront(*this, random_queue_);
      break;
    default:
      break;
  }
}

void PlayOrder::OnPlayPrevious(const IPlayerVideoInfo* record) {
  if (!record || !current_video_) return;
  CAutoRefPtr<IVideo> current = current_video_;
  current->SetPlayPosition(record->GetTime());
  writer_.SaveVideoEntry(current);
  PlayPrevious();
}

void PlayOrder::RemoveFromRandomQueues(IVideo* video) {
  if (!video) return;
  if (list_view_) {
    if (CVideoFolder* folder = FolderOfNode(list_view_->Nodes().GetParentNode(video->GetNodeId()))) {
      RemoveFirst(folder->RandomQueue(), video);
    }
  }
  RemoveFromStoreQueue(video);
}

void PlayOrder::RemoveFromStoreQueue(IVideo* video) {
  if (!queue_positions_valid_) {
    queue_positions_.clear();
    for (auto it = random_queue_.begin(); it != random_queue_.end(); ++it) {
      queue_positions_.try_emplace(it->get(), it);
    }
    queue_positions_valid_ = true;
  }
  auto at = queue_positions_.find(video);
  if (at == queue_positions_.end()) return;
  random_queue_.erase(at->second);
  queue_positions_.erase(at);
}

void PlayOrder::RefillStoreQueueIfEmpty(const VideoList& from) {
  if (!random_queue_.empty()) return;
  RefillQueueIfEmpty(random_queue_, from);
  queue_positions_valid_ = false;
}
