#include <gtest/gtest.h>

#include <functional>

#include "library/save_scheduler.h"
#include "library_fixture.h"

namespace {
using testlib::LibraryTest;

// Runs the thread's messages until done() or the deadline.
bool PumpUntil(const std::function<bool()>& done, DWORD max_ms) {
  const ULONGLONG deadline = ::GetTickCount64() + max_ms;
  while (!done()) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  return true;
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

TEST(TimerSaveScheduler, BurstOfRequestsGivesOneSave) {
  int saves = 0;
  TimerSaveScheduler scheduler([&saves] { ++saves; }, 20);
  for (int i = 0; i < 50; ++i) scheduler.Schedule();
  EXPECT_TRUE(PumpUntil([&] { return saves > 0; }, 3000));
  PumpFor(100);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(scheduler.IsPending());
  scheduler.Schedule();  // a later change is saved again
  EXPECT_TRUE(PumpUntil([&] { return saves > 1; }, 3000));
  scheduler.Schedule();
  scheduler.Cancel();
  PumpFor(100);
  EXPECT_EQ(saves, 2);
}

class SaveSchedulingTest : public LibraryTest {};

TEST_F(SaveSchedulingTest, AFolderScanAndFurtherChangesAskForOneWrite) {
  store->LoadPlayList();
  EXPECT_EQ(save_requests, 0);  // loading is no change
  testlib::MakeDir(temp.Join(L"many"));
  for (int i = 0; i < 200; ++i) MakeMedia(L"many\\" + std::to_wstring(i) + L".mp4");
  store->AddFolder(temp.Join(L"many"));
  AddLoose(MakeMedia(L"x.mp4"));
  store->SaveListSettings();
  EXPECT_EQ(store->AllVideos().size(), 201u);
  EXPECT_EQ(save_requests, 1);
  store->SaveIfChanged();
  EXPECT_FALSE(store->HasUnsavedChanges());
  const std::string saved = testlib::ReadBytes(PlayListFile());
  EXPECT_NE(saved.find("199.mp4"), std::string::npos);
  EXPECT_NE(saved.find("x.mp4"), std::string::npos);
  AddLoose(MakeMedia(L"y.mp4"));
  EXPECT_EQ(save_requests, 2);
}

TEST_F(SaveSchedulingTest, ChangesReachTheDiskWithoutAnExplicitSave) {
  store->SetSaveScheduler(std::make_unique<TimerSaveScheduler>(
      [this] { store->SaveIfChanged(); }, 20));
  store->LoadPlayList();
  AddLoose(MakeMedia(L"soon.mp4"));
  EXPECT_TRUE(PumpUntil(
      [&] { return testlib::ReadBytes(PlayListFile()).find("soon.mp4") != std::string::npos; },
      3000));
}

}  // namespace
