#include "locallist/dropped_files.h"

#include "library/media_types.h"
#include "locallist/add_outcome.h"
#include "library/video_manage.h"

namespace locallist {

bool IsFolderAttributes(DWORD attributes) noexcept {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring FileDroppedPaths(CVideoManage& store, const std::vector<std::wstring>& paths, bool inside,
                              AddOutcome* outcome) {
  AddOutcome counted;
  AddOutcome& out = outcome ? *outcome : counted;
  std::wstring to_play;
  for (const std::wstring& path : paths) {
    if (IsFolderAttributes(::GetFileAttributesW(path.c_str()))) {
      AddFolderCounted(store, path, out);
      continue;
    }
    AddFileCounted(store, path, inside ? AddOriginDropInside : AddOriginDropOutside, out);
    if (to_play.empty() && IsAcceptedFile(path.c_str())) to_play = path;
  }
  if (!inside && !to_play.empty()) store.PlayLooseVideoByPath(to_play);
  return inside ? std::wstring() : to_play;
}

}  // namespace locallist
