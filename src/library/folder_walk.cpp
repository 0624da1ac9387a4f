#include "library/folder_walk.h"

#include "base/logging.h"

namespace {
bool IsDotName(const wchar_t* name) noexcept {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Any entry with the directory flag is a folder, whatever else it carries:
// read-only, hidden, compressed, not content indexed, a cloud placeholder or
// a junction or symbolic link (reparse point) all hold files to scan.
bool IsSubFolder(const WIN32_FIND_DATAW& entry) noexcept {
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsDotName(entry.cFileName);
}
}  // namespace

FolderWalk::FolderWalk(std::wstring folder, bool recursive) : recursive_(recursive) {
  Enter(folder, 0);
  Open(folder);
}

FolderWalk::~FolderWalk() = default;

void FolderWalk::Open(const std::wstring& directory) {
  WIN32_FIND_DATAW first{};
  const std::wstring pattern = directory + L"\\*.*";
  HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &first, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  // A directory that cannot be searched yields nothing.
  if (find == INVALID_HANDLE_VALUE) return;
  auto level = std::make_unique<Level>(directory, find);
  level->entry = first;
  level->has_entry = true;
  levels_.push_back(std::move(level));
}

bool FolderWalk::Enter(const std::wstring& folder, DWORD attributes) {
  // Opening with backup semantics follows a reparse point to its target.
  base::win::ScopedHandle handle(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                               nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info)) {
    // Without an identity a plain folder is still safe to enter (loops need
    // a link), but a link that cannot be told apart from its target is not.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
    LOG_WARNING_MSG(L"a linked folder whose target cannot be identified is not scanned");
    return false;
  }
  const Identity identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  if (!entered_.insert(identity).second) {
    LOG_WARNING_MSG(L"a folder met again in one scan (a link loop) is not scanned twice");
    return false;
  }
  return true;
}

bool FolderWalk::Next(std::wstring* full_path) {
  while (!levels_.empty()) {
    Level& level = *levels_.back();
    if (!level.has_entry && !::FindNextFileW(level.find.get(), &level.entry)) {
      // The search is closed as the walk leaves the directory.
      levels_.pop_back();
      continue;
    }
    level.has_entry = false;
    // The first entry is passed over only when it is the directory's own "."
    // entry: some file systems do not list it first, and a real entry must
    // not be lost.
    const bool skip = level.first && level.entry.cFileName[0] == L'.' && level.entry.cFileName[1] == L'\0';
    level.first = false;
    if (skip) continue;
    std::wstring full = level.directory;
    full += L'\\';
    full += level.entry.cFileName;
    if (IsSubFolder(level.entry)) {
      if (!recursive_) continue;
      // Open may grow levels_: level is not used after it.
      if (Enter(full, level.entry.dwFileAttributes)) Open(full);
      continue;
    }
    *full_path = std::move(full);
    return true;
  }
  return false;
}
