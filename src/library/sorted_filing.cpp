#include "library/sorted_filing.h"

#include <string_view>

#include "library/video.h"

namespace {

constexpr int kSortByName = 217096;
constexpr int kSortBySize = 217098;
constexpr int kSortByType = 217099;

// The text after the last dot, or the whole name without one (as the sort
// compares types).
std::wstring_view TypeKey(std::wstring_view name) noexcept {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? name : name.substr(dot + 1);
}

template <class Key>
bool Before(const Key& a, const Key& b, bool descending) noexcept {
  return descending ? b < a : a < b;
}

bool VideoSortsBefore(IVideo* a, IVideo* b, int type, bool descending) {
  switch (type) {
    case kSortByName:
      return Before(std::wstring_view(AsVideo(a)->NameRef()), std::wstring_view(AsVideo(b)->NameRef()), descending);
    case kSortBySize:
      return Before(a->GetFileSize(), b->GetFileSize(), descending);
    case kSortByType:
      return Before(TypeKey(AsVideo(a)->NameRef()), TypeKey(AsVideo(b)->NameRef()), descending);
    default:
      return false;
  }
}

}  // namespace

bool IsSortOrder(int type) noexcept { return type == kSortByName || type == kSortBySize || type == kSortByType; }

std::size_t SortedFolderPosition(const std::vector<CAutoRefPtr<CVideoFolder>>& folders, const CVideoFolder* folder,
                                 int type, bool descending) {
  if (type != kSortByName || !folder) return folders.size();
  std::size_t low = 0, high = folders.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (Before(std::wstring_view(folder->NameRef()), std::wstring_view(folders[mid]->NameRef()), descending)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

std::size_t SortedVideoPosition(const VideoList& list, IVideo* video, int type, bool descending) {
  if (!video || !IsSortOrder(type)) return list.size();
  // The first entry the new one sorts before: a plain halving, in range
  // whatever order the list is in.
  std::size_t low = 0, high = list.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (VideoSortsBefore(video, list[mid].get(), type, descending)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}
