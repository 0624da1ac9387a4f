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

namespace {
PackedPaths Packed(const std::vector<std::wstring>& paths) {
  std::size_t chars = 0;
  for (const std::wstring& path : paths) chars += path.size();
  PackedPaths packed;
  packed.Reserve(paths.size(), chars);
  for (const std::wstring& path : paths) packed.Add(path);
  return packed;
}
}  // namespace

FileCheckRun::FileCheckRun(const std::vector<std::wstring>& paths, Deliver deliver)
    : FileCheckRun(Packed(paths), std::move(deliver)) {}

FileCheckRun::FileCheckRun(PackedPaths paths, Deliver deliver)
    : paths_(std::move(paths)), deliver_(std::move(deliver)) {}

void FileCheckRun::Start() {
  if (paths_.empty()) return;
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  if (AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->CheckBatch(0); })) return;
  // No worker: check here, batch by batch.
  for (std::size_t first = 0; first < paths_.size() && !cancelled_; first += kBatch) {
    DeliverBatch(first, StatesOf(first));
  }
}

std::vector<FileState> FileCheckRun::StatesOf(std::size_t first) const {
  const std::size_t end = std::min(paths_.size(), first + kBatch);
  std::vector<FileState> states;
  states.reserve(end - first);
  for (std::size_t i = first; i < end && !cancelled_; ++i) states.push_back(CheckFile(paths_[i]));
  return states;
}

void FileCheckRun::CheckBatch(std::size_t first) {
  if (cancelled_) return;
  std::vector<FileState> states = StatesOf(first);
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  AppThread::PostTask(AppThread::UI, kFrom,
                      [self, first, states = std::move(states)] { self->DeliverBatch(first, states); });
  // Each batch is a task of its own, so other work of the thread runs between them.
  const std::size_t next = first + kBatch;
  if (next < paths_.size() && !cancelled_) {
    AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self, next] { self->CheckBatch(next); });
  }
}

void FileCheckRun::DeliverBatch(std::size_t first, const std::vector<FileState>& states) {
  if (cancelled_) return;
  delivered_ = first + states.size();
  if (deliver_) deliver_(first, states);
}
