#include "library/folder_add.h"

#include <windows.h>
#include <shlwapi.h>

#include "apputil/app_thread.h"
#include "library/path_compare.h"
#include "library/video_store.h"

namespace {
const base::Location kFrom{"FolderAdd", "library\\folder_add", 0};
}  // namespace

FolderAdd::FolderAdd(VideoStore& store, std::wstring path, Progress progress, Done done)
    : store_(store), path_(std::move(path)), progress_(std::move(progress)), done_(std::move(done)) {}

FolderAdd::~FolderAdd() {
  // The run's deliveries call this object: none may come after it.
  if (run_) run_->Cancel();
}

void FolderAdd::Start() {
  std::shared_ptr<FolderAdd> keep = shared_from_this();
  if (path_.empty() || store_.IsFolderExist(path_)) {
    Finish(FolderAddResult::kAlreadyListed);
    return;
  }
  folder_ = CAutoRefPtr<CVideoFolder>(new CVideoFolder());
  folder_->SetName(::PathFindFileNameW(path_.c_str()));
  folder_->SetDisplayName(folder_->GetName());
  folder_->SetPath(path_);
  // Deliveries come on the UI thread and only while the run is not
  // cancelled, which this object's end sees to.
  run_ = std::make_shared<FolderScanRun>(
      path_, [this](std::vector<ScannedFile> files, bool has_media, bool last) {
        OnBatch(std::move(files), has_media, last);
      });
  std::shared_ptr<FolderScanRun> run = run_;
  run->Start();
}

void FolderAdd::Cancel() {
  if (finished_) return;
  std::shared_ptr<FolderAdd> keep = shared_from_this();
  Finish(FolderAddResult::kCancelled);
}

void FolderAdd::OnBatch(std::vector<ScannedFile> files, bool has_media, bool last) {
  if (finished_) return;
  std::shared_ptr<FolderAdd> keep = shared_from_this();
  if (!filed_) {
    if (!has_media) {
      if (last) Finish(FolderAddResult::kNothingPlayable);
      else run_->Continue();
      return;
    }
    // Another road may have filed the same folder since the start.
    if (store_.IsFolderExist(path_)) {
      Finish(FolderAddResult::kAlreadyListed);
      return;
    }
    store_.FileScannedFolder(folder_);
    filed_ = true;
  }
  pending_ = std::move(files);
  next_ = 0;
  last_ = last;
  FileSome();
}

void FolderAdd::FileSome() {
  if (finished_) return;
  std::shared_ptr<FolderAdd> keep = shared_from_this();
  if (!store_.HoldsFolder(folder_.get())) {
    // Deleted (or the list cleared) while it was being filled: the rest
    // must not become loose entries.
    Finish(FolderAddResult::kFolderGone);
    return;
  }
  // A batch is filed in slices that each hold the UI thread for a few
  // milliseconds at most, so that input and paint go between them.
  const auto began = std::chrono::steady_clock::now();
  std::size_t filed = 0;
  while (next_ < pending_.size()) {
    const ScannedFile& file = pending_[next_++];
    if (store_.AddScannedVideo(file.path, path_, file.state)) ++filed;
    if ((next_ & 15) == 0 && std::chrono::steady_clock::now() - began >= kSliceTime) break;
  }
  files_filed_ += filed;
  if (progress_) progress_(filed);
  if (finished_) return;  // the progress cancelled it
  if (next_ < pending_.size()) {
    std::weak_ptr<FolderAdd> weak = keep;
    if (Common::app_thread::AppThread::PostTask(Common::app_thread::AppThread::UI, kFrom, [weak] {
          if (std::shared_ptr<FolderAdd> self = weak.lock()) self->FileSome();
        })) {
      return;
    }
    // No UI task queue (no threads): the rest at once.
    FileSome();
    return;
  }
  pending_.clear();
  if (last_) {
    Finish(FolderAddResult::kAdded);
  } else {
    run_->Continue();
  }
}

void FolderAdd::Finish(FolderAddResult::Kind kind) {
  if (finished_) return;
  finished_ = true;
  if (run_) run_->Cancel();
  FolderAddResult result;
  result.kind = kind;
  result.folder_filed = filed_ && store_.HoldsFolder(folder_.get());
  result.files_filed = files_filed_;
  if (result.folder_filed) store_.SaveScannedFolder(folder_.get());
  Done done = std::move(done_);
  if (done) done(result);
}

// ---------------------------------------------------------------- the store's side

CAutoRefPtr<IVideo> VideoStore::AddScannedVideo(const std::wstring& path, const std::wstring& folder_path,
                                                const FileState& state) {
  known_file_state_ = &state;
  CAutoRefPtr<IVideo> video =
      AddVideoByPath(path, AddOriginFolderScan, true, folder_path, false, true, 0, L"", 0);
  known_file_state_ = nullptr;
  return video;
}

bool VideoStore::HoldsFolder(const CVideoFolder* folder) const {
  return folder && FolderByPath(folder->PathRef()) == folder;
}

void VideoStore::SaveScannedFolder(CVideoFolder* folder) { writer_.SaveFolderEntry(folder); }
