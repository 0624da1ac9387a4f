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

// What a check found of one file.
struct FileState {
  bool exists = false;
  std::uint64_t size = 0;
};

// One query of the file system: no file is opened.
FileState CheckFile(const std::wstring& path);
FileState CheckFile(const wchar_t* path);

// Paths packed into one text, each ended by a NUL: a check of a million
// files holds two allocations rather than a million.
class PackedPaths {
 public:
  void Reserve(std::size_t count, std::size_t chars) {
    starts_.reserve(count);
    text_.reserve(chars + count);
  }
  void Add(std::wstring_view path) {
    starts_.push_back(text_.size());
    text_.append(path);
    text_.push_back(L'\0');
  }
  std::size_t size() const noexcept { return starts_.size(); }
  bool empty() const noexcept { return starts_.empty(); }
  const wchar_t* operator[](std::size_t i) const noexcept { return text_.c_str() + starts_[i]; }

 private:
  std::wstring text_;
  std::vector<std::size_t> starts_;
};

// The state of the run's path at `index`.
struct CheckedFile {
  std::size_t index = 0;
  FileState state;
};

// A run of checks over a fixed list of paths. Delivered batches arrive on the
// UI thread in the order they were checked; a cancelled run delivers nothing
// more. Every path is delivered exactly once.
class FileCheckRun : public std::enable_shared_from_this<FileCheckRun> {
 public:
  using Deliver = std::function<void(const std::vector<CheckedFile>& batch)>;
  static constexpr std::size_t kBatch = 256;

  // keys: the caller's name for each path (one per path, or none), by which
  // SetFocus names entries.
  FileCheckRun(PackedPaths paths, std::vector<std::uintptr_t> keys, Deliver deliver);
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
  bool Done() const noexcept { return cancelled_ || delivered_ >= paths_.size(); }
  std::size_t Size() const noexcept { return paths_.size(); }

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
  void DeliverBatch(const std::vector<CheckedFile>& batch);

  // Read by the worker, never changed after construction.
  const PackedPaths paths_;
  const std::vector<std::uintptr_t> keys_;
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
