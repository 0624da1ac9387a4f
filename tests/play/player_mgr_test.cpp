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
#include "support/fake_player.h"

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

// The modules the player module talks to, as stand-ins: a UI module and a
// list module that record what they are asked.
class FakeUi final : public app::ui::IUIMgr {
 public:
  void Init() override {}
  void Uninit() override {}
  void SetVideoName(std::wstring) override {}
  void SetListHidden(bool hidden) override { list_hidden.push_back(hidden); }
  void SetWindowMode(int) override {}
  int GetWindowMode() override { return 1; }
  void SetTopMost(bool on) override { top_most = on; }
  bool IsTopMost() override { return top_most; }
  bool top_most = false;
  std::vector<bool> list_hidden;
};

class FakeList final : public app::list::IListMgr {
 public:
  void Init() override {}
  void Uninit() override {}
  ILocalPanel* CreatePanel(DuiLib::CPaintManagerUI*) override { return nullptr; }
  void DestroyPanel() override {}
  void ReportPlayedVideo(player::IPlayerVideo*) override {}
  void ReplacePlayedVideo(player::IPlayerVideo*) override {}
  void AddLink(const std::wstring&) override {}
  void PlayByPath(const std::wstring&) override {}
  void AddWebLink(const wchar_t*) override {}
  void OpenAddFiles() override { ++add_files; }
  int add_files = 0;
};

// The named threads and the process-wide manager with the real bus; each
// test registers the other modules it needs, and all are dropped at the end.
class ShellModulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    Register(app::MODULE_NOTIFY, base::MakeRefCounted<app::notify::NotifyMgr>());
  }
  void TearDown() override {
    for (auto& [id, module] : registered_) app::GetModuleMgr()->UnregisterModule(id);
    registered_.clear();
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }
  void Register(int id, base::scoped_refptr<app::IModule> module) {
    ASSERT_TRUE(app::GetModuleMgr()->RegisterModule(id, module.get()));
    registered_.emplace_back(id, std::move(module));
  }
  static void FlushData() {
    std::atomic<bool> done{false};
    AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&] { done = true; });
    for (int i = 0; i < 5000 && !done; ++i) Sleep(1);
  }
 private:
  std::vector<std::pair<int, base::scoped_refptr<app::IModule>>> registered_;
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

TEST_F(ShellModulesFixture, NotifyObjectWithoutAUiModuleAnswersDefaultsAndDoesNothing) {
  Library library;
  auto players = base::MakeRefCounted<app::play::PlayerMgr>(library.Make());
  Register(app::MODULE_PLAYER, players);
  auto list = base::MakeRefCounted<FakeList>();
  Register(app::MODULE_LIST, list);
  app::play::PlayerNotify notify(players->GetPlayer());
  EXPECT_FALSE(notify.IsTopMost());
  notify.ToggleTopMost();
  EXPECT_FALSE(notify.IsTopMost());
  notify.HideList(1);
  notify.OpenAddFiles();
  notify.ClosePlayer();
  EXPECT_EQ(list->add_files, 0);
  EXPECT_EQ(library.engine.stops, 0);
  players->Uninit();  // before `library` goes
}

TEST_F(ShellModulesFixture, NotifyObjectReachesEachModuleItNames) {
  Library library;
  auto players = base::MakeRefCounted<app::play::PlayerMgr>(library.Make());
  Register(app::MODULE_PLAYER, players);
  auto ui = base::MakeRefCounted<FakeUi>();
  Register(app::MODULE_UI, ui);
  auto list = base::MakeRefCounted<FakeList>();
  Register(app::MODULE_LIST, list);
  app::play::PlayerNotify notify(players->GetPlayer());

  notify.ClosePlayer();
  EXPECT_EQ(library.engine.stops, 1) << "closing the player stops the engine's playback";
  notify.HideList(1);
  notify.HideList(0);
  EXPECT_EQ(ui->list_hidden, (std::vector<bool>{true, false}));
  EXPECT_FALSE(notify.IsTopMost());
  notify.ToggleTopMost();
  EXPECT_TRUE(ui->top_most);
  EXPECT_TRUE(notify.IsTopMost());
  notify.OpenAddFiles();
  EXPECT_EQ(list->add_files, 1);
  players->Uninit();  // before `library` goes
}

}  // namespace
