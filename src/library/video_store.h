#pragma once
// The library: owns every video and folder entry, keeps the lists the play
// order walks, keeps the in-memory play-list document in step with them and
// tells the list view which rows to insert.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "library/link_parser.h"
#include "library/local_list_view.h"
#include "library/play_engine.h"
#include "library/play_list_index.h"
#include "library/save_scheduler.h"
#include "library/singleton.h"
#include "library/video_folder.h"

// Who files an entry; decides what happens after filing.
enum AddOrigin : int {
  AddOriginLink = -2,
  AddOriginPlayList = -1,
  AddOriginDropInside = 0,
  AddOriginDropOutside = 1,
  AddOriginEngineAddFiles = 2,
  AddOriginAddDialog = 3,
  AddOriginFolderScan = 6,
};

enum SortType : int {
  SortNone = 0,
  SortByName = 217096,
  SortBySize = 217098,
  SortByType = 217099,
};

enum PlayMode : int {
  PlaySingle = 217101,
  PlaySequence = 217102,
  PlayRandom = 217103,
  PlayLoopSingle = 217104,
  PlayLoopList = 217105,
  PlayLoopRandom = 217106,
};

using FolderList = std::vector<CAutoRefPtr<CVideoFolder>>;

class CVideoManage : public CSingleTon<CVideoManage> {
 public:
  CVideoManage();
  virtual ~CVideoManage();
  CVideoManage(const CVideoManage&) = delete;
  CVideoManage& operator=(const CVideoManage&) = delete;

  // Wiring (the list view links itself; the application installs the rest).
  void SetListView(ILocalListView* view) noexcept { list_view_ = view; }
  ILocalListView* GetListView() const noexcept { return list_view_; }
  void SetLinkParser(LinkParser parser) { link_parser_ = std::move(parser); }
  void SetPlayEngineGetter(PlayEngineGetter getter) { engine_getter_ = std::move(getter); }
  void SetSaveScheduler(std::unique_ptr<ISaveScheduler> scheduler);
  // The play-list file the store loads and saves; nothing is read or written
  // until it is set.
  void SetPlayListFile(std::wstring path) { play_list_file_ = std::move(path); }
  const std::wstring& GetPlayListFile() const noexcept { return play_list_file_; }
  // Forgets every entry, the document, the current entry and the view, as if
  // the process had just started; the installed services stay. The store
  // lives as long as the process: tests that share it start from nothing.
  void ResetForTesting();

  // Filing and removing entries.
  CAutoRefPtr<IVideo> AddVideoByPath(const std::wstring& path, int origin, bool has_folder,
                                     const std::wstring& folder_path, bool played, bool persist,
                                     int position, const std::wstring& video_time, int duration);
  void AddVideo(const CAutoRefPtr<CVideo>& video);
  bool IsVideoExist(const std::wstring& path, bool has_folder,
                    const std::wstring& folder_path) const;
  bool IsFolderExist(const std::wstring& path) const;
  void AddFolder(const std::wstring& path);
  void LoadFolder(const std::wstring& path, const std::wstring& last_played_path);
  void DeleteVideo(IVideo* video);
  void DeleteFolder(CVideoFolder* folder);
  CAutoRefPtr<IVideo> FindVideo(const std::wstring& path, bool has_folder) const;
  TreeNodeId FindFolderToExpand() const;
  void OnLoaded();
  void SortVideos(int type, bool descending);

  // Folder walks.
  void ScanFolder(const std::wstring& directory, const std::wstring& folder_path,
                  bool has_folder, bool recursive);
  bool FolderHasMedia(const std::wstring& directory) const;

  // The play-list document and file.
  void LoadPlayList();
  bool SavePlayList();
  void SaveListSettings();
  void SaveVideoEntry(CAutoRefPtr<IVideo> video);
  void RemoveVideoEntry(const std::wstring& folder_path, IVideo* video);
  void SaveFolderEntry(CVideoFolder* folder);
  void RemoveFolderEntry(CVideoFolder* folder);
  // The document as text; empty until the play list was loaded.
  std::wstring GetDocumentText() const;
  // Replaces the document (the text must have a top element); for callers that
  // restore a document they kept.
  bool SetDocumentText(const std::wstring& text);
  // Runs the scheduled save now when the document changed since the last write.
  void SaveIfChanged();
  bool HasUnsavedChanges() const noexcept { return dirty_; }

  // Play order.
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

