#pragma once
// The play-list writer: owns the play-list file's path, the document that
// holds the library in memory, whether it changed since the last write, and
// when it is written. The store only tells it which entry changed; the
// writer edits the document and asks its scheduler for one write soon after
// a burst of changes. Serializing and writing the file happen in one place
// (WriteNow), so the write can move to another thread there alone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "library/play_list_index.h"
#include "library/removed_elements.h"
#include "library/save_scheduler.h"
#include "library/shared_play_list_file.h"
#include "library/video_folder.h"

// The list settings the file keeps, as they are written.
struct PlayListSettings {
  int sort_type = 0;
  bool descending = true;
  int play_mode = 0;
  std::wstring expand_folder;
};

// The list settings as the file holds them: a number the file leaves empty
// is not there.
struct StoredListSettings {
  std::wstring expand_folder;
  std::optional<int> descending;
  std::optional<int> sort_type;
  std::optional<int> play_mode;
};

// A video element as the file holds it.
struct StoredVideoEntry {
  std::wstring path;
  bool has_folder = false;
  std::wstring folder_path;
  bool played = false;
  int position = 0;
  std::wstring video_time;
  int duration = 0;
};

// Where a loaded play list goes: the settings, then each folder element with
// its videos, then the loose videos, then the end of loading.
class IPlayListLoadTarget {
 public:
  virtual void ApplyListSettings(const StoredListSettings& settings) = 0;
  // How many video elements follow (a hint for making room at once).
  virtual void ExpectEntries(std::size_t videos) { (void)videos; }
  virtual void LoadFolder(const std::wstring& path, const std::wstring& last_played_path) = 0;
  virtual void LoadVideoEntry(const StoredVideoEntry& entry) = 0;
  // Everything was filed and the document exists.
  virtual void OnPlayListRead() = 0;

 protected:
  ~IPlayListLoadTarget() = default;
};

class PlayListWriter {
 public:
  PlayListWriter();
  ~PlayListWriter();
  PlayListWriter(const PlayListWriter&) = delete;
  PlayListWriter& operator=(const PlayListWriter&) = delete;

  // Nothing is read or written until the path is set.
  void SetPath(std::wstring path) { play_list_file_ = std::move(path); }
  const std::wstring& Path() const noexcept { return play_list_file_; }
  // Without a scheduler a change waits for the next explicit write.
  void SetSaveScheduler(std::unique_ptr<ISaveScheduler> scheduler);
  // Forgets the document and any pending write; the path and scheduler stay.
  void Reset();
  // Where links another process filed into the file since this one last read
  // or wrote it go, before the file is written over.
  void SetFiledLinkIntake(std::function<void(const std::wstring&)> intake) {
    filed_link_intake_ = std::move(intake);
  }

  // Reads the file into the document and files what it holds into target.
  // A file that cannot be read is kept aside before anything replaces it.
  void Load(IPlayListLoadTarget& target);

  // The same load in steps, so that a big library never holds the thread
  // that files it for long: BeginLoad starts reading and parsing the file
  // (on the BACKGROUND thread when it runs); each LoadSome files entries
  // until `until` and returns true once the load is over (after the
  // target's OnPlayListRead). LoadSome without a deadline (the time point's
  // max) waits for the parse and files the rest at once. The document's
  // index and the memory of the file as read are made on the worker after
  // the first step; every edit and write takes them first (waiting for the
  // worker, or making them itself). Nothing may edit the document between
  // two steps: finish the load first.
  using Clock = std::chrono::steady_clock;
  void BeginLoad();
  bool LoadSome(IPlayListLoadTarget& target, Clock::time_point until);
  bool IsLoading() const noexcept { return load_ != nullptr; }
  // The load's file is still being read and parsed (on the worker).
  bool IsReading() const;
  // True while LoadSome hands an entry to the target.
  bool IsFiling() const noexcept { return filing_; }

  // Writes the document now, replacing the file atomically; false when
  // nothing was written. A write still running on the worker finishes first
  // (so a close waits for the last save), and never lands after this one.
  bool WriteNow();
  // The scheduled write: runs only when the document changed since the last
  // one (or the last write failed). The document is copied here and written
  // on the BACKGROUND thread; without that thread it is written at once.
  void DoScheduledWrite();
  // A change not yet on disk: not yet written, being written, or whose write failed.
  bool HasPendingWrite() const noexcept;

