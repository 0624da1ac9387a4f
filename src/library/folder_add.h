#pragma once
// Adding one folder without holding the UI thread: the tree is walked on a
// worker (FolderScanRun) and what it finds is filed here, on the UI thread,
// batch by batch, in the order and with the result of the store's own
// AddFolder: the folder's row once its first playable file is found, every
// accepted file below it, and the folder's play-list entry written once at
// the end (or at a cancel, with what was filed by then).

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/folder_scan_run.h"
#include "library/video_folder.h"

class VideoStore;

struct FolderAddResult {
  enum Kind {
    kAdded,            // scanned to the end
    kNothingPlayable,  // no accepted, non-empty file below it: not added
    kAlreadyListed,    // the library has this folder already
    kCancelled,        // stopped; what was filed stays
    kFolderGone,       // its entry was deleted while it was being filled
  };
  Kind kind = kAdded;
  bool folder_filed = false;  // the folder's entry is in the library
  std::size_t files_filed = 0;
};

class FolderAdd : public std::enable_shared_from_this<FolderAdd> {
 public:
  // Runs on the UI thread after each filed batch, with its number of new entries.
  using Progress = std::function<void(std::size_t filed)>;
  // Runs on the UI thread once, at the end, whatever the end.
  using Done = std::function<void(const FolderAddResult& result)>;

  FolderAdd(VideoStore& store, std::wstring path, Progress progress, Done done);
  ~FolderAdd();
  FolderAdd(const FolderAdd&) = delete;
  FolderAdd& operator=(const FolderAdd&) = delete;

  void Start();
  // Stops the walk; what was filed stays and is written to the folder's entry.
  void Cancel();
  bool Finished() const noexcept { return finished_; }

 private:
  static constexpr std::chrono::milliseconds kSliceTime{6};
  void OnBatch(std::vector<ScannedFile> files, bool has_media, bool last);
  // Files the next slice of the batch; the rest follows as a task of its own.
  void FileSome();
  void Finish(FolderAddResult::Kind kind);

  VideoStore& store_;
  const std::wstring path_;
  Progress progress_;
  Done done_;
  CAutoRefPtr<CVideoFolder> folder_;
  std::shared_ptr<FolderScanRun> run_;
  bool filed_ = false;
  bool finished_ = false;
  std::size_t files_filed_ = 0;
  // The batch being filed.
  std::vector<ScannedFile> pending_;
  std::size_t next_ = 0;
  bool last_ = false;
};