  // The lists (read by the list view and by tests).
  const VideoList& AllVideos() const {
    SettleRemovals();
    return all_videos_;
  }
  const VideoList& LooseVideos() const {
    SettleRemovals();
    return loose_videos_;
  }
  // The number of videos in AllVideos, without settling removals (the list
  // view's count after every deleted row).
  std::size_t VideoCount() const noexcept { return all_videos_.size() - removed_.size(); }
  const FolderList& Folders() const noexcept { return folders_; }
  const VideoQueue& RandomQueue() const noexcept { return random_queue_; }
  CAutoRefPtr<IVideo> GetCurrentVideo() const { return current_video_; }
  const std::wstring& GetExpandFolder() const noexcept { return expand_folder_; }
  void SetExpandFolder(std::wstring path) { expand_folder_ = std::move(path); }
  bool IsPathShown(const std::wstring& path) const { return shown_paths_.count(path) != 0; }

 private:
  struct VideoKeyHash;
  void ShowVideo(const CAutoRefPtr<IVideo>& video);
  void InsertFolder(const CAutoRefPtr<CVideoFolder>& folder);
  CVideoFolder* FolderByPath(const std::wstring& path) const;
  void IndexVideo(IVideo* video);
  // False when the entry was not filed (so not in AllVideos either).
  bool UnindexVideo(IVideo* video);
  void SettleRemovals() const;
  void RemoveFromStoreQueue(IVideo* video);
  // Refills the store's random queue from the list when it is empty.
  void RefillStoreQueueIfEmpty(const VideoList& from);

  // Document helpers.
  void LoadPlayListFile();
  void DocumentChanged();
  void EnsureDocument();
  pugi::xml_node RootElement() const;
  void ReadVideoEntry(const pugi::xml_node& element);
  void WriteVideoAttributes(pugi::xml_node element, CVideo* video);
  void UpdateVideoElement(pugi::xml_node element, CVideo* video);
  pugi::xml_node AddVideoElement(pugi::xml_node parent, pugi::xml_node after, bool first, CVideo* video);
  bool FolderHasMediaInner(const std::wstring& directory) const;

  // Play-order helpers.
  // The entry an engine report is about (its path and the folder text sent).
  CAutoRefPtr<IVideo> FindReportedVideo(const std::wstring& path,
                                        const std::wstring& folder_text) const;
  bool IsValidNode(TreeNodeId id) const;
  bool IsFolderRow(TreeNodeId id) const;
  CVideoFolder* FolderOfNode(TreeNodeId id) const;
  void PlayNode(TreeNodeId id);
  void PlayAfterEnd(TreeNodeId n);
  void OnPlayStarted(IVideo* video);
  void OnPlayStopped(IVideo* video, int position);
  void PlayVideoFrom(IVideo* video, bool from_start);
  void OnPlayFailed(IVideo* video);
  void OnPlayEnded(IVideo* video);

  std::map<std::wstring, CAutoRefPtr<IVideo>> shown_paths_;
  pugi::xml_document document_;
  bool has_document_ = false;
  // The document's folder and video elements by path; kept in step with
  // every edit so that no edit walks the document.
  PlayListIndex document_index_;
  ILocalListView* list_view_ = nullptr;
  VideoQueue random_queue_;
  CAutoRefPtr<IVideo> current_video_;
  mutable VideoList loose_videos_;
  FolderList folders_;
  mutable VideoList all_videos_;
  // Deleted entries leave AllVideos and LooseVideos at the next look at
  // either list, all at once: deleting rows one by one (clearing the list,
  // deleting a folder) would otherwise move the rest of both lists each time.
  mutable std::vector<const IVideo*> removed_;
  // Where each entry sits in random_queue_; rebuilt after a refill.
  std::unordered_map<const IVideo*, VideoQueue::iterator> queue_positions_;
  bool queue_positions_valid_ = true;
  // The folder DeleteFolder is emptying: its own lists are cleared at the end.
  const CVideoFolder* deleting_folder_ = nullptr;
  bool folder_element_goes_whole_ = false;
  std::wstring expand_folder_;
  std::deque<CAutoRefPtr<IVideo>> play_history_;
  // A playing video asked to start over, until its old play's stop report.
  const IVideo* restarting_video_ = nullptr;
  int playing_position_ = 0;

  // Identity indexes: the filed entries by a hash of their identity (each
  // hit is checked against its texts), the folders by PathKey.
  std::unordered_multimap<std::uint64_t, CVideo*> video_index_;
  std::unordered_map<std::wstring, CVideoFolder*> folder_index_;

  std::wstring play_list_file_;
  LinkParser link_parser_;
  PlayEngineGetter engine_getter_;
  std::unique_ptr<ISaveScheduler> scheduler_;
  bool dirty_ = false;
  // The file on disk could not be read (or only with loss) and is still
  // where it was: it is kept aside before the next write replaces it.
  bool keep_unreadable_file_ = false;
};

// The entry behind an IVideo of the store (every entry is a CVideo).
inline CVideo* AsVideo(IVideo* video) noexcept { return static_cast<CVideo*>(video); }
