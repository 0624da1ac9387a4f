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
#include <vector>

// What a check found of one file.
struct FileState {
  bool exists = false;
  std::uint64_t size = 0;
};

// One query of the file system: no file is opened.
FileState CheckFile(const std::wstring& path);

// A run of checks over a fixed list of paths. Delivered batches arrive in
// order on the UI thread; a cancelled run delivers nothing more.
class FileCheckRun : public std::enable_shared_from_this<FileCheckRun> {
 public:
  // first: index of the batch's first path; states: one per path of the batch.
  using Deliver = std::function<void(std::size_t first, const std::vector<FileState>& states)>;
  static constexpr std::size_t kBatch = 256;

  FileCheckRun(std::vector<std::wstring> paths, Deliver deliver);
  FileCheckRun(const FileCheckRun&) = delete;
  FileCheckRun& operator=(const FileCheckRun&) = delete;

  void Start();
  // UI thread: nothing more is delivered, and the worker stops at its next batch.
  void Cancel() noexcept { cancelled_ = true; }
  bool Cancelled() const noexcept { return cancelled_; }
  // UI thread: every batch was delivered (or the run was cancelled).
  bool Done() const noexcept { return cancelled_ || delivered_ >= paths_.size(); }

 private:
  void CheckBatch(std::size_t first);
  std::vector<FileState> StatesOf(std::size_t first) const;
  void DeliverBatch(std::size_t first, const std::vector<FileState>& states);

  // Read by the worker, never changed after construction.
  const std::vector<std::wstring> paths_;
  std::atomic<bool> cancelled_{false};
  // UI thread only.
  Deliver deliver_;
  std::size_t delivered_ = 0;
};
