#include "library/video_store.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <functional>

#include "base/strings.h"
#include "library/control_characters.h"
#include "library/media_types.h"
#include "library/path_compare.h"
#include "library/release_off_thread.h"
#include "library/removal_record.h"
#include "library/sorted_filing.h"
#include "library/web_address.h"

namespace {
// The rows around the view whose files are checked before the rest: a few
// screens either way, so a short scroll finds its rows checked too.
constexpr std::size_t kRowsNearView = 1024;

// Identity of a video: path, and for entries in folders, the folder path.
std::uint64_t IdentityHash(std::wstring_view path, bool has_folder, std::wstring_view folder_path) noexcept {
  std::uint64_t hash = PathHash(path);
  if (has_folder) hash = (hash ^ PathHash(folder_path)) * 0x100000001B3ull + 1;
  return hash;
}

bool SameIdentity(CVideo* video, std::wstring_view path, bool has_folder, std::wstring_view folder_path) {
  return video->GetHasFolder() == has_folder && PathEqualsIgnoreCase(video->PathRef(), path) &&
         (!has_folder || PathEqualsIgnoreCase(video->FolderPathRef(), folder_path));
}

// Links start with the program's scheme (after any control characters,
// which filing drops): other text never reaches the link grammar.
bool MayBeLink(std::wstring_view path) noexcept {
  constexpr std::wstring_view kScheme = L"orvahd://";
  std::size_t matched = 0;
  for (const wchar_t c : path) {
    if (c >= 0x01 && c <= 0x1F) continue;
    const wchar_t lower = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    if (lower != kScheme[matched]) return false;
    if (++matched == kScheme.size()) return true;
  }
  return false;
}

std::wstring FileNamePart(const std::wstring& path) { return ::PathFindFileNameW(path.c_str()); }

std::wstring DirectoryOf(const std::wstring& path) {
  wchar_t buffer[MAX_PATH] = {};
  path.copy(buffer, MAX_PATH - 1);
  ::PathRemoveFileSpecW(buffer);
  return buffer;
}

std::wstring_view ExtensionKey(std::wstring_view name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? name : name.substr(dot + 1);
}

// Sorts on precomputed keys and permutes once at the end, so the owning
// pointers are moved n times rather than at every swap of the sort.
template <class List, class KeyOf>
void SortList(List& list, bool descending, KeyOf key_of) {
  using Key = decltype(key_of(list.front().get()));
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(key_of(list[i].get()), i);
  // Equal keys keep the order they had: a sort asked again moves nothing.
  if (descending) {
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
    });
  } else {
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
    });
  }
  List sorted;
  sorted.reserve(list.size());
  for (const auto& entry : keyed) sorted.push_back(std::move(list[entry.second]));
  list.swap(sorted);
}

// Whether two lists hold the same entries in the same order (by address).
template <class List>
bool SameOrder(const List& a, const List& b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].get() != b[i].get()) return false;
  }
  return true;
}

template <class List>
void SortVideoList(List& list, int type, bool descending) {
  if (list.empty()) return;
  switch (type) {
    case SortByName:
      SortList(list, descending, [](IVideo* v) { return std::wstring_view(AsVideo(v)->NameRef()); });
      break;
    case SortBySize:
      SortList(list, descending, [](IVideo* v) { return v->GetFileSize(); });
      break;
    case SortByType:
      SortList(list, descending, [](IVideo* v) { return ExtensionKey(AsVideo(v)->NameRef()); });
      break;
    default:
      break;
  }
}
}  // namespace

VideoStore::~VideoStore() { CancelFileChecks(); }

void VideoStore::Reset() {
  CancelFileChecks();
  ReleaseOffThread(std::move(removal_));
  ReleaseOffThread(std::move(pending_removal_));
  removal_depth_ = 0;
  unchecked_.clear();
  shown_paths_.Clear();
  list_view_ = nullptr;
  loose_videos_.clear();
  folders_.clear();
  all_videos_.clear();
  removed_.clear();
  expand_folder_.clear();
  video_index_.Clear();
  folder_index_.clear();
}

void VideoStore::IndexVideo(IVideo* video) {
  CVideo* v = AsVideo(video);
  video_index_.Insert(IdentityHash(v->PathRef(), v->GetHasFolder(), v->FolderPathRef()), v);
}

