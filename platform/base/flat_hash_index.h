#pragma once
// An index of pointers by 64-bit hash in one flat array (open addressing,
// linear probing): 16 bytes a slot, no allocation per element. Several
// elements may share a hash; the caller checks each element found against
// its real key. Element order within one hash is not kept. Ptr is what a
// slot holds: a plain pointer (the index owns nothing) or an owning smart
// pointer with get().

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

template <class T, class Ptr = T*>
class FlatHashIndex {
 public:
  // Room for `count` elements in all without growing.
  void Reserve(std::size_t count) {
    if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
  }

  void Insert(std::uint64_t hash, Ptr value) {
    if (!Raw(value)) return;
    if (SlotsFor(size_ + 1) > slots_.size()) Rehash(SlotsFor((size_ + 1) * 2));
    Place(hash, std::move(value));
    ++size_;
  }

  // Removes the element with this hash and pointer; false when it is not filed.
  bool Erase(std::uint64_t hash, const T* value) {
    if (slots_.empty() || !value) return false;
    for (std::size_t i = Home(hash);; i = Next(i)) {
      Slot& slot = slots_[i];
      if (!Raw(slot.value)) return false;
      if (Raw(slot.value) == value && slot.hash == hash) {
        Vacate(i);
        --size_;
        return true;
      }
    }
  }

  // The first element with this hash that `accept` takes, or null.
  template <class Accept>
  T* Find(std::uint64_t hash, Accept accept) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const Slot& slot = slots_[i];
      if (!Raw(slot.value)) return nullptr;
      if (slot.hash == hash && accept(Raw(slot.value))) return Raw(slot.value);
    }
  }

  // Every element, in no particular order; the index must not change meanwhile.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (Raw(slot.value)) visit(Raw(slot.value));
    }
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  void Clear() noexcept {
    std::vector<Slot>().swap(slots_);
    size_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    Ptr value{};  // null: the slot is free
  };

  static T* Raw(const Ptr& p) noexcept {
    if constexpr (std::is_pointer_v<Ptr>) {
      return p;
    } else {
      return p.get();
    }
  }

  // At most four slots in five taken: probes stay short.
  static std::size_t SlotsFor(std::size_t count) noexcept { return count == 0 ? 0 : count + count / 4 + 1; }

  // Hashes made of texts may differ only in their low bits: mixed first, then
  // mapped onto the slots by multiplication (any number of slots).
  std::size_t Home(std::uint64_t hash) const noexcept {
    std::uint64_t x = hash;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return static_cast<std::size_t>((static_cast<unsigned __int128>(x) * slots_.size()) >> 64);
  }
  std::size_t Next(std::size_t i) const noexcept { return i + 1 == slots_.size() ? 0 : i + 1; }

  void Place(std::uint64_t hash, Ptr value) {
    std::size_t i = Home(hash);
    while (Raw(slots_[i].value)) i = Next(i);
    slots_[i].hash = hash;
    slots_[i].value = std::move(value);
  }

  // Frees slot `hole` and moves back the elements after it that it would
  // cut off from their home (no markers of removed elements are left).
  void Vacate(std::size_t hole) {
    for (std::size_t i = Next(hole);; i = Next(i)) {
      if (!Raw(slots_[i].value)) break;
      const std::size_t home = Home(slots_[i].hash);
      // Moved only when its home does not lie in (hole, i], cyclically.
      const bool stays = hole < i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (stays) continue;
      slots_[hole].hash = slots_[i].hash;
      slots_[hole].value = std::move(slots_[i].value);
      hole = i;
    }
    slots_[hole].hash = 0;
    slots_[hole].value = Ptr{};
  }

  void Rehash(std::size_t slot_count) {
    std::vector<Slot> old(slot_count);
    old.swap(slots_);
    for (Slot& slot : old) {
      if (Raw(slot.value)) Place(slot.hash, std::move(slot.value));
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace base
