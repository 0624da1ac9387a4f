#pragma once
// The folder adds the user asked for, one after another: a folder dropped or
// chosen while another is still being added waits for it, so the library
// ends exactly as if each had been added at once in the order asked. Steps
// that are not folders (a dropped file, the notice at a drop's end) wait in
// the same line and run on the UI thread when their turn comes.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "library/folder_add.h"

class FolderAddQueue {
 public:
  // After each filed batch: the files filed since the queue last was idle.
  using Progress = std::function<void(std::size_t files)>;
  // A step's turn: cancelled is true when the adds were cancelled before it.
  using Step = std::function<void(bool cancelled)>;

  explicit FolderAddQueue(VideoStore& store) noexcept : store_(store) {}
  ~FolderAddQueue();
  FolderAddQueue(const FolderAddQueue&) = delete;
  FolderAddQueue& operator=(const FolderAddQueue&) = delete;

  void SetProgressObserver(Progress observer) { observer_ = std::move(observer); }
  void AddFolder(std::wstring path, FolderAdd::Done done);
  // Runs at once when nothing waits; otherwise in its turn.
  void Then(Step step);
  // Stops the folder being added (what was filed stays and is written to its
  // entry) and every folder waiting; the other steps still get their turn,
  // told that the adds were cancelled.
  void CancelAll();
  // As CancelAll, but no step or end of an add is told (their owners are going).
  void Forget();
  bool Busy() const noexcept { return current_ != nullptr || !steps_.empty(); }

 private:
  struct Entry {
    std::wstring folder;  // empty for a plain step
    FolderAdd::Done done;
    Step step;
  };
  void Advance();
  void OnAddDone(const FolderAddResult& result, const FolderAdd::Done& done);

  VideoStore& store_;
  std::deque<Entry> steps_;
  std::shared_ptr<FolderAdd> current_;
  Progress observer_;
  std::size_t files_ = 0;
  bool advancing_ = false;
  bool cancelling_ = false;
  bool forgetting_ = false;
};
