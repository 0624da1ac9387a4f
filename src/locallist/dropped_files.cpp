#include "locallist/dropped_files.h"

#include "library/video_store.h"

namespace locallist {

bool IsFolderAttributes(DWORD attributes) noexcept {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

AddRunRequest DroppedPathsRequest(const std::vector<std::wstring>& paths, bool inside) {
  AddRunRequest request;
  request.file_origin = inside ? AddOriginDropInside : AddOriginDropOutside;
  request.play_first = !inside;
  for (const std::wstring& path : paths) {
    request.paths.push_back(AddPath{path, IsFolderAttributes(::GetFileAttributesW(path.c_str()))});
  }
  return request;
}

}  // namespace locallist
