#include "base/flat_hash_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Item {
  int n = 0;
};

// Everything filed under a hash, as the index finds it.
std::vector<const Item*> FoundUnder(const base::FlatHashIndex<Item>& index, std::uint64_t hash,
                                    const std::vector<Item>& items) {
  std::vector<const Item*> found;
  for (const Item& item : items) {
    if (index.Find(hash, [&](const Item* filed) { return filed == &item; })) found.push_back(&item);
  }
  return found;
}

// Inserts and erases at random against a plain multimap, with few hashes (many
// share one, long probe runs) and with many; after each step every hash finds
// exactly what the multimap holds. Removal shifts elements back, so a fault
// there loses an element behind the hole.
TEST(FlatHashIndex, FindsWhatWasFiledThroughInsertsAndErases) {
  const struct {
    std::uint64_t distinct_hashes;
    bool reserve;
  } kCases[] = {{3, false}, {40, false}, {1000, true}, {1u << 20, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "hashes " << c.distinct_hashes);
    std::vector<Item> items(300);
    std::mt19937_64 random(7);
    base::FlatHashIndex<Item> index;
    if (c.reserve) index.Reserve(items.size());
    std::multimap<std::uint64_t, const Item*> model;
    std::vector<std::uint64_t> hash_of(items.size(), 0);
    std::vector<bool> filed(items.size(), false);
    for (int step = 0; step < 3000; ++step) {
      const std::size_t i = random() % items.size();
      if (!filed[i]) {
        hash_of[i] = random() % c.distinct_hashes;
        index.Insert(hash_of[i], &items[i]);
        model.emplace(hash_of[i], &items[i]);
        filed[i] = true;
      } else {
        ASSERT_TRUE(index.Erase(hash_of[i], &items[i]));
        for (auto it = model.find(hash_of[i]); it != model.end(); ++it) {
          if (it->second == &items[i]) {
            model.erase(it);
            break;
          }
        }
        filed[i] = false;
        // Gone, and not found again by its old hash.
        EXPECT_FALSE(index.Erase(hash_of[i], &items[i]));
      }
      ASSERT_EQ(index.size(), model.size());
      if (step % 97 != 0) continue;
      for (std::size_t k = 0; k < items.size(); ++k) {
        if (!filed[k]) continue;
        std::vector<const Item*> expected;
        for (auto [it, end] = model.equal_range(hash_of[k]); it != end; ++it) expected.push_back(it->second);
        std::vector<const Item*> found = FoundUnder(index, hash_of[k], items);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "hash " << hash_of[k];
      }
    }
  }
}

TEST(FlatHashIndex, EmptyAndNullAreHarmless) {
  base::FlatHashIndex<Item> index;
  Item a;
  EXPECT_EQ(index.Find(1, [](const Item*) { return true; }), nullptr);
  EXPECT_FALSE(index.Erase(1, &a));
  index.Insert(1, nullptr);  // nothing to file
  EXPECT_TRUE(index.empty());
  index.Insert(1, &a);
  EXPECT_FALSE(index.Erase(2, &a));  // filed under another hash
  EXPECT_EQ(index.Find(1, [](const Item*) { return false; }), nullptr);  // refused by the check
  EXPECT_EQ(index.Find(1, [](const Item*) { return true; }), &a);
  index.Clear();
  EXPECT_EQ(index.Find(1, [](const Item*) { return true; }), nullptr);
  index.Insert(1, &a);
  EXPECT_EQ(index.size(), 1u);
}

// An owning index holds one reference per element: kept through growth and
// the shifts of a removal, let go by the removal and by Clear.
TEST(FlatHashIndex, OwningSlotsHoldOneReferenceEach) {
  base::FlatHashIndex<Item, std::shared_ptr<Item>> index;
  std::vector<std::shared_ptr<Item>> items;
  for (int i = 0; i < 50; ++i) {
    items.push_back(std::make_shared<Item>());
    index.Insert(static_cast<std::uint64_t>(i % 4), items.back());  // grows several times
  }
  for (const auto& item : items) EXPECT_EQ(item.use_count(), 2);
  for (int i = 0; i < 50; i += 2) ASSERT_TRUE(index.Erase(static_cast<std::uint64_t>(i % 4), items[i].get()));
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(items[i].use_count(), i % 2 == 0 ? 1 : 2) << i;
    const Item* found = index.Find(static_cast<std::uint64_t>(i % 4), [&](const Item* p) { return p == items[i].get(); });
    EXPECT_EQ(found, i % 2 == 0 ? nullptr : items[i].get()) << i;
  }
  index.Clear();
  for (const auto& item : items) EXPECT_EQ(item.use_count(), 1);
}

}  // namespace
