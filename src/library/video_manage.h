#pragma once
// CVideoManage: the library as the rest of the shell knows it, one
// process-wide object in front of three rooms: the store (entries, identity,
// folders, sort), the play-list writer (the document, its file and when it is
// written) and the play order (what plays, the random queues). Each
// operation hands over to the room that owns it.

#include <memory>
#include <string>

#include "library/folder_add_queue.h"
#include "library/link_parser.h"
#include "library/local_list_view.h"
#include "library/play_engine.h"
#include "library/play_list_writer.h"
#include "library/play_order.h"
#include "library/save_scheduler.h"
#include "library/singleton.h"
#include "library/video_store.h"

class CVideoManage : public CSingleTon<CVideoManage> {
 public:
  CVideoManage() {
    store_.SetFilingObserver(&order_);
    writer_.SetFiledLinkIntake([this](const std::wstring& link) { store_.TakeInFiledLink(link); });
  }
  virtual ~CVideoManage() = default;
  CVideoManage(const CVideoManage&) = delete;
  CVideoManage& operator=(const CVideoManage&) = delete;

  // Wiring (the list view links itself; the application installs the rest).
  void SetListView(ILocalListView* view) noexcept {
    store_.SetListView(view);
    order_.SetListView(view);
  }
  ILocalListView* GetListView() const noexcept { return store_.GetListView(); }
  void SetLinkParser(LinkParser parser) { store_.SetLinkParser(std::move(parser)); }
  void SetPlayEngineGetter(PlayEngineGetter getter) { order_.SetPlayEngineGetter(std::move(getter)); }
  void SetSaveScheduler(std::unique_ptr<ISaveScheduler> scheduler) {
    writer_.SetSaveScheduler(std::move(scheduler));
  }
  // The play-list file the store loads and saves; nothing is read or written
  // until it is set.
  void SetPlayListFile(std::wstring path) { writer_.SetPath(std::move(path)); }
  const std::wstring& GetPlayListFile() const noexcept { return writer_.Path(); }
  // Forgets every entry, the document, the current entry and the view, as if
  // the process had just started; the installed services stay. The store
  // lives as long as the process: tests that share it start from nothing.
  void ResetForTesting() {
    folder_adds_.Forget();
    writer_.Reset();
    store_.Reset();
    order_.Reset();
  }

  // Filing and removing entries (the store).
  CAutoRefPtr<IVideo> AddVideoByPath(const std::wstring& path, int origin, bool has_folder,
                                     const std::wstring& folder_path, bool played, bool persist,
                                     int position, const std::wstring& video_time, int duration) {
    FinishLoading();
    return store_.AddVideoByPath(path, origin, has_folder, folder_path, played, persist, position,
                                  video_time, duration);
  }
  void AddVideo(const CAutoRefPtr<CVideo>& video) {
    FinishLoading();
    store_.AddVideo(video);
  }
  bool IsVideoExist(const std::wstring& path, bool has_folder, const std::wstring& folder_path) const {
    return store_.IsVideoExist(path, has_folder, folder_path);
  }
  bool IsFolderExist(const std::wstring& path) const { return store_.IsFolderExist(path); }
  void AddFolder(const std::wstring& path) {
    FinishLoading();
    store_.AddFolder(path);
  }
  void LoadFolder(const std::wstring& path, const std::wstring& last_played_path) {
    FinishLoading();
    store_.LoadFolder(path, last_played_path);
  }
  void DeleteVideo(IVideo* video) {
    FinishLoading();
    store_.DeleteVideo(video);
  }
  void DeleteFolder(CVideoFolder* folder) {
    FinishLoading();
    store_.DeleteFolder(folder);
  }
  CAutoRefPtr<IVideo> FindVideo(const std::wstring& path, bool has_folder) const {
    return store_.FindVideo(path, has_folder);
  }
  // Undo of the last removal (the store; RemovalBatch makes one).
  // A removal's record is of the whole library: what is still being filed goes in first.
  void BeginRemoval() {
    FinishLoading();
    store_.BeginRemoval();
  }
  void EndRemoval() { store_.EndRemoval(); }
  // The whole library as one removal, at once (VideoStore::ClearAtOnce).
  bool ClearAtOnce() {
    FinishLoading();
    return store_.ClearAtOnce();
  }
  void KeepWithRemoval(std::shared_ptr<void> gone) { store_.KeepWithRemoval(std::move(gone)); }
  bool CanUndoRemoval() const noexcept { return store_.CanUndoRemoval(); }
  bool UndoRemoval() {
    FinishLoading();
    return store_.UndoRemoval();
  }
  TreeNodeId FindFolderToExpand() const { return store_.FindFolderToExpand(); }
  void OnLoaded() { store_.OnLoaded(); }
  void SortVideos(int type, bool descending) {
    FinishLoading();
    store_.SortVideos(type, descending);
  }

