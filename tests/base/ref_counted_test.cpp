#include "base/ref_counted.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/at_exit.h"
#include "base/callback.h"

namespace {

struct Tracked : base::RefCountedThreadSafe<Tracked> {
  explicit Tracked(int* deletions) : deletions(deletions) {}
  ~Tracked() { ++*deletions; }
  int* deletions;
};

TEST(RefCountedTest, LastReferenceDeletesOnceAcrossThreads) {
  int deletions = 0;
  {
    base::scoped_refptr<Tracked> first = base::MakeRefCounted<Tracked>(&deletions);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([copy = first] {
        for (int i = 0; i < 10000; ++i) base::scoped_refptr<Tracked> again = copy;
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_TRUE(first->HasOneRef());
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(RefCountedTest, BoundReferenceKeepsObjectUntilCallbackGoes) {
  int deletions = 0;
  int seen = 0;
  base::Closure callback;
  {
    auto object = base::MakeRefCounted<Tracked>(&deletions);
    callback = base::BindOnce([&seen](const base::scoped_refptr<Tracked>& t, int v) {
      seen = v + (t ? 1 : 0);
    }, object, 41);
  }
  EXPECT_EQ(deletions, 0);
  callback();
  EXPECT_EQ(seen, 42);
  callback = nullptr;
  EXPECT_EQ(deletions, 1);
}

TEST(AtExitManagerTest, RunsCallbacksLastFirstAndRefusesWithoutManager) {
  std::vector<int> order;
  {
    base::AtExitManager manager;
    EXPECT_TRUE(base::AtExitManager::RegisterCallback([&] { order.push_back(1); }));
    EXPECT_TRUE(base::AtExitManager::RegisterCallback([&] { order.push_back(2); }));
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_FALSE(base::AtExitManager::RegisterCallback([&] { order.push_back(3); }));
}

}  // namespace
