#pragma once
// Existence and size of the library's files, checked off the UI thread. A
// check runs on the BACKGROUND thread in batches; each batch's results come
// back to the UI thread as a posted task, small enough never to hold that
// thread for long. Without running threads (a library used outside the
// program) the checks run at once on the calling thread.
//
// A run takes its batches nearest what the user sees first: the UI thread
// names the entries in view (and around them) by their keys, and the worker
// reads that before each batch, so the batches follow the view as it moves.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "library/file_check_order.h"
#include "library/video_folder.h"

// What a check found of one file.
struct FileState {
  bool exists = false;
  std::uint64_t size = 0;
};

// One query of the file system: no file is opened.
FileState CheckFile(const std::wstring& path);
FileState CheckFile(const wchar_t* path);

// The state of the run's path at `index`.
struct CheckedFile {
  std::size_t index = 0;
  FileState state;
};

// A run of checks over a fixed list of entries, whose paths the worker reads
// in place: the run holds a reference to each (their counts are atomic), and
// an entry's path never changes once it is filed, so a million checks copy
// no path. An entry the store let go meanwhile ends with the run, on
// whichever thread drops it last (an entry owns only its memory). Delivered
// batches arrive on the UI thread in the order they were checked; a
// cancelled run delivers nothing more. Every entry is delivered exactly once.
class FileCheckRun : public std::enable_shared_from_this<FileCheckRun> {
 public:
  using Deliver = std::function<void(const std::vector<CheckedFile>& batch)>;
  static constexpr std::size_t kBatch = 256;

  // videos: entries with a file path (no links); SetFocus names them by
  // their addresses as IRefObject (what their rows hold).
  FileCheckRun(VideoList videos, Deliver deliver);
  FileCheckRun(const FileCheckRun&) = delete;
  FileCheckRun& operator=(const FileCheckRun&) = delete;

  void Start();
  // Any thread: the entries to check first, by key, most urgent first; the
  // next batch begins with those not yet checked. Unknown keys are passed over.
  void SetFocus(std::vector<std::uintptr_t> keys);
  // UI thread: nothing more is delivered, and the worker stops at its next batch.
  void Cancel() noexcept { cancelled_ = true; }
  bool Cancelled() const noexcept { return cancelled_; }
  // UI thread: every batch was delivered (or the run was cancelled).
  bool Done() const noexcept { return cancelled_ || delivered_ >= videos_.size(); }
  std::size_t Size() const noexcept { return videos_.size(); }
  // The run's entries, in the order of the indices it delivers.
  const VideoList& Videos() const noexcept { return videos_; }

  // Tests: called on the worker before it begins each batch after the first
  // (with the number of batches begun so far); it may block to hold the run
  // there. Set only while no run goes.
  using BatchHook = std::function<void(std::size_t batches_begun)>;
  static void SetBatchHookForTesting(BatchHook hook);

 private:
  void CheckBatch();
  // The worker's next batch, checked.
  std::vector<CheckedFile> NextBatch();
  void TakeFocus();
  std::vector<std::size_t> IndicesOfKeys(const std::vector<std::uintptr_t>& keys);
  std::uintptr_t KeyAt(std::size_t index) const noexcept;
  void DeliverBatch(const std::vector<CheckedFile>& batch);

  // Read by the worker, never changed after construction.
  const VideoList videos_;
  std::atomic<bool> cancelled_{false};

  // The focus the UI thread asked for last, and its number.
  std::mutex focus_lock_;
  std::vector<std::uintptr_t> focus_;
  std::uint64_t focus_serial_ = 0;

  // The worker's (or, without one, the caller's) alone.
  FileCheckOrder order_;
  std::uint64_t focus_taken_ = 0;
  std::vector<std::uint32_t> by_key_;  // path indices ordered by key, made at the first focus
  std::size_t batches_begun_ = 0;

  // UI thread only.
  Deliver deliver_;
  std::size_t delivered_ = 0;
};
