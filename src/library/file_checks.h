#pragma once
// Existence and size of the library's files, checked off the UI thread. A
// check runs on the BACKGROUND thread in batches; each batch's results come
// back to the UI thread as a posted task, small enough never to hold that
// thread for long. Without running threads (a library used outside the
// program) the checks run at once on the calling thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A run of checks over a fixed number of entries. Their paths are asked for
// on the UI thread a batch at a time, a few batches ahead of the worker, so
// that only those batches' paths exist as copies. Delivered batches arrive in
// order on the UI thread; a cancelled run delivers nothing more and asks for
// no more paths.
class FileCheckRun : public std::enable_shared_from_this<FileCheckRun> {
 public:
  // first: index of the batch's first path; states: one per path of the batch.
  using Deliver = std::function<void(std::size_t first, const std::vector<FileState>& states)>;
  // Packs the paths of entries [first, first + count) into out (UI thread).
  using PathsOf = std::function<void(std::size_t first, std::size_t count, PackedPaths* out)>;
  static constexpr std::size_t kBatch = 256;
  // Batches handed to the worker and not yet delivered: enough that it never
  // waits for the UI thread to hand it the next.
  static constexpr std::size_t kBatchesAhead = 8;

  FileCheckRun(std::size_t count, PathsOf paths_of, Deliver deliver);
  FileCheckRun(const FileCheckRun&) = delete;
  FileCheckRun& operator=(const FileCheckRun&) = delete;

  void Start();
  // UI thread: nothing more is delivered, and the worker stops at its next batch.
  void Cancel() noexcept { cancelled_ = true; }
  bool Cancelled() const noexcept { return cancelled_; }
  // UI thread: every batch was delivered (or the run was cancelled).
  bool Done() const noexcept { return cancelled_ || delivered_ >= count_; }

 private:
  PackedPaths BatchAt(std::size_t first) const;
  // Hands the worker the batch at handed_out_; false when there is no worker.
  bool PostBatch(std::shared_ptr<const PackedPaths> paths);
  void CheckBatch(std::size_t first, const PackedPaths& paths);
  std::vector<FileState> StatesOf(const PackedPaths& paths) const;
  void DeliverBatch(std::size_t first, const std::vector<FileState>& states);

  const std::size_t count_;
  std::atomic<bool> cancelled_{false};
  // UI thread only.
  PathsOf paths_of_;
  Deliver deliver_;
  std::size_t handed_out_ = 0;
  std::size_t delivered_ = 0;
};