  // Edits of the document, each followed by a scheduled write.
  void SaveListSettings(const PlayListSettings& settings);
  void SaveVideoEntry(CAutoRefPtr<IVideo> video);
  void RemoveVideoEntry(const std::wstring& folder_path, IVideo* video);
  void SaveFolderEntry(CVideoFolder* folder);
  void RemoveFolderEntry(CVideoFolder* folder);
  // The elements removed between these two calls are kept for
  // RestoreRemovals; any element removed outside them forgets those kept.
  void BeginKeepingRemovals();
  void EndKeepingRemovals() noexcept;
  void ForgetRemovals() noexcept;
  // Puts the kept elements back where they stood; false when none were kept.
  bool RestoreRemovals();
  // A clear of every entry at once (play_list_clear.cpp). TakesEveryEntry:
  // whether each folder and video element of the top element is one that
  // removing the store's entries one by one would take out, as told by
  // `takes` (a folder element: its path; a video element: its path and
  // has-folder text), each folder path standing on one element only.
  using EntryElementTest = std::function<bool(bool folder, std::wstring_view path, std::wstring_view has_folder)>;
  bool TakesEveryEntry(const EntryElementTest& takes) const;
  // Takes out every folder and video element of the top element. Inside a
  // removal the document is kept whole, with its index, for RestoreRemovals
  // (which carries over what changed since outside the entries); the
  // document that replaces it holds only what is no entry.
  void ClearEntries();
  // Whether the document holds a settings element.
  bool HasListSettings() const;
  // How many folder elements have this path (letter case ignored).
  std::size_t FolderElementCount(std::wstring_view folder_path);

  // The document as text; empty until the play list was loaded.
  std::wstring GetDocumentText() const;
  // Replaces the document (the text must have a top element).
  bool SetDocumentText(const std::wstring& text);
  // Where the last load put a file it could not read; empty when it did not.
  const std::wstring& KeptAsidePath() const noexcept { return kept_aside_path_; }

  // What the writes on the worker share with this writer (defined with them).
  struct WriteState;
  // A load under way: the read on the worker and the walk over the elements.
  struct LoadState;

 private:
  // The steps of a load: taking in what was read, filing entries until the
  // deadline (true when the last was filed), and the end.
  void AdoptRead(const std::shared_ptr<LoadState>& load, IPlayListLoadTarget& target);
  bool FileEntries(LoadState& load, IPlayListLoadTarget& target, Clock::time_point until);
  void EndLoad(LoadState& load, IPlayListLoadTarget& target);
  void AbandonLoad() noexcept;
  // The load's index and file memory become the writer's (made here when
  // the worker has not begun them): before any edit or write, and at the end.
  void SettleLoad();
  void TakeIndex(LoadState& load);
  // Drops the load, after the worker is done with the document.
  void StopLoad() noexcept;
  // Whether a write may go ahead (a document, a path, an unreadable file kept aside).
  bool ReadyToWrite();
  void DocumentChanged();
  void EnsureDocument();
  pugi::xml_node RootElement() const;
  void ReadVideoEntry(const pugi::xml_node& element, IPlayListLoadTarget& target);
  void WriteVideoAttributes(pugi::xml_node element, CVideo* video);
  void UpdateVideoElement(pugi::xml_node element, CVideo* video);
  pugi::xml_node AddVideoElement(pugi::xml_node parent, pugi::xml_node after, bool first, CVideo* video);
  // Before an element leaves the document (play_list_restore.cpp).
  void ElementRemoving(const pugi::xml_node& element);
  // The document a clear set aside, back in place; false when there is none
  // or it cannot be.
  bool RestoreClearedDocument();
  // Forgets every kept removal (elements and a cleared document).
  void ForgetKeptRemovals() noexcept;

  pugi::xml_document document_;
  bool has_document_ = false;
  // The document's folder and video elements by path; kept in step with
  // every edit so that no edit walks the document.
  PlayListIndex document_index_;
  std::wstring play_list_file_;
  std::unique_ptr<ISaveScheduler> scheduler_;
  bool dirty_ = false;
  // The file on disk could not be read (or only with loss) and is still
  // where it was: it is kept aside before the next write replaces it.
  bool keep_unreadable_file_ = false;
  std::function<void(const std::wstring&)> filed_link_intake_;
  // Shared with the writes on the worker; each change of the document counts
  // one generation, and no older generation replaces a newer one on disk.
  std::shared_ptr<WriteState> write_state_;
  std::uint64_t generation_ = 0;
  std::wstring kept_aside_path_;
  RemovedElements removed_elements_;
  // The whole document and its index as they stood before a clear.
  struct ClearedDocument {
    pugi::xml_document document;
    PlayListIndex index;
  };
  std::unique_ptr<ClearedDocument> cleared_;
  bool keeping_removals_ = false;
  std::shared_ptr<LoadState> load_;
  bool filing_ = false;
};
