#include "base/atomic_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "base/logging.h"
#include "base/scoped_handle.h"

namespace base {
namespace {

std::function<void(const std::wstring&)>& BeforeReplaceHook() {
  static std::function<void(const std::wstring&)> hook;
  return hook;
}

std::wstring TempNameFor(const std::wstring& path) {
  static LONG counter = 0;
  return path + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(::InterlockedIncrement(&counter));
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<char>* bytes, bool* missing, bool* locked) {
  *missing = false;
  if (locked) *locked = false;
  bytes->clear();
  win::ScopedFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    *missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    if (locked) *locked = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    return false;
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > (1LL << 31)) return false;
  bytes->resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes->size()) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes->data() + done, static_cast<DWORD>(bytes->size() - done),
                    &got, nullptr)) {
      if (locked) *locked = ::GetLastError() == ERROR_LOCK_VIOLATION;
      return false;
    }
    if (got == 0) break;
    done += got;
  }
  bytes->resize(done);
  return true;
}

AtomicReplacement::AtomicReplacement(std::wstring path) : path_(std::move(path)), temp_(TempNameFor(path_)) {}

AtomicReplacement::~AtomicReplacement() {
  if (exists_) ::DeleteFileW(temp_.c_str());
}

bool AtomicReplacement::Write(const std::function<bool(void* file)>& write) {
  complete_ = false;
  {
    win::ScopedFileHandle file(::CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      LOG_ERROR_MSG(L"cannot create " + temp_);
      return false;
    }
    exists_ = true;  // from here on the temporary file is removed unless committed
    if (!write || !write(file.get()) || !::FlushFileBuffers(file.get())) {
      LOG_ERROR_MSG(L"cannot write " + temp_);
      return false;
    }
  }
  complete_ = true;
  return true;
}

bool AtomicReplacement::Commit() {
  // A temporary file written in part never replaces the file.
  if (!exists_ || !complete_) return false;
  if (BeforeReplaceHook()) BeforeReplaceHook()(temp_);
  if (!::MoveFileExW(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    LOG_ERROR_MSG(L"cannot replace " + path_ + L" (error " + std::to_wstring(::GetLastError()) + L")");
    return false;
  }
  exists_ = false;
  complete_ = false;
  return true;
}

bool WriteAllToFile(void* file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool ReplaceFileAtomically(const std::wstring& path, const std::string& bytes) {
  AtomicReplacement replacement(path);
  return replacement.Write([&bytes](void* file) { return WriteAllToFile(file, bytes); }) && replacement.Commit();
}

bool EditFileAtomically(const std::wstring& path, const std::function<bool(const std::wstring& copy)>& edit) {
  const std::wstring temp = TempNameFor(path);
  const bool exists = ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (exists && !::CopyFileW(path.c_str(), temp.c_str(), TRUE)) {
    LOG_ERROR_MSG(L"cannot copy " + path);
    return false;
  }
  bool ok = edit && edit(temp);
  if (ok) {
    win::ScopedFileHandle file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = file.valid() && ::FlushFileBuffers(file.get());
  }
  if (ok && BeforeReplaceHook()) BeforeReplaceHook()(temp);
  if (ok && !::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    LOG_ERROR_MSG(L"cannot replace " + path + L" (error " + std::to_wstring(::GetLastError()) + L")");
    ok = false;
  }
  if (!ok) ::DeleteFileW(temp.c_str());
  return ok;
}

std::wstring MoveFileAside(const std::wstring& path, std::wstring_view tag) {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  wchar_t stamp[32];
  std::swprintf(stamp, 32, L"%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  const std::wstring base = path + L"." + std::wstring(tag) + L"-" + stamp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring target = attempt == 0 ? base : base + L"-" + std::to_wstring(attempt);
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    if (::MoveFileExW(path.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return target;
    // A file held open by someone else cannot be renamed; a copy still keeps it.
    if (::CopyFileW(path.c_str(), target.c_str(), TRUE)) return target;
    break;
  }
  LOG_ERROR_MSG(L"cannot move aside " + path);
  return {};
}

void SetBeforeReplaceHookForTesting(std::function<void(const std::wstring&)> hook) {
  BeforeReplaceHook() = std::move(hook);
}

}  // namespace base
