#pragma once
// The store: owns every video and folder entry, their identity, the lists
// the play order walks, the folder walks and the sort, and tells the list
// view which rows to insert. It tells the play-list writer which entry
// changed, and the play order what it filed and deleted.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/flat_hash_index.h"

#include "library/file_checks.h"
#include "library/link_parser.h"
#include "library/local_list_view.h"
#include "library/play_list_writer.h"
#include "library/removal_record.h"
#include "library/store_contracts.h"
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

using FolderList = std::vector<CAutoRefPtr<CVideoFolder>>;

class VideoStore final : public IVideoLists, public IPlayListLoadTarget {
 public:
  explicit VideoStore(PlayListWriter& writer) noexcept : writer_(writer) {}
  ~VideoStore();
  VideoStore(const VideoStore&) = delete;
  VideoStore& operator=(const VideoStore&) = delete;

  void SetListView(ILocalListView* view) noexcept { list_view_ = view; }
  ILocalListView* GetListView() const noexcept { return list_view_; }
  void SetLinkParser(LinkParser parser) { link_parser_ = std::move(parser); }
  void SetFilingObserver(IFilingObserver* observer) noexcept { observer_ = observer; }
  // Forgets every entry and the view; the installed services stay.
  void Reset();

  // Filing and removing entries.
  CAutoRefPtr<IVideo> AddVideoByPath(const std::wstring& path, int origin, bool has_folder,
                                     const std::wstring& folder_path, bool played, bool persist,
                                     int position, const std::wstring& video_time, int duration);
  // With in_sort_order the entry takes its place in the list's sort order
  // (the view's), its row too; otherwise it goes last.
  void AddVideo(const CAutoRefPtr<CVideo>& video, bool in_sort_order = false);
  bool IsVideoExist(const std::wstring& path, bool has_folder,
                    const std::wstring& folder_path) const;
  bool IsFolderExist(const std::wstring& path) const;
  void AddFolder(const std::wstring& path);
  void LoadFolder(const std::wstring& path, const std::wstring& last_played_path) override;
  void DeleteVideo(IVideo* video);
  void DeleteFolder(CVideoFolder* folder);
  CAutoRefPtr<IVideo> FindVideo(const std::wstring& path, bool has_folder) const override;

  // Undo of the last removal (video_store_undo.cpp). Whatever is deleted
  // between BeginRemoval and EndRemoval (they nest) is one removal; only the
  // last one is kept, and filing anything, sorting aside, or a deletion
  // outside a removal forgets it. The undo puts back the entries in their
  // places in every list, their elements in the document, their rows (the
  // folders open as they were, the selection back), and checks their files
  // again. It plays nothing.
  void BeginRemoval();
  void EndRemoval();
  bool CanUndoRemoval() const noexcept { return removal_ != nullptr; }
  // Every entry and folder at once, as one removal (video_store_clear.cpp):
  // the same outcome as deleting every top row one by one, in a few passes
  // without freeing anything on this thread. False, with nothing done, when
  // the library is not in the shape that makes the two the same (a row
  // missing, a folder path on two elements, an element no entry stands for):
  // the caller then deletes row by row. The view's rows are the caller's.
  bool ClearAtOnce();
  // Something that went with the last removal (a cleared view's node
  // records) is held with its record and freed with it, off the UI thread;
  // freed so at once when there is no record.
  void KeepWithRemoval(std::shared_ptr<void> gone);
  // False when there was nothing to undo.
  bool UndoRemoval();
  void ForgetRemoval() noexcept;

  // A link another process filed into the play-list file: filed here unless
  // it is no link or already here.
  void TakeInFiledLink(const std::wstring& link_text);
  TreeNodeId FindFolderToExpand() const;
  void OnLoaded();
  // Whether any entry or folder changed its place in the lists.
  bool SortVideos(int type, bool descending);

  // Folder walks.
  void ScanFolder(const std::wstring& directory, const std::wstring& folder_path,
                  bool has_folder, bool recursive);
  bool FolderHasMedia(const std::wstring& directory) const;

  // A folder scanned off the UI thread (folder_add.cpp) is filed in steps:
  // its row without a scan, then each file the scan found, with the state
  // the scan read (filed as ScanFolder files it), then its entry once.
  void FileScannedFolder(const CAutoRefPtr<CVideoFolder>& folder);
  CAutoRefPtr<IVideo> AddScannedVideo(const std::wstring& path, const std::wstring& folder_path,
                                      const FileState& state);
  bool HoldsFolder(const CVideoFolder* folder) const;
  void SaveScannedFolder(CVideoFolder* folder);

  // The list settings the play-list file keeps; none without a view.
  std::optional<PlayListSettings> ListSettings() const;

  // Loading a play list (the writer reads, the store files).
  void ApplyListSettings(const StoredListSettings& settings) override;
  void ExpectEntries(std::size_t videos) override;
  void LoadVideoEntry(const StoredVideoEntry& entry) override;
  void OnPlayListRead() override;

