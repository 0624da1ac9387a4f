#pragma once
// Where a newly filed entry goes in a list kept in a sort order: the list
// was sorted by name, size or type (ascending or descending), and a new
// entry takes the place the sort would give it instead of the end. Among
// equal keys it goes last, so entries filed together keep their order.

#include <cstddef>
#include <vector>

#include "library/video_folder.h"

// True for the orders the store sorts by (name, size, type).
bool IsSortOrder(int type) noexcept;

// The index in `list` at which `video` belongs: after every entry that does
// not sort after it. Any list gives an index in [0, size]; an order that is
// no sort order gives the end.
std::size_t SortedVideoPosition(const VideoList& list, IVideo* video, int type, bool descending);

// The same for a folder among folders; folders sort by name only, so any
// other order gives the end.
std::size_t SortedFolderPosition(const std::vector<CAutoRefPtr<CVideoFolder>>& folders, const CVideoFolder* folder,
                                 int type, bool descending);
