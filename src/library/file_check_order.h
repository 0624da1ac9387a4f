#pragma once
// The order in which a run of file checks takes its entries: the entries
// named as urgent first (the rows in view, then those around them), then
// outward from the first of them in list order, below and above by turns,
// until every entry was taken once. Without urgent entries the order is the
// list's own. It may be refocused at any time; what was taken stays taken.
// One thread only (the run's worker).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class FileCheckOrder {
 public:
  explicit FileCheckOrder(std::size_t count);

  // The entries to take first, most urgent first; indices past the end are
  // passed over. Outward from the first valid one afterwards. An empty or
  // wholly invalid focus leaves the order as it was.
  void Refocus(std::span<const std::size_t> urgent);
  // The next entries, at most n, none taken before.
  std::vector<std::size_t> Take(std::size_t n);
  bool Done() const noexcept { return taken_ == count_; }

 private:
  bool IsTaken(std::size_t index) const noexcept;
  void MarkTaken(std::size_t index) noexcept;
  // The first entry not taken at or after `from`.
  std::optional<std::size_t> FirstFreeFrom(std::size_t from) const noexcept;
  // The last entry not taken before `end`.
  std::optional<std::size_t> LastFreeBefore(std::size_t end) const noexcept;

  std::size_t count_;
  std::size_t taken_ = 0;
  // One bit per entry, set once taken; the bits past the end are set, so a
  // search never lands there.
  std::vector<std::uint64_t> taken_bits_;
  std::vector<std::size_t> urgent_;
  std::size_t urgent_next_ = 0;
  // Outward: the next one below is at or after below_, above before above_.
  std::size_t below_ = 0;
  std::size_t above_ = 0;
  bool below_next_ = true;
};
