// The scheduled save copies the document and writes it on the BACKGROUND
// thread; an explicit save (the close) is never overtaken by an older copy.

#include <gtest/gtest.h>
#include <windows.h>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "play_list_fixture.h"

namespace {
using Common::app_thread::AppThread;
using testlib::PlayListTest;

class BackgroundSaveTest : public PlayListTest {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    store->LoadPlayList();
  }
  // Holds the BACKGROUND thread until Open(), so that a posted write waits.
  void HoldWorker() {
    HANDLE gate = gate_.get();
    AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [gate] { ::WaitForSingleObject(gate, 10000); });
  }
  void OpenAndStop() {
    ::SetEvent(gate_.get());
    Common::app_thread::AppShutdownThreadsAndCleanUp();  // runs what is queued
  }
  std::string OnDisk() { return testlib::ReadBytes(PlayListFile()); }

  base::win::ScopedHandle gate_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST_F(BackgroundSaveTest, TheScheduledWriteIsPendingUntilTheWorkerWroteIt) {
  HoldWorker();
  AddLoose(MakeMedia(L"first.mp4"));
  store->SaveIfChanged();
  EXPECT_TRUE(store->HasUnsavedChanges()) << "written before the worker ran";
  EXPECT_EQ(OnDisk().find("first.mp4"), std::string::npos);
  OpenAndStop();
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_NE(OnDisk().find("first.mp4"), std::string::npos);
}

TEST_F(BackgroundSaveTest, AnExplicitSaveIsNeverOvertakenByAnOlderCopy) {
  HoldWorker();
  AddLoose(MakeMedia(L"first.mp4"));
  store->SaveIfChanged();  // a copy with the first entry waits for the worker
  AddLoose(MakeMedia(L"second.mp4"));
  ASSERT_TRUE(store->SavePlayList());
  OpenAndStop();
  const std::string saved = OnDisk();
  EXPECT_NE(saved.find("first.mp4"), std::string::npos);
  EXPECT_NE(saved.find("second.mp4"), std::string::npos) << "the older copy replaced the later save";
}

}  // namespace