bool VideoStore::UnindexVideo(IVideo* video) {
  CVideo* v = AsVideo(video);
  return video_index_.Erase(IdentityHash(v->PathRef(), v->GetHasFolder(), v->FolderPathRef()), v);
}

bool VideoStore::IsFiled(IVideo* video) const {
  CVideo* v = AsVideo(video);
  return video_index_.Find(IdentityHash(v->PathRef(), v->GetHasFolder(), v->FolderPathRef()),
                           [v](const CVideo* filed) { return filed == v; }) != nullptr;
}

CAutoRefPtr<IVideo> VideoStore::AddVideoByPath(const std::wstring& path, int origin,
                                                 bool has_folder,
                                                 const std::wstring& folder_path, bool played,
                                                 bool persist, int position,
                                                 const std::wstring& video_time, int duration) {
  ParsedLink link;
  if (link_parser_ && MayBeLink(path)) {
    // A link is filed without the control characters its name may carry.
    const std::wstring link_text = WithoutControlCharacters(path);
    if (link_parser_(base::WideToUtf8(link_text), &link)) {
      CAutoRefPtr<CVideo> video(new CVideo());
      video->SetName(WithoutControlCharacters(base::Utf8ToWide(link.display_name)));
      video->SetPath(link_text);
      video->SetFileSize(static_cast<std::uint32_t>(link.number));
      video->SetDuration(0);
      if (persist && !has_folder) writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(video.get()));
      AddVideo(video, origin != AddOriginPlayList);
      RevealNewRow(video.get(), origin);
      return CAutoRefPtr<IVideo>(video.get());
    }
  }
  // No local path holds "://": the cheap test keeps the text copy off the
  // load of a big library.
  if (const std::wstring link_text = path.find(L"://") != std::wstring::npos ? WithoutControlCharacters(path)
                                                                             : std::wstring();
      IsWebMediaAddress(link_text)) {
    // The engine opens it; there is no file to check.
    if (has_folder || IsVideoExist(link_text, false, L"")) return {};
    CAutoRefPtr<CVideo> video(new CVideo());
    video->SetName(WebAddressName(link_text));
    video->SetPath(link_text);
    video->SetDuration(duration);
    if (!video_time.empty()) video->SetVideoTime(video_time);
    video->Played = played;
    video->SetPlayPosition(position);
    if (persist) writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(video.get()));
    AddVideo(video, origin != AddOriginPlayList);
    RevealNewRow(video.get(), origin);
    return CAutoRefPtr<IVideo>(video.get());
  }
  if (!IsAcceptedFile(path.c_str())) return {};
  if (IsVideoExist(path, has_folder, folder_path)) return {};
  // An entry of the play list is filed by its text alone: its file is
  // checked off the UI thread afterwards, and one that is gone stays listed
  // (marked) rather than vanishing from view while it stays in the file.
  const bool from_play_list = origin == AddOriginPlayList;
  std::uint64_t size = 0;
  if (!from_play_list) {
    const FileState state = known_file_state_ ? *known_file_state_ : CheckFile(path);
    if (!state.exists || state.size == 0) return {};
    size = state.size;
  }

  CAutoRefPtr<CVideo> video(new CVideo());
  video->SetName(FileNamePart(path));
  video->SetPath(path);
  video->SetFileSize(static_cast<std::uint32_t>(size));
  video->SetDuration(duration);
  if (!video_time.empty()) video->SetVideoTime(video_time);
  video->Played = played;
  video->SetPlayPosition(position);
  video->SetHasFolder(has_folder);
  video->SetFolderPath(folder_path.empty() ? DirectoryOf(path) : folder_path);
  if (persist && !has_folder) writer_.SaveVideoEntry(CAutoRefPtr<IVideo>(video.get()));
  AddVideo(video, !from_play_list);
  RevealNewRow(video.get(), origin);
  if (from_play_list) unchecked_.emplace_back(video.get());
  if ((origin == AddOriginDropInside || origin == AddOriginEngineAddFiles) && observer_) {
    observer_->OnFiledForPlay(video.get());
  }
  return CAutoRefPtr<IVideo>(video.get());
}

