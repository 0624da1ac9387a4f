// The shell calls the engine's objects by slot position. These tests call the
// DLL's objects through raw vtable slots, so a reordered header (which would
// still compile and pass every other test) is caught here.

#include <gtest/gtest.h>

#include <string>

#include "player_test_support.h"

namespace player_test {
namespace {

// The function in slot |position| (1-based, as the interface tables count).
template <typename Fn, typename Object>
Fn Slot(Object* object, int position) {
  void** table = *reinterpret_cast<void***>(const_cast<std::remove_const_t<Object>*>(object));
  return reinterpret_cast<Fn>(table[position - 1]);
}

class SlotOrderTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenEngine()); }
  void TearDown() override { CloseEngine(); }
  HostWindow host_{200, 150};
};

TEST_F(SlotOrderTest, InstanceSlotsAreWhereTheShellCallsThem) {
  using AttachFn = int32_t (*)(IPlayerInstance*, HWND, player::IPlayerNotifyBase*);
  using RectFn = void (*)(IPlayerInstance*, int32_t, int32_t, int32_t, int32_t);
  using PlayFn = int32_t (*)(IPlayerInstance*, player::PlayRecord);
  using StopFn = void (*)(IPlayerInstance*);
  using CurrentFn = void (*)(IPlayerInstance*, player::IPlayerVideo**);
  using NavigationFn = int32_t (*)(IPlayerInstance*, bool, player::PlayRecord);
  using SizeFn = void (*)(IPlayerInstance*, int32_t*);

  ASSERT_EQ(Slot<AttachFn>(engine_, 1)(engine_, host_.hwnd(), nullptr), 1);
  Slot<RectFn>(engine_, 2)(engine_, 5, 6, 105, 66);
  RECT placed{};
  GetWindowRect(engine_->GetVideoWindow(), &placed);
  MapWindowPoints(nullptr, host_.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 5);
  EXPECT_EQ(placed.bottom, 66);

  EXPECT_EQ(Slot<NavigationFn>(engine_, 9)(engine_, true, player::PlayRecord{}), 1);
  Slot<PlayFn>(engine_, 3)(engine_, LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, 15000));
  int32_t size[2] = {0, 0};
  Slot<SizeFn>(engine_, 10)(engine_, size);
  EXPECT_EQ(size[0], 160);
  EXPECT_EQ(size[1], 90);

  // The slots the shell never calls are harmless.
  Slot<StopFn>(engine_, 4)(engine_);
  Slot<StopFn>(engine_, 6)(engine_);
  Slot<StopFn>(engine_, 7)(engine_);
  PumpFor(200);
  EXPECT_EQ(observer_.States(), std::vector<int32_t>{player::kStateStarted});

  Slot<StopFn>(engine_, 5)(engine_);
  ASSERT_TRUE(observer_.WaitFor(player::kStateStopped, 2000));
  player::IPlayerVideo* record = nullptr;
  Slot<CurrentFn>(engine_, 8)(engine_, &record);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetState(), player::kStateStopped);
  record->Release();
}

TEST_F(SlotOrderTest, VideoRecordSlotsAreWhereTheStoreReadsThem) {
  using IntFn = int32_t (*)(const player::IPlayerVideo*);
  using CountFn = uint32_t (*)(const player::IPlayerVideo*);
  using TextFn = void (*)(const player::IPlayerVideo*, player::ITextSink*);

  const std::wstring path = MediaPath(L"clip_h264_aac.mp4");
  engine_->Play(LocalRecord(path, L"F:\\folder"));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, 15000));
  player::IPlayerVideo* record = nullptr;
  engine_->GetCurrentVideo(&record);
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(Slot<IntFn>(record, 1)(record), player::kStateStarted);
  EXPECT_EQ(Slot<IntFn>(record, 2)(record), player::kKindLocalList);
  std::wstring text;
  player::WideStringSink sink(text);
  Slot<TextFn>(record, 4)(record, &sink);
  EXPECT_EQ(text, path);
  EXPECT_EQ(Slot<IntFn>(record, 9)(record), 2);  // the duration, as started
  Slot<TextFn>(record, 22)(record, &sink);
  EXPECT_EQ(text, L"F:\\folder");

  // Counting goes through the DLL: one more reference, then back.
  EXPECT_EQ(Slot<CountFn>(record, 3)(record), 3u);  // current record + this test's + new
  EXPECT_EQ(Slot<CountFn>(record, 5)(record), 2u);
  record->Release();
}

TEST(AdMgrSlotTest, StartAndStopAreTheSecondAndThirdSlots) {
  player::PlayerLibrary library;
  ASSERT_TRUE(library.LoadBesideProgram());
  IADMgr* ad = library.GetADMgrObj();
  ASSERT_NE(ad, nullptr);
  using StartFn = bool (*)(IADMgr*, HINSTANCE, int);
  using StopFn = void (*)(IADMgr*);
  Slot<StopFn>(ad, 1)(ad);  // never called by the shell; does nothing
  EXPECT_FALSE(Slot<StartFn>(ad, 2)(ad, GetModuleHandleW(nullptr), 7));
  ASSERT_TRUE(Slot<StartFn>(ad, 2)(ad, GetModuleHandleW(nullptr), 1));
  Slot<StopFn>(ad, 3)(ad);
  EXPECT_TRUE(Slot<StartFn>(ad, 2)(ad, GetModuleHandleW(nullptr), 1));  // stopped, so free again
  ad->Stop();
}

}  // namespace
}  // namespace player_test
