#pragma once
// Files and folders dropped on the main window, filed into the library.

#include <windows.h>

#include <string>
#include <vector>

#include "locallist/add_outcome.h"

class CVideoManage;

namespace locallist {

// A folder is any path whose attributes carry the directory flag (read-only,
// archived or cloud-placeholder folders too).
bool IsFolderAttributes(DWORD attributes) noexcept;

// Files the paths in order: folders through AddFolder, everything else as a
// loose video dropped inside (origin 0) or outside (origin 1) the list. A drop
// outside the list then plays the first playable file it carried; returns
// the path it played (empty for a drop inside, or with nothing playable).
// What was added and left out is counted into outcome when one is given.
std::wstring FileDroppedPaths(CVideoManage& store, const std::vector<std::wstring>& paths, bool inside,
                              AddOutcome* outcome = nullptr);

}  // namespace locallist
