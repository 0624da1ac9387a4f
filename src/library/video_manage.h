#pragma once
// CVideoManage: the library as the rest of the shell knows it, one
// process-wide object in front of three rooms: the store (entries, identity,
// folders, sort), the play-list writer (the document, its file and when it is
// written) and the play order (what plays, the random queues). Each
// operation hands over to the room that owns it.

#include <memory>
#include <string>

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
  CVideoManage() noexcept { m_store.SetFilingObserver(&m_order); }
  virtual ~CVideoManage() = default;
  CVideoManage(const CVideoManage&) = delete;
  CVideoManage& operator=(const CVideoManage&) = delete;

  // Wiring (the list view links itself; the application installs the rest).
  void SetListView(ILocalListView* view) noexcept {
    m_store.SetListView(view);
    m_order.SetListView(view);
  }
  ILocalListView* GetListView() const noexcept { return m_store.GetListView(); }
  void SetLinkParser(LinkParser parser) { m_store.SetLinkParser(std::move(parser)); }
  void SetPlayEngineGetter(PlayEngineGetter getter) { m_order.SetPlayEngineGetter(std::move(getter)); }
  void SetSaveScheduler(std::unique_ptr<ISaveScheduler> scheduler) {
    m_writer.SetSaveScheduler(std::move(scheduler));
  }
  // The play-list file the store loads and saves; nothing is read or written
  // until it is set.
  void SetPlayListFile(std::wstring path) { m_writer.SetPath(std::move(path)); }
  const std::wstring& GetPlayListFile() const noexcept { return m_writer.Path(); }
  // Forgets every entry, the document, the current entry and the view, as if
  // the process had just started; the installed services stay. The store
  // lives as long as the process: tests that share it start from nothing.
  void ResetForTesting() {
    m_writer.Reset();
    m_store.Reset();
    m_order.Reset();
  }

  // Filing and removing entries (the store).
  CAutoRefPtr<IVideo> AddVideoByPath(const std::wstring& path, int origin, bool has_folder,
                                     const std::wstring& folder_path, bool played, bool persist,
                                     int position, const std::wstring& video_time, int duration) {
    return m_store.AddVideoByPath(path, origin, has_folder, folder_path, played, persist, position,
                                  video_time, duration);
  }
  void AddVideo(const CAutoRefPtr<CVideo>& video) { m_store.AddVideo(video); }
  bool IsVideoExist(const std::wstring& path, bool has_folder, const std::wstring& folder_path) const {
    return m_store.IsVideoExist(path, has_folder, folder_path);
  }
  bool IsFolderExist(const std::wstring& path) const { return m_store.IsFolderExist(path); }
  void AddFolder(const std::wstring& path) { m_store.AddFolder(path); }
  void LoadFolder(const std::wstring& path, const std::wstring& last_played_path) {
    m_store.LoadFolder(path, last_played_path);
  }
  void DeleteVideo(IVideo* video) { m_store.DeleteVideo(video); }
  void DeleteFolder(CVideoFolder* folder) { m_store.DeleteFolder(folder); }
  CAutoRefPtr<IVideo> FindVideo(const std::wstring& path, bool has_folder) const {
    return m_store.FindVideo(path, has_folder);
  }
  TreeNodeId FindFolderToExpand() const { return m_store.FindFolderToExpand(); }
  void OnLoaded() { m_store.OnLoaded(); }
  void SortVideos(int type, bool descending) { m_store.SortVideos(type, descending); }

  // Folder walks (the store).
  void ScanFolder(const std::wstring& directory, const std::wstring& folder_path, bool has_folder,
                  bool recursive) {
    m_store.ScanFolder(directory, folder_path, has_folder, recursive);
  }
  bool FolderHasMedia(const std::wstring& directory) const { return m_store.FolderHasMedia(directory); }

  // The play-list document and file (the writer).
  void LoadPlayList() { m_writer.Load(m_store); }
  // The name an unreadable play-list file was kept under at the last load.
  const std::wstring& KeptAsidePlayListFile() const noexcept { return m_writer.KeptAsidePath(); }
  bool SavePlayList() { return m_writer.WriteNow(); }
  void SaveListSettings() {
    if (const auto settings = m_store.ListSettings()) m_writer.SaveListSettings(*settings);
  }
  void SaveVideoEntry(CAutoRefPtr<IVideo> video) { m_writer.SaveVideoEntry(std::move(video)); }
  void RemoveVideoEntry(const std::wstring& folder_path, IVideo* video) {
    m_writer.RemoveVideoEntry(folder_path, video);
  }
  void SaveFolderEntry(CVideoFolder* folder) { m_writer.SaveFolderEntry(folder); }
  void RemoveFolderEntry(CVideoFolder* folder) { m_writer.RemoveFolderEntry(folder); }
  // The document as text; empty until the play list was loaded.
  std::wstring GetDocumentText() const { return m_writer.GetDocumentText(); }
  // Replaces the document (the text must have a top element); for callers that
  // restore a document they kept.
  bool SetDocumentText(const std::wstring& text) { return m_writer.SetDocumentText(text); }
  // Runs the scheduled save now when the document changed since the last write.
  void SaveIfChanged() { m_writer.DoScheduledWrite(); }
  bool HasUnsavedChanges() const noexcept { return m_writer.HasPendingWrite(); }

  // Play order.
  void PlayVideo(IVideo* video) { m_order.PlayVideo(video); }
  void SelectAndPlay(IVideo* video) { m_order.SelectAndPlay(video); }
  void PlayLooseVideoByPath(const std::wstring& path) { m_order.PlayLooseVideoByPath(path); }
  bool HasPrevious() const { return m_order.HasPrevious(); }
  bool HasNext() const { return m_order.HasNext(); }
  CAutoRefPtr<IVideo> GetNextVideo() { return m_order.GetNextVideo(); }
  void PlayPrevious() { m_order.PlayPrevious(); }
  void OnPlayerStatus(const IPlayerVideoInfo* record) { m_order.OnPlayerStatus(record); }
  void OnPlayPrevious(const IPlayerVideoInfo* record) { m_order.OnPlayPrevious(record); }
  void RemoveFromRandomQueues(IVideo* video) { m_order.RemoveFromRandomQueues(video); }
  void SetRowPlayState(int code, IVideo* video) { m_order.SetRowPlayState(code, video); }

  // The lists (read by the list view and by tests).
  const VideoList& AllVideos() const { return m_store.AllVideos(); }
  const VideoList& LooseVideos() const { return m_store.LooseVideos(); }
  // The number of videos in AllVideos, without settling removals (the list
  // view's count after every deleted row).
  std::size_t VideoCount() const noexcept { return m_store.VideoCount(); }
  const FolderList& Folders() const noexcept { return m_store.Folders(); }
  const VideoQueue& RandomQueue() const noexcept { return m_order.RandomQueue(); }
  CAutoRefPtr<IVideo> GetCurrentVideo() const { return m_order.GetCurrentVideo(); }
  const std::wstring& GetExpandFolder() const noexcept { return m_store.GetExpandFolder(); }
  void SetExpandFolder(std::wstring path) { m_store.SetExpandFolder(std::move(path)); }
  bool IsPathShown(const std::wstring& path) const { return m_store.IsPathShown(path); }

 private:
  // Declared in the order they depend on each other.
  PlayListWriter m_writer;
  VideoStore m_store{m_writer};
  PlayOrder m_order{m_store, m_writer};
};
