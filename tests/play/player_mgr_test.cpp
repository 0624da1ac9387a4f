#include "play/player_mgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "apputil/app_thread.h"
#include "app/module_composition.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/played_video_event.h"
#include "play/player_notify.h"
#include "support/fake_player.h"
#include "ui/ui_mgr.h"

namespace {

using Common::app_thread::AppThread;
using test_support::FakeEngine;
using StateRecord = test_support::FakeRecord;

struct Library {
  FakeEngine engine;
  int creates = 0;
  int destroys = 0;
  bool fail_next = false;
  app::play::EngineLibrary Make() {
    return {[this]() -> IPlayerInstance* {
              ++creates;
              if (fail_next) {
                fail_next = false;
                return nullptr;
              }
              return &engine;
            },
            [this](IPlayerInstance* i) {
              EXPECT_EQ(i, &engine);
              ++destroys;
            }};
  }
};

TEST(PlayerMgrTest, CreatesOnceRetriesAFailedCreationAndDestroysOnceAtUninit) {
  Library library;
  library.fail_next = true;
  auto players = base::MakeRefCounted<app::play::PlayerMgr>(library.Make());
  players->Uninit();
  EXPECT_EQ(library.destroys, 0) << "no instance, nothing to destroy";

  EXPECT_EQ(players->GetPlayer(), nullptr);
  EXPECT_EQ(players->GetPlayer(), &library.engine);
  EXPECT_EQ(players->GetPlayer(), &library.engine);
  EXPECT_EQ(library.creates, 2);
  EXPECT_NE(library.engine.observer, nullptr);

  players->Uninit();
  players->Uninit();
  EXPECT_EQ(library.destroys, 1);
  EXPECT_EQ(library.engine.observer, nullptr) << "the engine must stop reporting first";
}

struct Heard : app::notify::INotify {
  std::mutex mutex;
  std::vector<int32_t> states;
  bool all_on_data = true;
  void OnNotify(app::notify::EventType, base::scoped_refptr<app::notify::EventArgs> args) override {
    std::lock_guard<std::mutex> hold(mutex);
    auto* played = dynamic_cast<app::play::PlayedVideoEventArgs*>(args.get());
    states.push_back(played ? played->state() : -1);
    if (!AppThread::CurrentlyOn(AppThread::DATA)) all_on_data = false;
  }
};

class ShellModulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    app::InstallShellComposition();
    app::GetModuleMgr()->InitModules();
  }
  void TearDown() override {
    app::GetModuleMgr()->UninitModules();
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }
  static void FlushData() {
    std::atomic<bool> done{false};
    AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&] { done = true; });
    for (int i = 0; i < 5000 && !done; ++i) Sleep(1);
  }
};

TEST_F(ShellModulesFixture, EachEngineReportBecomesOneBusEventOnTheDataThread) {
  auto* bus = dynamic_cast<app::notify::INotifyMgr*>(app::GetModule(app::MODULE_NOTIFY));
  ASSERT_NE(bus, nullptr);
  auto heard = base::MakeRefCounted<Heard>();
  bus->AddNotify(app::notify::EVENT_PLAYED_VIDEO_UPDATE, heard);

  Library library;
  auto players = base::MakeRefCounted<app::play::PlayerMgr>(library.Make());
  ASSERT_NE(players->GetPlayer(), nullptr);
  for (int32_t state : {3, 5, 3, 6}) {
    StateRecord record(state);
    library.engine.observer->OnPlayerStateChanged(&record);
  }
  FlushData();
  EXPECT_EQ(heard->states, (std::vector<int32_t>{3, 5, 3, 6}));
  EXPECT_TRUE(heard->all_on_data);
  players->Uninit();
}

TEST_F(ShellModulesFixture, NotifyObjectWithoutAMainFrameAnswersDefaults) {
  Library library;
  app::play::PlayerNotify notify(&library.engine);
  EXPECT_FALSE(notify.IsTopMost());
  notify.ToggleTopMost();
  notify.ToggleTopMost();
  EXPECT_FALSE(notify.IsTopMost());
  notify.HideList(1);
  notify.OpenAddFiles();
  EXPECT_EQ(app::GetUIMgr()->GetWindowMode(), app::ui::UIMgr::kNoFrameWindowMode);
}

}  // namespace
