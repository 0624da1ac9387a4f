#include "library/folder_scan_run.h"

#include "apputil/app_thread.h"
#include "library/media_types.h"

using Common::app_thread::AppThread;

namespace {
const base::Location kFrom{"FolderScanRun", "library\\folder_scan_run", 0};
}  // namespace

FolderScanRun::FolderScanRun(std::wstring folder, Deliver deliver)
    : folder_(std::move(folder)), deliver_(std::move(deliver)) {}

void FolderScanRun::Start() {
  std::shared_ptr<FolderScanRun> self = shared_from_this();
  if (AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->WalkBatch(); })) return;
  // No worker: the whole walk here, batch by batch.
  threaded_ = false;
  while (!ended_ && !cancelled_) WalkBatch();
}

void FolderScanRun::Continue() {
  if (cancelled_ || !threaded_) return;
  std::shared_ptr<FolderScanRun> self = shared_from_this();
  if (!AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->WalkBatch(); })) {
    // The worker stopped (the program is ending): the add ends with what it has.
    DeliverOnUi({}, has_media_, true);
  }
}

void FolderScanRun::WalkBatch() {
  if (ended_) return;
  if (!walk_) walk_ = std::make_unique<FolderWalk>(folder_, true);
  const auto began = std::chrono::steady_clock::now();
  std::vector<ScannedFile> files;
  std::wstring path;
  std::size_t looked_at = 0;
  bool more = true;
  while (!cancelled_) {
    if (!walk_->Next(&path)) {
      more = false;
      break;
    }
    // The checks the store makes of a scanned file, done here so that the UI
    // thread files without touching the disk.
    if (IsAcceptedFile(path.c_str())) {
      const FileState state = CheckFile(path);
      if (state.exists && state.size != 0) {
        if (!has_media_) has_media_ = IsMediaForFolder(path);
        (has_media_ ? files : held_).push_back({std::move(path), state});
        if (has_media_ && !held_.empty()) {
          // The files found before the one that proved the folder come first.
          files.insert(files.begin(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
          held_.clear();
        }
      }
    }
    if (files.size() >= kBatchFiles) break;
    if ((++looked_at & 63) == 0 && std::chrono::steady_clock::now() - began >= kBatchTime) {
      if (!files.empty()) break;
      if (threaded_) {
        // Nothing to hand over yet: the thread's other tasks go first.
        std::shared_ptr<FolderScanRun> self = shared_from_this();
        if (AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->WalkBatch(); })) return;
      }
    }
  }
  ended_ = !more || cancelled_;
  if (ended_) {
    walk_.reset();
    held_.clear();
  }
  if (!threaded_) {
    DeliverOnUi(std::move(files), has_media_, ended_);
    return;
  }
  std::shared_ptr<FolderScanRun> self = shared_from_this();
  AppThread::PostTask(AppThread::UI, kFrom,
                      [self, files = std::move(files), has_media = has_media_, last = ended_]() mutable {
                        self->DeliverOnUi(std::move(files), has_media, last);
                      });
}

void FolderScanRun::DeliverOnUi(std::vector<ScannedFile> files, bool has_media, bool last) {
  if (cancelled_) return;
  if (deliver_) deliver_(std::move(files), has_media, last);
}
