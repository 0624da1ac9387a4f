#pragma once
// The vertical places of the listed rows, relative to the top of the
// content. They are worked out once per rebuild from the measured sizes, so
// that a layout finds the rows in view by binary search instead of walking
// every row of a long list.

#include <cstddef>
#include <utility>
#include <vector>

namespace DuiLib {

class CTreeListRowSlots {
 public:
  struct Slot {
    long long top = 0;
    long long bottom = 0;
    bool placed = false;  // false: no row here (empty entry, hidden or floating prototype)
  };

  void Clear() noexcept;
  void Reserve(std::size_t count) { slots_.reserve(count); }
  // An entry that takes no place and does not advance the next row.
  void AddSkipped();
  // A row of the given height with its padding above and below; the child
  // padding separates it from the next row.
  void AddRow(int padTop, int height, int padBottom, int childPadding);

  std::size_t Size() const noexcept { return slots_.size(); }
  const Slot& operator[](std::size_t index) const noexcept { return slots_[index]; }
  // Height of the whole content: every placed row with its padding, and the
  // child padding before every row but the list's first entry.
  long long TotalHeight() const noexcept { return total_; }
  // Index range [first, last) holding every placed row that overlaps the
  // band [from, to). Overlapping paddings make the order unreliable; the
  // range is then the whole list.
  std::pair<std::size_t, std::size_t> RowsOverlapping(long long from, long long to) const;

 private:
  std::vector<Slot> slots_;
  long long next_top_ = 0;
  long long total_ = 0;
  long long lowest_bottom_ = 0;
  bool ordered_ = true;
};

}  // namespace DuiLib