void VideoStore::AddVideo(const CAutoRefPtr<CVideo>& video, bool in_sort_order) {
  if (!video) return;
  ForgetRemoval();
  all_videos_.emplace_back(video.get());
  IndexVideo(video.get());
  // AllVideos keeps filing order: a sort orders it whole from its keys.
  const int order = in_sort_order && list_view_ ? list_view_->GetSortType() : SortNone;
  const bool descending = list_view_ && list_view_->IsSortDescending();
  CVideoFolder* folder = video->GetHasFolder() ? FolderByPath(video->FolderPathRef()) : nullptr;
  VideoList* list = nullptr;
  std::size_t at = 0;
  if (folder) {
    at = SortedVideoPosition(folder->Videos(), video.get(), order, descending);
    folder->AddVideo(video);
    list = &folder->Videos();
  } else {
    if (IsSortOrder(order)) SettleRemovals();
    at = SortedVideoPosition(loose_videos_, video.get(), order, descending);
    loose_videos_.emplace_back(video.get());
    list = &loose_videos_;
    if (observer_) observer_->OnLooseVideoFiled(video.get());
  }
  if (at + 1 < list->size()) std::rotate(list->begin() + static_cast<std::ptrdiff_t>(at), list->end() - 1, list->end());
  ShowVideo(CAutoRefPtr<IVideo>(video.get()));
  if (at + 1 < list->size()) PlaceRowInListOrder(*list, at);
}

void VideoStore::PlaceRowInListOrder(const VideoList& list, std::size_t index) {
  if (!list_view_ || index >= list.size()) return;
  DuiLib::CTreeListNodes& nodes = list_view_->Nodes();
  const TreeNodeId row = list[index]->GetNodeId();
  if (!IsValidNode(list_view_, row)) return;
  const TreeNodeId parent = nodes.GetParentNode(row);
  TreeNodeId after = 0;
  if (index > 0) {
    after = list[index - 1]->GetNodeId();
    // Rows out of step with the list are left where they are.
    if (!IsValidNode(list_view_, after) || nodes.GetParentNode(after) != parent) return;
  } else if (parent == 0) {
    // The first loose row comes right after the folder rows.
    for (TreeNodeId top = nodes.GetFirstTopNode(); top && nodes.GetNodeDataTypeInt(top) == LIST_NODE_FOLDER;
         top = nodes.GetNextSiblingNode(top)) {
      after = top;
    }
  }
  if (after != row) nodes.MoveNode(after, row);
}

void VideoStore::RevealNewRow(IVideo* video, int origin) {
  // Entries read from the play list are the list itself, not news.
  if (origin == AddOriginPlayList || !list_view_) return;
  list_view_->RevealRow(video->GetNodeId());
}

const IVideo* VideoStore::ShownWithPath(std::wstring_view path, std::size_t hash) const {
  return shown_paths_.Find(hash, [path](IVideo* shown) { return AsVideo(shown)->PathRef() == path; });
}

bool VideoStore::IsPathShown(const std::wstring& path) const {
  return ShownWithPath(path, std::hash<std::wstring_view>{}(path)) != nullptr;
}

bool VideoStore::MarkShown(const CAutoRefPtr<IVideo>& video) {
  const std::wstring& path = AsVideo(video.get())->PathRef();
  const std::size_t hash = std::hash<std::wstring_view>{}(path);
  if (ShownWithPath(path, hash)) return false;
  shown_paths_.Insert(hash, video);
  return true;
}

void VideoStore::ForgetShown(IVideo* video) {
  const std::size_t hash = std::hash<std::wstring_view>{}(AsVideo(video)->PathRef());
  shown_paths_.Erase(hash, video);
}

void VideoStore::ShowVideo(const CAutoRefPtr<IVideo>& video) {
  if (!MarkShown(video)) return;
  if (!list_view_) return;
  list_view_->InsertVideos(VideoList{video});
  if (list_view_ && !list_view_->IsListVisible()) list_view_->ShowList();
}

bool VideoStore::IsVideoExist(const std::wstring& path, bool has_folder,
                                const std::wstring& folder_path) const {
  return video_index_.Find(IdentityHash(path, has_folder, folder_path), [&](CVideo* filed) {
    return SameIdentity(filed, path, has_folder, folder_path);
  }) != nullptr;
}

