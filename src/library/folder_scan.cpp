// Depth-first walks over a folder: does it hold anything playable, and filing
// every accepted file below it into one folder entry.

#include <windows.h>

#include "library/media_types.h"
#include "base/scoped_handle.h"
#include "library/video_store.h"

namespace {
bool IsDotName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Only a plain folder is entered: any further attribute bit makes it a file.
bool IsPlainSubFolder(const WIN32_FIND_DATAW& entry) {
  return entry.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY && !IsDotName(entry.cFileName);
}

// Calls visit(entry, full path) for every entry of the directory. The first
// entry is passed over only when it is the directory's own "." entry: some
// file systems do not list it first, and a real entry must not be lost.
// visit returns false to stop the walk.
template <class Visit>
void WalkDirectory(const std::wstring& directory, Visit visit) {
  WIN32_FIND_DATAW entry{};
  const std::wstring pattern = directory + L"\\*.*";
  base::win::ScopedFindHandle find(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
  if (!find.valid()) return;
  bool first = true;
  do {
    const bool skip = first && entry.cFileName[0] == L'.' && entry.cFileName[1] == L'\0';
    first = false;
    if (skip) continue;
    std::wstring full = directory;
    full += L'\\';
    full += entry.cFileName;
    if (!visit(entry, full)) return;
  } while (::FindNextFileW(find.get(), &entry));
}
}  // namespace

void VideoStore::ScanFolder(const std::wstring& directory, const std::wstring& folder_path,
                              bool has_folder, bool recursive) {
  WalkDirectory(directory, [&](const WIN32_FIND_DATAW& entry, const std::wstring& full) {
    if (IsPlainSubFolder(entry)) {
      if (recursive) ScanFolder(full, folder_path, has_folder, true);
      return true;
    }
    AddVideoByPath(full, AddOriginFolderScan, has_folder, folder_path, false, true, 0, L"", 0);
    return true;
  });
}

bool VideoStore::FolderHasMedia(const std::wstring& directory) const {
  return FolderHasMediaInner(directory);
}

bool VideoStore::FolderHasMediaInner(const std::wstring& directory) const {
  bool found = false;
  WalkDirectory(directory, [&](const WIN32_FIND_DATAW& entry, const std::wstring& full) {
    if (IsPlainSubFolder(entry)) {
      found = FolderHasMediaInner(full);
    } else if (IsAcceptedFile(full.c_str()) &&
               ::GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
      // All 64 bits count: a file of exactly 4 GiB is not empty.
      found = GetMediaFileSize(full.c_str()) != 0;
    }
    return !found;
  });
  return found;
}