  // File checks off the UI thread (the store).
  void RecheckFiles() { store_.RecheckFiles(); }
  bool FileChecksRunning() const noexcept { return store_.FileChecksRunning(); }
  void OnListViewMoved() { store_.OnListViewMoved(); }

  // Folder walks (the store).
  void ScanFolder(const std::wstring& directory, const std::wstring& folder_path, bool has_folder,
                  bool recursive) {
    FinishLoading();
    store_.ScanFolder(directory, folder_path, has_folder, recursive);
  }
  bool FolderHasMedia(const std::wstring& directory) const { return store_.FolderHasMedia(directory); }

  // Folder adds off the UI thread, one after another (folder_add_queue.h).
  void AddFolderInBackground(std::wstring path, FolderAdd::Done done) {
    FinishLoading();
    folder_adds_.AddFolder(std::move(path), std::move(done));
  }
  void ThenAfterFolderAdds(FolderAddQueue::Step step) { folder_adds_.Then(std::move(step)); }
  void SetFolderAddProgress(FolderAddQueue::Progress observer) {
    folder_adds_.SetProgressObserver(std::move(observer));
  }
  void CancelFolderAdds() { folder_adds_.CancelAll(); }
  void ForgetFolderAdds() { folder_adds_.Forget(); }
  bool FolderAddsRunning() const noexcept { return folder_adds_.Busy(); }

  // The play-list document and file (the writer).
  void LoadPlayList() { writer_.Load(store_); }
  // The same load in steps (PlayListWriter::BeginLoad): each step files
  // entries until `until` and is true once the load is over. Any edit of the
  // library before then files the rest first, so it sees the whole library.
  void BeginLoadPlayList() { writer_.BeginLoad(); }
  bool LoadPlayListSome(PlayListWriter::Clock::time_point until) { return writer_.LoadSome(store_, until); }
  bool IsLoadingPlayList() const noexcept { return writer_.IsLoading(); }
  bool IsReadingPlayList() const { return writer_.IsReading(); }
  // Files what a stepped load has not filed yet; nothing inside a step.
  void FinishLoading() {
    if (writer_.IsLoading() && !writer_.IsFiling()) writer_.LoadSome(store_, PlayListWriter::Clock::time_point::max());
  }
  // The name an unreadable play-list file was kept under at the last load.
  const std::wstring& KeptAsidePlayListFile() const noexcept { return writer_.KeptAsidePath(); }
  bool SavePlayList() {
    FinishLoading();
    return writer_.WriteNow();
  }
  void SaveListSettings() {
    FinishLoading();
    if (const auto settings = store_.ListSettings()) writer_.SaveListSettings(*settings);
  }
  void SaveVideoEntry(CAutoRefPtr<IVideo> video) {
    FinishLoading();
    writer_.SaveVideoEntry(std::move(video));
  }
  void RemoveVideoEntry(const std::wstring& folder_path, IVideo* video) {
    FinishLoading();
    writer_.RemoveVideoEntry(folder_path, video);
  }
  void SaveFolderEntry(CVideoFolder* folder) {
    FinishLoading();
    writer_.SaveFolderEntry(folder);
  }
  void RemoveFolderEntry(CVideoFolder* folder) {
    FinishLoading();
    writer_.RemoveFolderEntry(folder);
  }
  // The document as text; empty until the play list was loaded.
  std::wstring GetDocumentText() const { return writer_.GetDocumentText(); }
  // Replaces the document (the text must have a top element); for callers that
  // restore a document they kept.
  bool SetDocumentText(const std::wstring& text) {
    FinishLoading();
    return writer_.SetDocumentText(text);
  }
  // Runs the scheduled save now when the document changed since the last write.
  void SaveIfChanged() {
    FinishLoading();
    writer_.DoScheduledWrite();
  }
  bool HasUnsavedChanges() const noexcept { return writer_.HasPendingWrite(); }

