#include "library/file_checks.h"

#include <windows.h>

#include <algorithm>

#include "apputil/app_thread.h"

using Common::app_thread::AppThread;

namespace {
const base::Location kFrom{"FileCheckRun", "library\\file_checks", 0};
}  // namespace

FileState CheckFile(const std::wstring& path) { return CheckFile(path.c_str()); }

FileState CheckFile(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FileState state;
  if (!path || !*path || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return state;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return state;
  state.exists = true;
  state.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return state;
}

FileCheckRun::FileCheckRun(std::size_t count, PathsOf paths_of, Deliver deliver)
    : count_(count), paths_of_(std::move(paths_of)), deliver_(std::move(deliver)) {}

PackedPaths FileCheckRun::BatchAt(std::size_t first) const {
  PackedPaths paths;
  if (paths_of_) paths_of_(first, std::min(kBatch, count_ - first), &paths);
  return paths;
}

void FileCheckRun::Start() {
  if (count_ == 0) return;
  auto first_batch = std::make_shared<const PackedPaths>(BatchAt(0));
  if (PostBatch(first_batch)) {
    while (handed_out_ < count_ && handed_out_ < kBatch * kBatchesAhead &&
           PostBatch(std::make_shared<const PackedPaths>(BatchAt(handed_out_)))) {
    }
    return;
  }
  // No worker: check here, batch by batch.
  DeliverBatch(0, StatesOf(*first_batch));
  for (std::size_t first = kBatch; first < count_ && !cancelled_; first += kBatch) {
    DeliverBatch(first, StatesOf(BatchAt(first)));
  }
}

bool FileCheckRun::PostBatch(std::shared_ptr<const PackedPaths> paths) {
  const std::size_t first = handed_out_;
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  if (!AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self, first, paths] { self->CheckBatch(first, *paths); })) {
    return false;
  }
  handed_out_ = std::min(count_, first + kBatch);
  return true;
}

std::vector<FileState> FileCheckRun::StatesOf(const PackedPaths& paths) const {
  std::vector<FileState> states;
  states.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size() && !cancelled_; ++i) states.push_back(CheckFile(paths[i]));
  return states;
}

void FileCheckRun::CheckBatch(std::size_t first, const PackedPaths& paths) {
  if (cancelled_) return;
  std::vector<FileState> states = StatesOf(paths);
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  AppThread::PostTask(AppThread::UI, kFrom,
                      [self, first, states = std::move(states)] { self->DeliverBatch(first, states); });
}

void FileCheckRun::DeliverBatch(std::size_t first, const std::vector<FileState>& states) {
  if (cancelled_) return;
  delivered_ = first + states.size();
  if (deliver_) deliver_(first, states);
  // The next batch goes out as one comes back; with none left to hand out,
  // the entries' paths are not asked for again.
  if (!cancelled_ && handed_out_ < count_ && handed_out_ > first) {
    PostBatch(std::make_shared<const PackedPaths>(BatchAt(handed_out_)));
  }
}
