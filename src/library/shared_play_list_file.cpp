#include "library/shared_play_list_file.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "base/atomic_file.h"
#include "base/logging.h"
#include "library/path_compare.h"
#include "library/play_list_decoding.h"

namespace {
constexpr wchar_t kVideo[] = L"VideoId";
constexpr wchar_t kVideoPath[] = L"VideoPath";
}  // namespace

std::wstring PlayListFileLock::NameFor(const std::wstring& path) {
  wchar_t hex[17] = {};
  std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(PathHash(path)));
  return std::wstring(L"Local\\OrvaPlay.PlayListFile.") + hex;
}

PlayListFileLock::PlayListFileLock(const std::wstring& path, DWORD wait_ms)
    : mutex_(::CreateMutexW(nullptr, FALSE, NameFor(path).c_str())) {
  if (!mutex_.valid()) {
    LOG_WARNING_MSG(L"the play-list file's lock cannot be made; going on without it");
    return;
  }
  const DWORD waited = ::WaitForSingleObject(mutex_.get(), wait_ms);
  // An abandoned lock is held all the same: its holder ended, and the file is
  // only ever replaced whole.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  if (!held_) LOG_WARNING_MSG(L"the play-list file's lock is held too long; going on without it");
}

PlayListFileLock::~PlayListFileLock() {
  if (held_) ::ReleaseMutex(mutex_.get());
}

PlayListFileMemory::Stamp PlayListFileMemory::StampOf(const std::wstring& path) {
  Stamp stamp;
  base::win::ScopedHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return stamp;
  stamp.exists = true;
  stamp.volume = info.dwVolumeSerialNumber;
  stamp.index = (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.written = (static_cast<ULONGLONG>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                  info.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

void PlayListFileMemory::RememberFile(const std::wstring& path) {
  remembered_ = true;
  stamp_ = StampOf(path);
}

void PlayListFileMemory::RememberEntries(const pugi::xml_node& root) {
  std::vector<std::uint64_t>().swap(paths_);
  // Sized once: growing it step by step costs more than the hashing.
  std::size_t count = 0;
  for (pugi::xml_node video = root.child(kVideo); video; video = video.next_sibling(kVideo)) ++count;
  paths_.reserve(count);
  for (pugi::xml_node video = root.child(kVideo); video; video = video.next_sibling(kVideo)) {
    paths_.push_back(PathHash(video.attribute(kVideoPath).value()));
  }
  std::sort(paths_.begin(), paths_.end());
  paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
}

std::vector<std::wstring> PlayListFileMemory::EntriesFiledSince(const std::wstring& path,
                                                                const wchar_t* top) const {
  std::vector<std::wstring> filed;
  if (!remembered_ || StampOf(path) == stamp_) return filed;
  std::vector<char> bytes;
  bool missing = false;
  if (!base::ReadWholeFile(path, &bytes, &missing)) return filed;
  pugi::xml_document document;
  if (!ParsePlayListBytes(bytes, pugi::parse_default, top, &document).usable) return filed;
  const pugi::xml_node root = document.child(top);
  for (pugi::xml_node video = root.child(kVideo); video; video = video.next_sibling(kVideo)) {
    const std::wstring entry = video.attribute(kVideoPath).value();
    if (!entry.empty() && !std::binary_search(paths_.begin(), paths_.end(), PathHash(entry))) filed.push_back(entry);
  }
  return filed;
}