CVideoFolder* VideoStore::FolderByPath(const std::wstring& path) const {
  auto it = folder_index_.find(PathKey(path));
  return it == folder_index_.end() ? nullptr : it->second;
}

bool VideoStore::IsFolderExist(const std::wstring& path) const {
  return FolderByPath(path) != nullptr;
}

void VideoStore::AddFolder(const std::wstring& path) {
  if (path.empty() || IsFolderExist(path)) return;
  CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
  folder->SetName(FileNamePart(path));
  folder->SetDisplayName(folder->GetName());
  folder->SetPath(path);
  if (!FolderHasMedia(path)) return;
  InsertFolder(folder);
}

void VideoStore::FileScannedFolder(const CAutoRefPtr<CVideoFolder>& folder) {
  ForgetRemoval();
  // A folder added to a list sorted by name takes its place among the folders.
  const std::size_t at =
      list_view_ ? SortedFolderPosition(folders_, folder.get(), list_view_->GetSortType(), list_view_->IsSortDescending())
                 : folders_.size();
  folders_.insert(folders_.begin() + static_cast<std::ptrdiff_t>(at), folder);
  folder_index_[PathKey(folder->PathRef())] = folder.get();
  if (list_view_) {
    list_view_->InsertFolderRow(folder.get());
    if (at + 1 < folders_.size()) {
      const TreeNodeId row = folder->GetNodeId();
      const TreeNodeId after = at > 0 ? folders_[at - 1]->GetNodeId() : 0;
      if (IsValidNode(list_view_, row) && (after == 0 || IsFolderRow(list_view_, after))) {
        list_view_->Nodes().MoveNode(after, row);
      }
    }
    list_view_->RevealRow(folder->GetNodeId());
  }
}

void VideoStore::InsertFolder(const CAutoRefPtr<CVideoFolder>& folder) {
  FileScannedFolder(folder);
  ScanFolder(folder->GetPath(), folder->GetPath(), true, true);
  writer_.SaveFolderEntry(folder.get());
}

void VideoStore::LoadFolder(const std::wstring& path, const std::wstring& last_played_path) {
  if (path.empty() || IsFolderExist(path)) return;
  CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
  folder->SetName(FileNamePart(path));
  folder->SetDisplayName(folder->GetName());
  folder->SetPath(path);
  if (!last_played_path.empty() && !IsVideoExist(last_played_path, false, L"")) {
    CAutoRefPtr<CVideo> placeholder(new CVideo());
    placeholder->SetPath(last_played_path);
    folder->SetLastPlayVideo(placeholder.get());
  }
  ForgetRemoval();
  folders_.push_back(folder);
  folder_index_[PathKey(folder->PathRef())] = folder.get();
  if (list_view_) list_view_->InsertFolderRow(folder.get());
}

void VideoStore::DeleteVideo(IVideo* video) {
  if (!video) return;
  if (!pending_removal_) ForgetRemoval();
  CAutoRefPtr<IVideo> keep(video);
  // Its path may get a row again: a file deleted and added back is listed.
  ForgetShown(video);
  if (UnindexVideo(video)) {
    // Leaves AllVideos and LooseVideos at the next look at them.
    removed_.push_back(video);
    if (!folder_element_goes_whole_) writer_.RemoveVideoEntry(video->GetFolderPath(), video);
  }
  // DeleteFolder empties the folder's own lists at once.
  if (observer_) observer_->OnVideoDeleted(video, deleting_folder_ != nullptr);
  if (deleting_folder_) return;
  if (list_view_) {
    const TreeNodeId parent = list_view_->Nodes().GetParentNode(video->GetNodeId());
    if (parent != 0 && list_view_->Nodes().HasNode(parent)) {
      if (CVideoFolder* folder = FolderOfNode(list_view_, parent)) folder->RemoveVideo(video);
    }
  }
}

void VideoStore::SettleRemovals() const {
  if (removed_.empty()) return;
  std::sort(removed_.begin(), removed_.end(), std::less<>());
  auto gone = [this](const CAutoRefPtr<IVideo>& v) {
    return std::binary_search(removed_.begin(), removed_.end(), v.get(), std::less<>());
  };
  std::erase_if(all_videos_, gone);
  std::erase_if(loose_videos_, gone);
  removed_.clear();
}

