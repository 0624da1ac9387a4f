#pragma once
// The disk side of adding a folder, off the UI thread: a walk over the tree
// on the BACKGROUND thread that finds the accepted, non-empty files in the
// order the synchronous scan files them, and hands them to the UI thread in
// batches. The next batch is walked only when the UI thread has taken the
// last one, so its queue never fills and input and paint go between
// batches. Without running threads the walk runs at once on the calling
// thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/file_checks.h"
#include "library/folder_walk.h"

// True when the file is what makes a folder worth adding: accepted, there,
// and readable with a size that is not 0.
bool IsMediaForFolder(const std::wstring& path);

struct ScannedFile {
  std::wstring path;
  FileState state;
};

class FolderScanRun : public std::enable_shared_from_this<FolderScanRun> {
 public:
  // files: the batch, in walk order; last: the walk has ended (or was
  // cancelled) and nothing more comes. has_media: the folder holds a file
  // that makes it worth adding (files are held back until one is found).
  using Deliver = std::function<void(std::vector<ScannedFile> files, bool has_media, bool last)>;
  static constexpr std::size_t kBatchFiles = 256;
  // The longest the worker walks before it hands over what it found.
  static constexpr std::chrono::milliseconds kBatchTime{40};

  FolderScanRun(std::wstring folder, Deliver deliver);
  FolderScanRun(const FolderScanRun&) = delete;
  FolderScanRun& operator=(const FolderScanRun&) = delete;

  void Start();
  // UI thread: asks for the next batch once the last one was filed.
  void Continue();
  // Any thread: the walk stops at its next entry and nothing more is delivered.
  void Cancel() noexcept { cancelled_ = true; }
  bool Cancelled() const noexcept { return cancelled_; }

 private:
  // Worker: walks one batch and posts it (or delivers it here, without threads).
  void WalkBatch();
  void DeliverOnUi(std::vector<ScannedFile> files, bool has_media, bool last);

  // The worker's alone once started.
  const std::wstring folder_;
  std::unique_ptr<FolderWalk> walk_;
  std::vector<ScannedFile> held_;  // found before the folder proved worth adding
  bool has_media_ = false;
  bool ended_ = false;
  bool threaded_ = true;

  std::atomic<bool> cancelled_{false};
  // UI thread only.
  Deliver deliver_;
};
