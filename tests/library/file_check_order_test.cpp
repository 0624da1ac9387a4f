// The order a run of file checks takes its entries in: the rows nearest the
// view first, then outward, every entry exactly once however often the view
// moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "library/file_check_order.h"
#include "library/rows_near_view.h"

namespace {
using Indices = std::vector<std::size_t>;

Indices TakeAll(FileCheckOrder& order, std::size_t batch) {
  Indices all;
  while (!order.Done()) {
    const Indices got = order.Take(batch);
    if (got.empty()) break;  // a fault: not done, yet nothing to take
    all.insert(all.end(), got.begin(), got.end());
  }
  return all;
}

TEST(FileCheckOrderTest, TakesTheFocusFirstThenOutwardBelowAndAboveByTurns) {
  struct Case {
    const char* name;
    std::size_t count;
    Indices focus;
    Indices expected;
  };
  const Case cases[] = {
      {"no focus: list order", 6, {}, {0, 1, 2, 3, 4, 5}},
      {"middle", 8, {3, 4}, {3, 4, 5, 2, 6, 1, 7, 0}},
      {"at the top: only below remains", 5, {0}, {0, 1, 2, 3, 4}},
      {"at the end: only above remains", 5, {4}, {4, 3, 2, 1, 0}},
      {"near the end: below runs out first", 7, {5}, {5, 6, 4, 3, 2, 1, 0}},
      {"past the end is passed over", 4, {9, 2}, {2, 3, 1, 0}},
      {"wholly invalid focus keeps list order", 3, {7}, {0, 1, 2}},
      {"a focus out of list order is taken as given", 6, {4, 1}, {4, 1, 5, 3, 2, 0}},
  };
  for (const Case& c : cases) {
    FileCheckOrder order(c.count);
    order.Refocus(c.focus);
    EXPECT_EQ(TakeAll(order, 3), c.expected) << c.name;
  }
}

TEST(FileCheckOrderTest, ARefocusMidRunGoesOutwardFromTheNewPlaceAndSkipsWhatWasTaken) {
  FileCheckOrder order(20);
  order.Refocus(Indices{10});
  EXPECT_EQ(order.Take(3), (Indices{10, 11, 9}));
  // 11 was taken already: 2 comes first, then outward from 11 past 9 to 11.
  order.Refocus(Indices{11, 2});
  EXPECT_EQ(order.Take(6), (Indices{2, 12, 8, 13, 7, 14}));
  order.Refocus(Indices{9});
  EXPECT_EQ(order.Take(2), (Indices{15, 6}));
}

TEST(FileCheckOrderTest, EveryEntryIsTakenExactlyOnceHoweverOftenTheViewMoves) {
  // Sizes around the 64-entry words of the taken set, and a big one.
  for (const std::size_t count : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                                  std::size_t{1000}, std::size_t{10007}}) {
    std::mt19937 random(static_cast<std::uint32_t>(count));
    FileCheckOrder order(count);
    std::vector<int> times(count, 0);
    std::size_t batches = 0;
    while (!order.Done() && batches < count + 10) {
      if (random() % 3 == 0) {
        const std::size_t first = random() % (count + 5);
        order.Refocus(RowIndicesNearView(first, 30, count, 40));
      }
      for (std::size_t i : order.Take(1 + random() % 70)) ++times[i];
      ++batches;
    }
    EXPECT_TRUE(order.Done()) << count;
    EXPECT_TRUE(std::all_of(times.begin(), times.end(), [](int t) { return t == 1; })) << count;
    EXPECT_TRUE(order.Take(5).empty()) << count;
  }
}

TEST(RowsNearViewTest, TheRowsInViewThenBelowAndAboveByTurns) {
  struct Case {
    const char* name;
    std::size_t first, count, total, limit;
    Indices expected;
  };
  const Case cases[] = {
      {"middle", 4, 2, 10, 6, {4, 5, 6, 3, 7, 2}},
      {"top", 0, 2, 5, 10, {0, 1, 2, 3, 4}},
      {"bottom, view past the end", 3, 5, 5, 10, {3, 4, 2, 1, 0}},
      {"limit inside the view", 2, 5, 10, 3, {2, 3, 4}},
      {"nothing in view", 0, 0, 5, 10, {}},
      {"view past every row", 7, 3, 5, 10, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowIndicesNearView(c.first, c.count, c.total, c.limit), c.expected) << c.name;
  }
}

}  // namespace