void VideoStore::DeleteFolder(CVideoFolder* folder) {
  if (!folder) return;
  if (!pending_removal_) ForgetRemoval();
  CAutoRefPtr<CVideoFolder> keep(folder);
  const VideoList videos = folder->Videos();
  auto it = std::find(folders_.begin(), folders_.end(), folder);
  // The folder's own lists are emptied below, not entry by entry; and when
  // its element is the only one of its path, that element goes whole below
  // and its video elements need not be removed one by one first.
  deleting_folder_ = folder;
  folder_element_goes_whole_ =
      it != folders_.end() && writer_.FolderElementCount(folder->PathRef()) <= 1;
  for (const auto& video : videos) DeleteVideo(video.get());
  deleting_folder_ = nullptr;
  folder_element_goes_whole_ = false;
  folder->Videos().clear();
  folder->RandomQueue().clear();
  if (it != folders_.end()) {
    writer_.RemoveFolderEntry(folder);
    folders_.erase(it);
    auto indexed = folder_index_.find(PathKey(folder->PathRef()));
    if (indexed != folder_index_.end() && indexed->second == folder) folder_index_.erase(indexed);
  }
}

CAutoRefPtr<IVideo> VideoStore::FindVideo(const std::wstring& path, bool has_folder) const {
  if (path.empty()) return {};
  for (const auto& video : AllVideos()) {
    if (AsVideo(video.get())->PathRef() == path && video->GetHasFolder() == has_folder) {
      return video;
    }
  }
  return {};
}

TreeNodeId VideoStore::FindFolderToExpand() const {
  if (!expand_folder_.empty()) {
    for (const auto& folder : folders_) {
      if (PathEqualsIgnoreCase(folder->PathRef(), expand_folder_)) return folder->GetNodeId();
    }
    return 0;
  }
  const CVideoFolder* best = nullptr;
  for (const auto& folder : folders_) {
    if (!best || folder->Videos().size() > best->Videos().size()) best = folder.get();
  }
  return best ? best->GetNodeId() : 0;
}

void VideoStore::OnLoaded() {
  if (list_view_) {
    // The rows were filed in the lists' order: they move only if the sort
    // moved an entry (a million rows take a quarter second to relink).
    if (SortVideos(list_view_->GetSortType(), list_view_->IsSortDescending())) list_view_->ReorderRows();
  }
  const TreeNodeId n = FindFolderToExpand();
  if (!list_view_) return;
  list_view_->Nodes().ExpandNode(n, 0);
  list_view_->Nodes().SetSelectedNode(n);
  if (n != 0) list_view_->OnRowChanged(n, RowEvent::kSelected);
}

bool VideoStore::SortVideos(int type, bool descending) {
  if (type != SortByName && type != SortBySize && type != SortByType) return false;
  ++sort_generation_;
  SettleRemovals();
  SortVideoList(all_videos_, type, descending);
  bool moved = false;
  if (type == SortByName && !folders_.empty()) {
    const std::vector<CAutoRefPtr<CVideoFolder>> before = folders_;
    SortList(folders_, descending,
             [](CVideoFolder* f) { return std::wstring_view(f->NameRef()); });
    moved = !SameOrder(before, folders_);
  }
  // The other lists hold the same entries: they take their order from the
  // sorted AllVideos instead of being sorted again.
  std::unordered_map<IVideo*, std::size_t> owner;
  owner.reserve(all_videos_.size());
  constexpr std::size_t kLoose = static_cast<std::size_t>(-1);
  for (const auto& v : loose_videos_) owner.emplace(v.get(), kLoose);
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    for (const auto& v : folders_[i]->Videos()) owner.emplace(v.get(), i);
  }
  std::vector<VideoList> in_folder(folders_.size());
  VideoList loose;
  loose.reserve(loose_videos_.size());
  for (const auto& v : all_videos_) {
    auto it = owner.find(v.get());
    if (it == owner.end()) continue;
    if (it->second == kLoose) {
      loose.push_back(v);
    } else {
      in_folder[it->second].push_back(v);
    }
  }
  bool complete = loose.size() == loose_videos_.size();
  for (std::size_t i = 0; complete && i < folders_.size(); ++i) {
    complete = in_folder[i].size() == folders_[i]->Videos().size();
  }
  if (!complete) {
    // An entry outside AllVideos (never the case when filed by the store): sort each list.
    SortVideoList(loose_videos_, type, descending);
    for (auto& folder : folders_) SortVideoList(folder->Videos(), type, descending);
    return true;
  }
  moved = moved || !SameOrder(loose, loose_videos_);
  for (std::size_t i = 0; !moved && i < folders_.size(); ++i) moved = !SameOrder(in_folder[i], folders_[i]->Videos());
  loose_videos_.swap(loose);
  for (std::size_t i = 0; i < folders_.size(); ++i) folders_[i]->Videos().swap(in_folder[i]);
  return moved;
}

