#include "library/file_check_order.h"

#include <bit>

namespace {
constexpr std::size_t kBits = 64;
constexpr std::uint64_t kAll = ~std::uint64_t{0};
}  // namespace

FileCheckOrder::FileCheckOrder(std::size_t count) : count_(count), taken_bits_((count + kBits - 1) / kBits, 0) {
  if (const std::size_t tail = count % kBits; tail != 0) taken_bits_.back() = kAll << tail;
}

bool FileCheckOrder::IsTaken(std::size_t index) const noexcept {
  return (taken_bits_[index / kBits] >> (index % kBits)) & 1u;
}

void FileCheckOrder::MarkTaken(std::size_t index) noexcept {
  taken_bits_[index / kBits] |= std::uint64_t{1} << (index % kBits);
  ++taken_;
}

std::optional<std::size_t> FileCheckOrder::FirstFreeFrom(std::size_t from) const noexcept {
  if (from >= count_) return std::nullopt;
  std::size_t word = from / kBits;
  // Bits before `from` count as taken in its word.
  std::uint64_t bits = taken_bits_[word] | ~(kAll << (from % kBits));
  while (bits == kAll) {
    if (++word == taken_bits_.size()) return std::nullopt;
    bits = taken_bits_[word];
  }
  return word * kBits + static_cast<std::size_t>(std::countr_one(bits));
}

std::optional<std::size_t> FileCheckOrder::LastFreeBefore(std::size_t end) const noexcept {
  if (end == 0) return std::nullopt;
  const std::size_t last = end - 1;
  std::size_t word = last / kBits;
  // Bits after `last` count as taken in its word.
  const std::size_t shift = last % kBits;
  std::uint64_t bits = taken_bits_[word] | (shift == kBits - 1 ? 0 : kAll << (shift + 1));
  while (bits == kAll) {
    if (word == 0) return std::nullopt;
    bits = taken_bits_[--word];
  }
  return word * kBits + (kBits - 1 - static_cast<std::size_t>(std::countl_one(bits)));
}

void FileCheckOrder::Refocus(std::span<const std::size_t> urgent) {
  std::vector<std::size_t> valid;
  valid.reserve(urgent.size());
  for (std::size_t index : urgent) {
    if (index < count_) valid.push_back(index);
  }
  if (valid.empty()) return;
  urgent_ = std::move(valid);
  urgent_next_ = 0;
  below_ = above_ = urgent_.front();
  below_next_ = true;
}

std::vector<std::size_t> FileCheckOrder::Take(std::size_t n) {
  std::vector<std::size_t> out;
  out.reserve(n < count_ - taken_ ? n : count_ - taken_);
  while (out.size() < n && !Done()) {
    if (urgent_next_ < urgent_.size()) {
      const std::size_t index = urgent_[urgent_next_++];
      if (!IsTaken(index)) {
        MarkTaken(index);
        out.push_back(index);
      }
      continue;
    }
    const std::optional<std::size_t> below = FirstFreeFrom(below_);
    const std::optional<std::size_t> above = LastFreeBefore(above_);
    const bool take_below = below && (below_next_ || !above);
    const std::size_t index = take_below ? *below : *above;
    if (take_below) {
      below_ = index + 1;
    } else {
      above_ = index;
    }
    below_next_ = !take_below;
    MarkTaken(index);
    out.push_back(index);
  }
  if (urgent_next_ == urgent_.size()) {
    urgent_.clear();
    urgent_next_ = 0;
  }
  return out;
}
