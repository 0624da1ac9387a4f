// The composition: the process-wide manager with the shell's real modules.

#include "program/module_composition.h"

#include <gtest/gtest.h>

#include "apputil/app_thread.h"
#include "list/list_mgr.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"

namespace {

// The process-wide manager with the shell's real modules.
TEST(ShellModulesTest, LookupsBeforeInitAreNullThenFindEachModuleByItsInterface) {
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  EXPECT_EQ(app::GetListMgr(), nullptr);
  EXPECT_EQ(app::GetUIMgr(), nullptr);

  app::InstallShellComposition();
  app::GetModuleMgr()->InitModules();
  EXPECT_NE(app::GetUIMgr(), nullptr);
  EXPECT_NE(app::GetPlayerMgr(), nullptr);
  EXPECT_NE(app::GetListMgr(), nullptr);
  auto* bus = dynamic_cast<app::notify::NotifyMgr*>(app::GetModule(app::MODULE_NOTIFY));
  ASSERT_NE(bus, nullptr);
  for (int unused : {1, 2, 5, 6, 7, 8}) EXPECT_EQ(app::GetModule(unused), nullptr) << unused;
  // The list module registered its listener for the engine's reports at Init.
  EXPECT_EQ(bus->ListenerCountForTesting(app::notify::EVENT_PLAYED_VIDEO_UPDATE), 1);
  // A module found under another id's interface is refused.
  EXPECT_EQ(dynamic_cast<app::list::IListMgr*>(app::GetModule(app::MODULE_UI)), nullptr);

  app::GetModuleMgr()->UninitModules();
  EXPECT_EQ(app::GetListMgr(), nullptr);
  EXPECT_EQ(app::GetModule(app::MODULE_NOTIFY), nullptr);
  Common::app_thread::AppShutdownThreadsAndCleanUp();
}

}  // namespace