  // File checks, off the UI thread: existence and size of each entry's file.
  // An entry whose file is gone stays filed and is marked unavailable (its
  // row shows it); it becomes available again when a later check finds it.
  // `then` runs on the UI thread once the last result is in.
  void CheckFiles(VideoList videos, std::function<void()> then);
  // Every file entry again (the window came to the front).
  void RecheckFiles();
  void CheckFileThen(IVideo* video, std::function<void()> then);
  bool FileChecksRunning() const noexcept;
  // The view moved (a scroll, a find, a sort): the checks still going take
  // the rows now nearest the view next.
  void OnListViewMoved();

  // The lists.
  const VideoList& AllVideos() const override {
    SettleRemovals();
    return all_videos_;
  }
  const VideoList& LooseVideos() const override {
    SettleRemovals();
    return loose_videos_;
  }
  // The number of videos in AllVideos, without settling removals (the list
  // view's count after every deleted row).
  std::size_t VideoCount() const noexcept { return all_videos_.size() - removed_.size(); }
  const FolderList& Folders() const noexcept { return folders_; }
  const std::wstring& GetExpandFolder() const noexcept { return expand_folder_; }
  void SetExpandFolder(std::wstring path) { expand_folder_ = std::move(path); }
  bool IsPathShown(const std::wstring& path) const;

 private:
  struct FileCheckEntry {
    std::shared_ptr<FileCheckRun> run;
    std::function<void()> then;
    bool whole_library = false;
  };
  void ApplyFileStates(FileCheckEntry& entry, const std::vector<CheckedFile>& batch);
  void CancelFileChecks() noexcept;
  // The entries of the rows nearest the view, by the keys the runs know them by.
  std::vector<std::uintptr_t> FocusKeys() const;
  // The run's entry while it still delivers; null when it is already done.
  FileCheckEntry* StartFileChecks(VideoList videos, std::function<void()> then);
  void ShowVideo(const CAutoRefPtr<IVideo>& video);
  // The path of each row is shown once; false when it already is.
  bool MarkShown(const CAutoRefPtr<IVideo>& video);
  void ForgetShown(IVideo* video);
  // Moves the row of list[index] right after the row of the entry before it
  // in the list (the first of its folder, or right after the folder rows).
  void PlaceRowInListOrder(const VideoList& list, std::size_t index);
  // Asks the view to bring a new entry's row into sight (not while loading).
  void RevealNewRow(IVideo* video, int origin);
  void InsertFolder(const CAutoRefPtr<CVideoFolder>& folder);
  CVideoFolder* FolderByPath(const std::wstring& path) const;
  void IndexVideo(IVideo* video);
  // False when the entry was not filed (so not in AllVideos either).
  bool UnindexVideo(IVideo* video);
  void SettleRemovals() const;
  // Whether this very entry is filed (in the identity index).
  bool IsFiled(IVideo* video) const;
  void TakeRemovalRecord(RemovalRecord& record);
  // Whether ClearAtOnce gives what deleting every top row would.
  bool ClearsAtOnceExactly() const;
  void RestoreRemovedRows(const RemovalRecord& record);
  bool FolderHasMediaInner(const std::wstring& directory) const;

  PlayListWriter& writer_;
  IFilingObserver* observer_ = nullptr;

  // The paths that got a row, by a hash of their exact text (each hit is
  // checked against its entry's path): keyed by the texts themselves, every
  // path of a big library would be held twice.
  base::FlatHashIndex<IVideo, CAutoRefPtr<IVideo>> shown_paths_;
  const IVideo* ShownWithPath(std::wstring_view path, std::size_t hash) const;
  ILocalListView* list_view_ = nullptr;
  mutable VideoList loose_videos_;
  FolderList folders_;
  mutable VideoList all_videos_;
  // Deleted entries leave AllVideos and LooseVideos at the next look at
  // either list, all at once: deleting rows one by one (clearing the list,
  // deleting a folder) would otherwise move the rest of both lists each time.
  mutable std::vector<const IVideo*> removed_;
  // The folder DeleteFolder is emptying: its own lists are cleared at the end.
  const CVideoFolder* deleting_folder_ = nullptr;
  bool folder_element_goes_whole_ = false;
  std::wstring expand_folder_;

  // Identity indexes: the filed entries by a hash of their identity (each
  // hit is checked against its texts), the folders by PathKey.
  base::FlatHashIndex<CVideo> video_index_;
  std::unordered_map<std::wstring, CVideoFolder*> folder_index_;

  LinkParser link_parser_;
  // While AddScannedVideo files: what the scan read of the file, in place
  // of reading it again on the UI thread.
  const FileState* known_file_state_ = nullptr;

  // Entries the play list filed, waiting for their file check.
  VideoList unchecked_;
  // Runs still delivering (a list: an entry's address is its run's key).
  std::list<FileCheckEntry> check_runs_;

  // The last removal, and the one being made.
  std::unique_ptr<RemovalRecord> removal_;
  std::unique_ptr<RemovalRecord> pending_removal_;
  int removal_depth_ = 0;
  std::uint64_t sort_generation_ = 0;
};
