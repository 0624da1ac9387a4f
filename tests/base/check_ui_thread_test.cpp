#include "base/check_ui_thread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

TEST(CheckUiThreadDeathTest, CallFromAnotherThreadStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        base::ResetUiThreadForTesting();
        base::CheckUiThread();
        base::CheckUiThread();
        std::fprintf(stderr, "recorded thread passed\n");
        std::thread other([] { base::CheckUiThread(); });
        other.join();
      },
      ::testing::ExitedWithCode(static_cast<int>(base::kWrongThreadErrorCode)),
      "recorded thread passed");
}

}  // namespace
