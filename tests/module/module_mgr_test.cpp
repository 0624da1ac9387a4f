#include "module/module_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class JournalModule : public app::IModule {
 public:
  explicit JournalModule(int id) : id_(id) {}
  ~JournalModule() override { Journal().push_back("delete " + std::to_string(id_)); }
  void Init() override { Journal().push_back("init " + std::to_string(id_)); }
  void Uninit() override { Journal().push_back("uninit " + std::to_string(id_)); }

 private:
  int id_;
};

// Two groups shaped like the shell's: core registers 3, 0, 4; list registers 9.
class ModuleOrderTest : public ::testing::Test {
 protected:
  ModuleOrderTest()
      : manager_({[this] { Create({3, 0, 4}); }, [this] { Create({9}); }},
                 {[this] { Drop({0, 3, 4}); }, [this] { Drop({9}); }}) {
    Journal().clear();
  }

  void Create(std::initializer_list<int> ids) {
    for (int id : ids) {
      Journal().push_back("create " + std::to_string(id));
      slots_[id] = base::MakeRefCounted<JournalModule>(id);
      manager_.RegisterModule(id, slots_[id].get());
    }
  }
  void Drop(std::initializer_list<int> ids) {
    for (int id : ids) {
      manager_.UnregisterModule(id);
      slots_[id].reset();
    }
  }

  base::scoped_refptr<app::IModule> slots_[10];
  app::ModuleMgr manager_;
};

TEST_F(ModuleOrderTest, InitCreatesListGroupFirstThenInitialisesByAscendingId) {
  ASSERT_TRUE(manager_.InitModules());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create 9", "create 3", "create 0", "create 4",
                                                 "init 0", "init 3", "init 4", "init 9"}));
}

TEST_F(ModuleOrderTest, UninitGoesByDescendingIdThenDropsListGroupFirstAndEmptiesTheMap) {
  manager_.InitModules();
  Journal().clear();
  ASSERT_TRUE(manager_.UninitModules());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"uninit 9", "uninit 4", "uninit 3", "uninit 0",
                                                 "delete 9", "delete 0", "delete 3", "delete 4"}));
  for (int id : {0, 3, 4, 9}) EXPECT_EQ(manager_.GetModule(id), nullptr) << id;
}

TEST_F(ModuleOrderTest, RegisteringATakenIdKeepsTheFirstModule) {
  manager_.InitModules();
  app::IModule* first = manager_.GetModule(3);
  auto second = base::MakeRefCounted<JournalModule>(33);
  EXPECT_FALSE(manager_.RegisterModule(3, second.get()));
  EXPECT_EQ(manager_.GetModule(3), first);
  EXPECT_FALSE(manager_.UnregisterModule(5));
  EXPECT_EQ(manager_.GetModule(5), nullptr);
}

TEST(ModuleLifetimeTest, AHolderKeepsAModuleAliveAfterItsUnregistration) {
  Journal().clear();
  base::scoped_refptr<app::IModule> slot = base::MakeRefCounted<JournalModule>(4);
  app::ModuleMgr manager({}, {});
  manager.RegisterModule(4, slot.get());
  base::scoped_refptr<app::IModule> task_reference = slot;
  manager.UnregisterModule(4);
  slot.reset();
  EXPECT_TRUE(Journal().empty());
  task_reference.reset();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"delete 4"}));
}

}  // namespace
