#include "library/folder_add_queue.h"

FolderAddQueue::~FolderAddQueue() { Forget(); }

void FolderAddQueue::AddFolder(std::wstring path, FolderAdd::Done done) {
  steps_.push_back(Entry{std::move(path), std::move(done), {}});
  Advance();
}

void FolderAddQueue::Then(Step step) {
  if (!step) return;
  steps_.push_back(Entry{{}, {}, std::move(step)});
  Advance();
}

void FolderAddQueue::Advance() {
  if (advancing_) return;
  advancing_ = true;
  while (!current_ && !steps_.empty()) {
    Entry entry = std::move(steps_.front());
    steps_.pop_front();
    if (entry.step) {
      entry.step(cancelling_);
      continue;
    }
    if (cancelling_) {
      FolderAddResult result;
      result.kind = FolderAddResult::kCancelled;
      if (entry.done) entry.done(result);
      continue;
    }
    FolderAdd::Done done = std::move(entry.done);
    current_ = std::make_shared<FolderAdd>(
        store_, std::move(entry.folder),
        [this](std::size_t filed) {
          files_ += filed;
          if (observer_) observer_(files_);
        },
        [this, done](const FolderAddResult& result) { OnAddDone(result, done); });
    // Without a worker the add ends inside Start, and the loop goes on.
    std::shared_ptr<FolderAdd> add = current_;
    add->Start();
  }
  advancing_ = false;
  if (!Busy()) files_ = 0;
}

void FolderAddQueue::OnAddDone(const FolderAddResult& result, const FolderAdd::Done& done) {
  current_.reset();  // the add keeps itself alive until it returns
  if (forgetting_) return;
  if (done) done(result);
  Advance();
}

void FolderAddQueue::CancelAll() {
  if (!Busy()) return;
  cancelling_ = true;
  if (std::shared_ptr<FolderAdd> add = current_) {
    add->Cancel();  // its end runs the rest of the line, cancelled
  }
  Advance();
  cancelling_ = false;
}

void FolderAddQueue::Forget() {
  for (Entry& entry : steps_) {
    entry.done = nullptr;
    entry.step = nullptr;
  }
  steps_.clear();
  if (std::shared_ptr<FolderAdd> add = current_) {
    current_.reset();
    forgetting_ = true;
    add->Cancel();  // its entry is still written; its owner is not told
    forgetting_ = false;
  }
  files_ = 0;
}
