// The machine-wide instance mutex itself. Every test that starts the program
// holds that same mutex while it runs, so these run in turn with them (see
// CMakeLists.txt) instead of beside them.

#include "app/single_instance.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleInstanceTest, SecondTestInTheSameSessionFindsTheMutex) {
  ASSERT_TRUE(app::TestSingleInstance());
  EXPECT_FALSE(app::TestSingleInstance());
  app::CloseSingleInstanceMutex();
  EXPECT_TRUE(app::TestSingleInstance());
  app::CloseSingleInstanceMutex();
}

// Two launches at the same moment: both find no mutex, both create it; the
// one whose creation finds it already there is not a first instance.
TEST(SingleInstanceTest, ACreationThatFindsTheMutexAlreadyThereIsNotAFirstInstance) {
  HANDLE other = ::CreateMutexW(nullptr, FALSE, app::kSingleInstanceMutexName);
  ASSERT_NE(other, nullptr);
  app::SingleInstanceCalls late;
  late.open_mutex = [](DWORD, BOOL, LPCWSTR) -> HANDLE {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;  // the test ran before the other launch created it
  };
  EXPECT_FALSE(app::TestSingleInstance(late));
  ::CloseHandle(other);
  // Nothing of the late launch's creation is kept: the mutex is gone with the other's handle.
  EXPECT_EQ(::OpenMutexW(SYNCHRONIZE, FALSE, app::kSingleInstanceMutexName), nullptr);
  EXPECT_TRUE(app::TestSingleInstance(late)) << "created afresh: a first instance";
  app::CloseSingleInstanceMutex();
}

}  // namespace