std::optional<PlayListSettings> VideoStore::ListSettings() const {
  if (!list_view_) return std::nullopt;
  PlayListSettings settings;
  settings.sort_type = list_view_->GetSortType();
  settings.descending = list_view_->IsSortDescending();
  settings.play_mode = list_view_->GetPlayMode();
  const TreeNodeId expanded = list_view_->Nodes().GetLastExpandedNode();
  if (expanded && list_view_->Nodes().GetNodeDataTypeInt(expanded) == LIST_NODE_FOLDER) {
    if (auto* folder = static_cast<CVideoFolder*>(list_view_->Nodes().GetNodeData(expanded))) {
      settings.expand_folder = folder->GetPath();
    }
  }
  return settings;
}

void VideoStore::ApplyListSettings(const StoredListSettings& settings) {
  // Without a view (the web-link adder) the settings are not read.
  if (!list_view_) return;
  expand_folder_ = settings.expand_folder;
  if (settings.descending) list_view_->SetSortDescending(*settings.descending != 0);
  if (settings.sort_type) list_view_->SetSortType(*settings.sort_type);
  if (settings.play_mode) list_view_->SetPlayMode(*settings.play_mode);
}

void VideoStore::ExpectEntries(std::size_t videos) {
  // A big library files a million entries: its lists, indexes and rows
  // grown step by step would each rehash or move everything filed so far
  // now and again, all at the same counts, in one step of the load.
  if (!list_view_ || videos == 0) return;
  all_videos_.reserve(all_videos_.size() + videos);
  loose_videos_.reserve(loose_videos_.size() + videos);
  unchecked_.reserve(unchecked_.size() + videos);
  video_index_.Reserve(video_index_.size() + videos);
  shown_paths_.Reserve(shown_paths_.size() + videos);
  if (observer_) observer_->ExpectLooseVideos(videos);
  list_view_->Nodes().ReserveNodes(0, videos);
}

void VideoStore::LoadVideoEntry(const StoredVideoEntry& entry) {
  if (!list_view_) return;
  AddVideoByPath(entry.path, AddOriginPlayList, entry.has_folder, entry.folder_path, entry.played, false,
                 entry.position, entry.video_time, entry.duration);
}

void VideoStore::OnPlayListRead() {
  if (list_view_ && VideoCount() == 0) list_view_->ShowEmptyView();
  OnLoaded();
  VideoList loaded;
  loaded.swap(unchecked_);
  if (FileCheckEntry* entry = StartFileChecks(std::move(loaded), nullptr)) entry->whole_library = true;
}

// ---------------------------------------------------------------- file checks

void VideoStore::CheckFiles(VideoList videos, std::function<void()> then) {
  StartFileChecks(std::move(videos), std::move(then));
}

VideoStore::FileCheckEntry* VideoStore::StartFileChecks(VideoList videos, std::function<void()> then) {
  std::erase_if(videos, [](const CAutoRefPtr<IVideo>& v) { return !v || v->IsLink(); });
  if (videos.empty()) {
    if (then) then();
    return nullptr;
  }
  check_runs_.emplace_back();
  FileCheckEntry* entry = &check_runs_.back();
  entry->then = std::move(then);
  // The run holds its entries, not the store's lists: it may end on the
  // worker, and the entries it outlives end there with it.
  entry->run = std::make_shared<FileCheckRun>(
      std::move(videos), [this, entry](const std::vector<CheckedFile>& batch) { ApplyFileStates(*entry, batch); });
  // Marked before the start: without a worker the whole run is delivered in Start.
  auto keep = entry->run;
  if (keep->Size() > FileCheckRun::kBatch) keep->SetFocus(FocusKeys());
  keep->Start();
  return keep->Done() ? nullptr : entry;
}

