// Depth-first walks over a folder: does it hold anything playable, and filing
// every accepted file below it into one folder entry.

#include <windows.h>

#include <set>
#include <tuple>

#include "library/media_types.h"
#include "base/logging.h"
#include "base/scoped_handle.h"
#include "library/video_store.h"

namespace {
bool IsDotName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Any entry with the directory flag is a folder, whatever else it carries:
// read-only, hidden, compressed, not content indexed, a cloud placeholder or
// a junction or symbolic link (reparse point) all hold files to scan.
bool IsSubFolder(const WIN32_FIND_DATAW& entry) {
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsDotName(entry.cFileName);
}

// A folder's identity on its volume, reached through any junction or link:
// the same folder met again in one walk is a loop (or a second road to it).
struct FolderIdentity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool operator<(const FolderIdentity& other) const noexcept {
    return std::tie(volume, index_high, index_low) <
           std::tie(other.volume, other.index_high, other.index_low);
  }
};

bool IdentityOf(const std::wstring& folder, FolderIdentity* identity) {
  // Opening with backup semantics follows a reparse point to its target.
  base::win::ScopedHandle handle(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                               nullptr));
  if (!handle.valid()) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle.get(), &info)) return false;
  identity->volume = info.dwVolumeSerialNumber;
  identity->index_high = info.nFileIndexHigh;
  identity->index_low = info.nFileIndexLow;
  return true;
}

// The folders one walk has entered. A folder is entered once: a junction or
// link that leads back into the walk is passed over, so the walk ends.
class VisitedFolders {
 public:
  // True when the folder is new to this walk (and is now recorded).
  bool Enter(const std::wstring& folder, DWORD attributes) {
    FolderIdentity identity;
    if (!IdentityOf(folder, &identity)) {
      // Without an identity a plain folder is still safe to enter (loops need
      // a link), but a link that cannot be told apart from its target is not.
      if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
      LOG_WARNING_MSG(L"a linked folder whose target cannot be identified is not scanned");
      return false;
    }
    if (!entered_.insert(identity).second) {
      LOG_WARNING_MSG(L"a folder met again in one scan (a link loop) is not scanned twice");
      return false;
    }
    return true;
  }

 private:
  std::set<FolderIdentity> entered_;
};

// Calls visit(entry, full path) for every entry of the directory. The first
// entry is passed over only when it is the directory's own "." entry: some
// file systems do not list it first, and a real entry must not be lost.
// visit returns false to stop the walk.
template <class Visit>
bool WalkDirectory(const std::wstring& directory, Visit visit) {
  WIN32_FIND_DATAW entry{};
  const std::wstring pattern = directory + L"\\*.*";
  base::win::ScopedFindHandle find(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
  if (!find.valid()) return true;
  bool first = true;
  do {
    const bool skip = first && entry.cFileName[0] == L'.' && entry.cFileName[1] == L'\0';
    first = false;
    if (skip) continue;
    std::wstring full = directory;
    full += L'\\';
    full += entry.cFileName;
    if (!visit(entry, full)) return false;
  } while (::FindNextFileW(find.get(), &entry));
  return true;
}

// Depth first over the tree below directory, each folder once: on_file(entry,
// full path) for every entry that is not a folder; false stops.
template <class OnFile>
bool WalkTree(const std::wstring& directory, bool recursive, VisitedFolders& visited, OnFile& on_file) {
  return WalkDirectory(directory, [&](const WIN32_FIND_DATAW& entry, const std::wstring& full) {
    if (IsSubFolder(entry)) {
      if (!recursive) return true;
      if (!visited.Enter(full, entry.dwFileAttributes)) return true;
      return WalkTree(full, true, visited, on_file);
    }
    return on_file(entry, full);
  });
}

template <class OnFile>
void WalkFolder(const std::wstring& directory, bool recursive, OnFile on_file) {
  VisitedFolders visited;
  visited.Enter(directory, 0);
  WalkTree(directory, recursive, visited, on_file);
}
}  // namespace

void VideoStore::ScanFolder(const std::wstring& directory, const std::wstring& folder_path,
                              bool has_folder, bool recursive) {
  WalkFolder(directory, recursive, [&](const WIN32_FIND_DATAW&, const std::wstring& full) {
    AddVideoByPath(full, AddOriginFolderScan, has_folder, folder_path, false, true, 0, L"", 0);
    return true;
  });
}

bool VideoStore::FolderHasMedia(const std::wstring& directory) const {
  return FolderHasMediaInner(directory);
}

bool VideoStore::FolderHasMediaInner(const std::wstring& directory) const {
  bool found = false;
  WalkFolder(directory, true, [&](const WIN32_FIND_DATAW&, const std::wstring& full) {
    if (IsAcceptedFile(full.c_str()) && ::GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
      // All 64 bits count: a file of exactly 4 GiB is not empty.
      found = GetMediaFileSize(full.c_str()) != 0;
    }
    return !found;
  });
  return found;
}
