// The save timer the shell installs into the library: one write per burst
// of changes, soon after the change, on the UI thread's messages.

#include "program/save_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/atomic_file.h"
#include "library/video_manage.h"
#include "support/pump.h"
#include "support/temp_folder.h"

namespace {

using app::TimerSaveScheduler;
using test_support::PumpFor;
using test_support::PumpUntil;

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

TEST(TimerSaveScheduler, ChangesOfTheStoreReachTheDiskWithoutAnExplicitSave) {
  test_support::ScopedTempFolder temp(L"save-timer");
  const std::wstring media = temp.Join(L"soon.mp4");
  {
    HANDLE file = ::CreateFileW(media.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "0123456789abcdef", 16, &written, nullptr);
    ::CloseHandle(file);
  }
  CVideoManage store;
  store.SetPlayListFile(temp.Join(L"play_list.xml"));
  store.SetSaveScheduler(std::make_unique<TimerSaveScheduler>([&store] { store.SaveIfChanged(); }, 20));
  store.LoadPlayList();
  store.AddVideoByPath(media, AddOriginAddDialog, false, L"", false, true, 0, L"", 0);
  EXPECT_TRUE(PumpUntil([&] { return !store.HasUnsavedChanges(); }, 3000));
  std::vector<char> bytes;
  bool missing = false;
  ASSERT_TRUE(base::ReadWholeFile(temp.Join(L"play_list.xml"), &bytes, &missing));
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("soon.mp4"), std::string::npos);
}

}  // namespace
