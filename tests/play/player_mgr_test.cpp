#include "play/player_mgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "apputil/app_thread.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/played_video_event.h"
#include "play/player_notify.h"
#include "ui/ui_mgr.h"

namespace {

using Common::app_thread::AppThread;

// An engine that only remembers what the module did with it.
class FakeEngine final : public IPlayerInstance {
 public:
  int32_t Attach(HWND, player::IPlayerNotifyBase*) noexcept override { return 0; }
  void SetVideoRect(int32_t, int32_t, int32_t, int32_t) noexcept override {}
  int32_t Play(player::PlayRecord) noexcept override { return 0; }
  void Reserved4() noexcept override {}
  void StopPlayback() noexcept override { ++stops; }
  void Reserved6() noexcept override {}
  void Reserved7() noexcept override {}
  void GetCurrentVideo(player::IPlayerVideo**) noexcept override {}
  int32_t SetNavigation(bool, player::PlayRecord) noexcept override { return 0; }
  void GetVideoSize(int32_t*) noexcept override {}
  void SetStateObserver(player::IPlayerStateObserver* o) noexcept override { observer = o; }
  bool Pause() noexcept override { return false; }
  bool Resume() noexcept override { return false; }
  bool PlayNext() noexcept override { return false; }
  HWND GetVideoWindow() const noexcept override { return nullptr; }

  player::IPlayerStateObserver* observer = nullptr;
  int stops = 0;
};

// A record with just a state, as a report hands it over.
class StateRecord final : public player::IPlayerVideo {
 public:
  explicit StateRecord(int32_t state) : state_(state) {}
  int32_t GetState() const noexcept override { return state_; }
  int32_t GetKind() const noexcept override { return player::kKindLocalList; }
  uint32_t AddRef() const noexcept override { return 1; }
  void GetPath(player::ITextSink*) const noexcept override {}
  uint32_t Release() const noexcept override { return 1; }
  void GetName(player::ITextSink*) const noexcept override {}
  int32_t GetDuration() const noexcept override { return 0; }
  int32_t GetPosition() const noexcept override { return 0; }
  int32_t GetTime() const noexcept override { return 0; }
  int32_t GetVideoWidth() const noexcept override { return 0; }
  int32_t GetVideoHeight() const noexcept override { return 0; }
  int32_t GetErrorCode() const noexcept override { return 0; }
  void GetText(int32_t, player::ITextSink*) const noexcept override {}
  void Reserved14() const noexcept override {}
  void Reserved15() const noexcept override {}
  void Reserved16() const noexcept override {}
  void Reserved17() const noexcept override {}
  void Reserved18() const noexcept override {}
  void Reserved19() const noexcept override {}
  void Reserved20() const noexcept override {}
  void Reserved21() const noexcept override {}
  void GetFolderText(player::ITextSink*) const noexcept override {}

 private:
  int32_t state_;
};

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