void VideoStore::RecheckFiles() {
  // One full run at a time: a run still going covers what a new one would.
  for (const auto& entry : check_runs_) {
    if (entry.whole_library && !entry.run->Done()) return;
  }
  if (FileCheckEntry* entry = StartFileChecks(AllVideos(), nullptr)) entry->whole_library = true;
}

void VideoStore::CheckFileThen(IVideo* video, std::function<void()> then) {
  CheckFiles(VideoList{CAutoRefPtr<IVideo>(video)}, std::move(then));
}

bool VideoStore::FileChecksRunning() const noexcept { return !check_runs_.empty(); }

std::vector<std::uintptr_t> VideoStore::FocusKeys() const {
  std::vector<std::uintptr_t> keys;
  if (!list_view_) return keys;
  const std::vector<TreeNodeId> rows = list_view_->RowsNearView(kRowsNearView);
  keys.reserve(rows.size());
  for (TreeNodeId id : rows) {
    if (IsValidNode(list_view_, id) && list_view_->Nodes().GetNodeDataTypeInt(id) == LIST_NODE_VIDEO) {
      keys.push_back(reinterpret_cast<std::uintptr_t>(list_view_->Nodes().GetNodeData(id)));
    }
  }
  return keys;
}

void VideoStore::OnListViewMoved() {
  std::vector<std::uintptr_t> keys;
  bool asked = false;
  for (const auto& entry : check_runs_) {
    // A run of one batch has no order to change.
    if (entry.run->Done() || entry.run->Size() <= FileCheckRun::kBatch) continue;
    if (!asked) {
      keys = FocusKeys();
      asked = true;
    }
    entry.run->SetFocus(keys);
  }
}

void VideoStore::CancelFileChecks() noexcept {
  for (auto& entry : check_runs_) {
    if (entry.run) entry.run->Cancel();
  }
  check_runs_.clear();
}

void VideoStore::ApplyFileStates(FileCheckEntry& entry, const std::vector<CheckedFile>& batch) {
  for (const CheckedFile& checked : batch) {
    const VideoList& videos = entry.run->Videos();
    if (checked.index >= videos.size()) continue;
    IVideo* video = videos[checked.index].get();
    const FileState& state = checked.state;
    if (state.exists) video->SetFileSize(static_cast<std::uint32_t>(state.size));
    if (video->IsAvailable() == state.exists) continue;
    video->SetAvailable(state.exists);
    const TreeNodeId node = video->GetNodeId();
    if (IsValidNode(list_view_, node) && list_view_->Nodes().GetNodeData(node) == static_cast<IRefObject*>(video)) {
      list_view_->OnRowChanged(node, state.exists ? RowEvent::kPlayStateChanged : RowEvent::kMissing);
    }
  }
  if (!entry.run->Done()) return;
  // Sizes came with the checks: a list sorted by size takes its order again.
  if (entry.whole_library || !entry.then) {
    if (list_view_ && list_view_->GetSortType() == SortBySize) {
      SortVideos(SortBySize, list_view_->IsSortDescending());
      list_view_->ReorderRows();
    }
  }
  std::function<void()> then = std::move(entry.then);
  auto it = std::find_if(check_runs_.begin(), check_runs_.end(),
                         [&entry](const FileCheckEntry& e) { return &e == &entry; });
  // The run is kept alive by the task that delivers this batch.
  if (it != check_runs_.end()) check_runs_.erase(it);
  if (then) then();
}

void VideoStore::TakeInFiledLink(const std::wstring& link_text) {
  ParsedLink link;
  if (link_parser_ && link_parser_(base::WideToUtf8(link_text), &link) && !FindVideo(link_text, false)) {
    AddVideoByPath(link_text, AddOriginLink, false, L"", false, true, 0, L"", 0);
  }
}
