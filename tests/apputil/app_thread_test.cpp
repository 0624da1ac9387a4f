#include "apputil/app_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/message_loop.h"
#include "support/pump.h"

namespace {

using Common::app_thread::AppThread;

// Pumps the UI loop until `done` or a deadline, so a broken post fails
// instead of hanging.
void PumpUntil(const std::atomic<bool>& done, DWORD timeout_ms = 5000) {
  test_support::PumpUntil([&] { return done.load(); }, timeout_ms);
}

class AppThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
  }
  void TearDown() override { Common::app_thread::AppShutdownThreadsAndCleanUp(); }
};

TEST_F(AppThreadTest, TasksRunOnTheirThreadWithTheirLocation) {
  struct Case { AppThread::ID id; int line; };
  for (const Case c : {Case{AppThread::UI, 10}, Case{AppThread::DATA, 20}, Case{AppThread::BACKGROUND, 30}}) {
    std::atomic<bool> done{false};
    bool on_own = false, on_other = true;
    base::Location seen;
    ASSERT_TRUE(AppThread::PostTask(c.id, base::Location{"Fn", "area\\file", c.line}, [&] {
      on_own = AppThread::CurrentlyOn(c.id);
      on_other = false;
      for (auto other : {AppThread::UI, AppThread::DATA, AppThread::BACKGROUND})
        if (other != c.id && AppThread::CurrentlyOn(other)) on_other = true;
      seen = AppThread::CurrentTaskLocation();
      done = true;
    }));
    PumpUntil(done);
    ASSERT_TRUE(done.load()) << c.id;
    EXPECT_TRUE(on_own) << c.id;
    EXPECT_FALSE(on_other) << c.id;
    EXPECT_EQ(std::string(seen.file), "area\\file");
    EXPECT_EQ(seen.line, c.line);
  }
  EXPECT_TRUE(AppThread::CurrentlyOn(AppThread::UI));
}

TEST_F(AppThreadTest, WorkerRunsTasksInPostingOrderAndDrainsAtShutdown) {
  std::vector<int> order;
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&order, i] { order.push_back(i); }));
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [] {}));
  EXPECT_FALSE(AppThread::PostTask(AppThread::UI, ORVA_FROM_HERE, [] {}));
}

TEST_F(AppThreadTest, UiTasksRunInsideANestedModalLoop) {
  std::atomic<bool> done{false};
  // A modal loop is any loop that dispatches; the task must not wait for the
  // outer pump.
  ASSERT_TRUE(AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&] {
    AppThread::PostTask(AppThread::UI, ORVA_FROM_HERE, [&] { done = true; });
  }));
  PumpUntil(done);
  EXPECT_TRUE(done.load());
}

TEST(AppThreadNotStartedTest, PostingToAThreadThatDoesNotRunFails) {
  bool ran = false;
  EXPECT_FALSE(AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [&] { ran = true; }));
  EXPECT_FALSE(AppThread::PostTask(static_cast<AppThread::ID>(7), ORVA_FROM_HERE, [&] { ran = true; }));
  EXPECT_FALSE(AppThread::CurrentlyOn(AppThread::UI));
  EXPECT_FALSE(ran);
}

TEST(AppThreadLoopTest, MainThreadGetsAUiLoopThatEndsOnQuit) {
  Common::app_thread::AppInitializeMainThread();
  ASSERT_NE(base::MessageLoop::current(), nullptr);
  std::atomic<bool> ran{false};
  AppThread::PostTask(AppThread::UI, ORVA_FROM_HERE, [&] {
    ran = true;
    PostQuitMessage(0);
  });
  base::RunLoop().Run();
  EXPECT_TRUE(ran.load());
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  EXPECT_EQ(base::MessageLoop::current(), nullptr);
}

}  // namespace
