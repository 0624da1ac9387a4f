#include "treelist/tree_list_row_slots.h"

#include <algorithm>

namespace DuiLib {

void CTreeListRowSlots::Clear() noexcept {
  slots_.clear();
  next_top_ = 0;
  total_ = 0;
  lowest_bottom_ = 0;
  ordered_ = true;
}

void CTreeListRowSlots::AddSkipped() {
  // Sits where the rows above end, so tops and bottoms stay sorted.
  slots_.push_back(Slot{lowest_bottom_, lowest_bottom_, false});
}

void CTreeListRowSlots::AddRow(int padTop, int height, int padBottom, int childPadding) {
  if (height < 0) height = 0;
  const long long top = next_top_ + padTop;
  const long long bottom = top + height;
  if (top < lowest_bottom_) ordered_ = false;
  lowest_bottom_ = std::max(lowest_bottom_, bottom);
  total_ += static_cast<long long>(padTop) + height + padBottom + (slots_.empty() ? 0 : childPadding);
  next_top_ += static_cast<long long>(padTop) + height + padBottom + childPadding;
  slots_.push_back(Slot{top, bottom, true});
}

std::pair<std::size_t, std::size_t> CTreeListRowSlots::RowsOverlapping(long long from, long long to) const {
  if (!ordered_) return {0, slots_.size()};
  const auto first = std::partition_point(slots_.begin(), slots_.end(),
                                          [from](const Slot& s) { return s.bottom <= from; });
  const auto last = std::partition_point(first, slots_.end(), [to](const Slot& s) { return s.top < to; });
  return {static_cast<std::size_t>(first - slots_.begin()), static_cast<std::size_t>(last - slots_.begin())};
}

}  // namespace DuiLib
