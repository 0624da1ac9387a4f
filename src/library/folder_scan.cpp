// Depth-first walks over a folder: does it hold anything playable, and filing
// every accepted file below it into one folder entry.

#include <windows.h>

#include "library/folder_walk.h"
#include "library/media_types.h"
#include "library/video_store.h"

void VideoStore::ScanFolder(const std::wstring& directory, const std::wstring& folder_path,
                              bool has_folder, bool recursive) {
  FolderWalk walk(directory, recursive);
  std::wstring full;
  while (walk.Next(&full)) {
    AddVideoByPath(full, AddOriginFolderScan, has_folder, folder_path, false, true, 0, L"", 0);
  }
}

bool VideoStore::FolderHasMedia(const std::wstring& directory) const {
  return FolderHasMediaInner(directory);
}

bool IsMediaForFolder(const std::wstring& path) {
  // All 64 bits count: a file of exactly 4 GiB is not empty.
  return IsAcceptedFile(path.c_str()) && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
         GetMediaFileSize(path.c_str()) != 0;
}

bool VideoStore::FolderHasMediaInner(const std::wstring& directory) const {
  FolderWalk walk(directory, true);
  std::wstring full;
  while (walk.Next(&full)) {
    if (IsMediaForFolder(full)) return true;
  }
  return false;
}