  // Play order.
  // A video marked missing has its file checked again first (it may be
  // back); either way it is then played as asked.
  void PlayVideo(IVideo* video) {
    FinishLoading();
    if (!video || video->IsAvailable() || video->IsLink()) {
      order_.PlayVideo(video);
      return;
    }
    CAutoRefPtr<IVideo> keep(video);
    store_.CheckFileThen(video, [this, keep] { order_.PlayVideo(keep.get()); });
  }
  void SelectAndPlay(IVideo* video) {
    FinishLoading();
    order_.SelectAndPlay(video);
  }
  void PlayLooseVideoByPath(const std::wstring& path) {
    FinishLoading();
    order_.PlayLooseVideoByPath(path);
  }
  bool HasPrevious() const { return order_.HasPrevious(); }
  bool HasNext() const { return order_.HasNext(); }
  CAutoRefPtr<IVideo> GetNextVideo() { return order_.GetNextVideo(); }
  void PlayPrevious() {
    FinishLoading();
    order_.PlayPrevious();
  }
  bool PlayNext() {
    FinishLoading();
    return order_.PlayNext();
  }
  void KeepPlayPosition(int seconds) { order_.KeepPlayPosition(seconds); }
  void ShowPlayingPosition(int seconds) { order_.ShowPlayingPosition(seconds); }
  int GetPlayingPosition() const noexcept { return order_.GetPlayingPosition(); }
  void OnPlayerStatus(const IPlayerVideoInfo* record) { order_.OnPlayerStatus(record); }
  void OnPlayPrevious(const IPlayerVideoInfo* record) { order_.OnPlayPrevious(record); }
  void RemoveFromRandomQueues(IVideo* video) { order_.RemoveFromRandomQueues(video); }
  void SetRowPlayState(int code, IVideo* video) { order_.SetRowPlayState(code, video); }

  // The lists (read by the list view and by tests).
  const VideoList& AllVideos() const { return store_.AllVideos(); }
  const VideoList& LooseVideos() const { return store_.LooseVideos(); }
  // The number of videos in AllVideos, without settling removals (the list
  // view's count after every deleted row).
  std::size_t VideoCount() const noexcept { return store_.VideoCount(); }
  const FolderList& Folders() const noexcept { return store_.Folders(); }
  const VideoQueue& RandomQueue() const noexcept { return order_.RandomQueue(); }
  CAutoRefPtr<IVideo> GetCurrentVideo() const { return order_.GetCurrentVideo(); }
  const std::wstring& GetExpandFolder() const noexcept { return store_.GetExpandFolder(); }
  void SetExpandFolder(std::wstring path) { store_.SetExpandFolder(std::move(path)); }
  bool IsPathShown(const std::wstring& path) const { return store_.IsPathShown(path); }

 private:
  // Declared in the order they depend on each other.
  PlayListWriter writer_;
  VideoStore store_{writer_};
  PlayOrder order_{store_, writer_};
  FolderAddQueue folder_adds_{store_};
};

// Everything deleted while one of these lives is one removal, undone as one.
class RemovalBatch {
 public:
  explicit RemovalBatch(CVideoManage* library) : library_(library) {
    if (library_) library_->BeginRemoval();
  }
  ~RemovalBatch() {
    if (library_) library_->EndRemoval();
  }
  RemovalBatch(const RemovalBatch&) = delete;
  RemovalBatch& operator=(const RemovalBatch&) = delete;

 private:
  CVideoManage* library_;
};
