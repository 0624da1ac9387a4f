#include "locallist/dropped_files.h"

#include "library/media_types.h"
#include "library/video_manage.h"

namespace locallist {

bool IsFolderAttributes(DWORD attributes) noexcept {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring FileDroppedPaths(CVideoManage& store, const std::vector<std::wstring>& paths, bool inside) {
  std::wstring to_play;
  for (const std::wstring& path : paths) {
    if (IsFolderAttributes(::GetFileAttributesW(path.c_str()))) {
      store.AddFolder(path);
      continue;
    }
    store.AddVideoByPath(path, inside ? AddOriginDropInside : AddOriginDropOutside, false, L"", false, true,
                         0, L"", 0);
    if (to_play.empty() && IsAcceptedFile(path.c_str())) to_play = path;
  }
  if (!inside && !to_play.empty()) store.PlayLooseVideoByPath(to_play);
  return inside ? std::wstring() : to_play;
}

}  // namespace locallist
