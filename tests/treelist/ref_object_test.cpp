#include "treemodel/ref_object.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Probe : public IRefObjectImpl<IRefObject> {
 public:
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(RefObject, OwningPointerCountsCopiesAndDestroysAtZero) {
  bool destroyed = false;
  Probe* raw = new Probe(&destroyed);
  EXPECT_EQ(raw->GetRefCount(), 0);
  {
    CAutoRefPtr<Probe> a(raw);
    EXPECT_EQ(raw->GetRefCount(), 1);
    CAutoRefPtr<Probe> b = a;
    EXPECT_EQ(raw->GetRefCount(), 2);
    a = raw;  // the same object again: no change
    EXPECT_EQ(raw->GetRefCount(), 2);
    a = a;
    EXPECT_EQ(raw->GetRefCount(), 2);
    CAutoRefPtr<Probe> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(raw->GetRefCount(), 2);
  }
  EXPECT_TRUE(destroyed);
}

TEST(RefObject, AssigningAnotherObjectReleasesTheOld) {
  bool first_gone = false, second_gone = false;
  CAutoRefPtr<Probe> p(new Probe(&first_gone));
  Probe* second = new Probe(&second_gone);
  p = second;
  EXPECT_TRUE(first_gone);
  EXPECT_FALSE(second_gone);
  EXPECT_EQ(second->GetRefCount(), 1);
  CAutoRefPtr<Probe> other(second);
  p = std::move(other);  // moving in the object already held keeps one reference
  EXPECT_EQ(second->GetRefCount(), 1);
  p = nullptr;
  EXPECT_TRUE(second_gone);
}

TEST(RefObject, CountIsSafeAcrossThreads) {
  bool destroyed = false;
  CAutoRefPtr<Probe> shared(new Probe(&destroyed));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&shared] {
      for (int i = 0; i < 20000; ++i) {
        CAutoRefPtr<Probe> copy = shared;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared->GetRefCount(), 1);
  EXPECT_FALSE(destroyed);
}

}  // namespace
