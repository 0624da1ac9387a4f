#pragma once
// Files and folders dropped on the main window, filed into the library.

#include <windows.h>

#include <string>
#include <vector>

#include "locallist/add_run.h"

namespace locallist {

// A folder is any path whose attributes carry the directory flag (read-only,
// archived or cloud-placeholder folders too).
bool IsFolderAttributes(DWORD attributes) noexcept;

// The paths of a drop as one add in order: folders through the folder add,
// everything else as a loose video dropped inside (origin 0) or outside
// (origin 1) the list. A drop outside the list then plays the first
// playable file it carried.
AddRunRequest DroppedPathsRequest(const std::vector<std::wstring>& paths, bool inside);

}  // namespace locallist
