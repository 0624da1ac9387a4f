#include "library/file_checks.h"

#include <windows.h>

#include <algorithm>

#include "apputil/app_thread.h"

using Common::app_thread::AppThread;

namespace {
const base::Location kFrom{"FileCheckRun", "library\\file_checks", 0};

std::mutex g_hook_lock;
FileCheckRun::BatchHook g_batch_hook;

FileCheckRun::BatchHook CurrentBatchHook() {
  std::lock_guard<std::mutex> lock(g_hook_lock);
  return g_batch_hook;
}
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

void FileCheckRun::SetBatchHookForTesting(BatchHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_lock);
  g_batch_hook = std::move(hook);
}

FileCheckRun::FileCheckRun(VideoList videos, Deliver deliver)
    : videos_(std::move(videos)), order_(videos_.size()), deliver_(std::move(deliver)) {}

std::uintptr_t FileCheckRun::KeyAt(std::size_t index) const noexcept {
  return reinterpret_cast<std::uintptr_t>(static_cast<IRefObject*>(videos_[index].get()));
}

void FileCheckRun::SetFocus(std::vector<std::uintptr_t> keys) {
  if (videos_.empty()) return;
  std::lock_guard<std::mutex> lock(focus_lock_);
  focus_ = std::move(keys);
  ++focus_serial_;
}

void FileCheckRun::Start() {
  if (videos_.empty()) return;
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  if (AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->CheckBatch(); })) return;
  // No worker: check here, batch by batch.
  while (!order_.Done() && !cancelled_) DeliverBatch(NextBatch());
}

std::vector<std::size_t> FileCheckRun::IndicesOfKeys(const std::vector<std::uintptr_t>& keys) {
  if (by_key_.empty()) {
    by_key_.resize(videos_.size());
    for (std::size_t i = 0; i < by_key_.size(); ++i) by_key_[i] = static_cast<std::uint32_t>(i);
    std::sort(by_key_.begin(), by_key_.end(), [this](std::uint32_t a, std::uint32_t b) { return KeyAt(a) < KeyAt(b); });
  }
  std::vector<std::size_t> indices;
  indices.reserve(keys.size());
  for (std::uintptr_t key : keys) {
    auto it = std::lower_bound(by_key_.begin(), by_key_.end(), key,
                               [this](std::uint32_t index, std::uintptr_t k) { return KeyAt(index) < k; });
    if (it != by_key_.end() && KeyAt(*it) == key) indices.push_back(*it);
  }
  return indices;
}

void FileCheckRun::TakeFocus() {
  std::vector<std::uintptr_t> keys;
  {
    std::lock_guard<std::mutex> lock(focus_lock_);
    if (focus_serial_ == focus_taken_) return;
    focus_taken_ = focus_serial_;
    keys.swap(focus_);
  }
  const std::vector<std::size_t> indices = IndicesOfKeys(keys);
  order_.Refocus(indices);
}

std::vector<CheckedFile> FileCheckRun::NextBatch() {
  TakeFocus();
  std::vector<CheckedFile> batch;
  for (std::size_t index : order_.Take(kBatch)) {
    if (cancelled_) break;
    batch.push_back({index, CheckFile(AsVideo(videos_[index].get())->PathRef())});
  }
  ++batches_begun_;
  return batch;
}

void FileCheckRun::CheckBatch() {
  if (cancelled_) return;
  if (batches_begun_ > 0) {
    if (BatchHook hook = CurrentBatchHook()) hook(batches_begun_);
    if (cancelled_) return;
  }
  std::vector<CheckedFile> batch = NextBatch();
  std::shared_ptr<FileCheckRun> self = shared_from_this();
  AppThread::PostTask(AppThread::UI, kFrom, [self, batch = std::move(batch)] { self->DeliverBatch(batch); });
  // Each batch is a task of its own, so other work of the thread runs between them.
  if (!order_.Done() && !cancelled_) {
    AppThread::PostTask(AppThread::BACKGROUND, kFrom, [self] { self->CheckBatch(); });
  }
}

void FileCheckRun::DeliverBatch(const std::vector<CheckedFile>& batch) {
  if (cancelled_) return;
  delivered_ += batch.size();
  if (deliver_) deliver_(batch);
}
