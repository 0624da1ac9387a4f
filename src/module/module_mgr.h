#pragma once
// The module manager: holds the modules by id, initialises them in ascending
// id order and uninitialises them in descending order.

#include <functional>
#include <map>
#include <vector>

#include "module/module_contracts.h"

namespace app {

class IModuleMgr {
 public:
  virtual ~IModuleMgr() = default;
  virtual bool InitModules() = 0;
  virtual bool UninitModules() = 0;
  virtual bool RegisterModule(int id, IModule* module) = 0;
  virtual bool UnregisterModule(int id) = 0;
  virtual IModule* GetModule(int id) = 0;
};

class ModuleMgr : public IModuleMgr {
 public:
  using Step = std::function<void()>;

  // No groups: the composition installs the shell's own before first use.
  ModuleMgr() = default;
  ModuleMgr(std::vector<Step> creators, std::vector<Step> destroyers);

  // Replaces the groups that decide which modules exist.
  void SetModuleGroups(std::vector<Step> creators, std::vector<Step> destroyers);

  bool InitModules() override;
  bool UninitModules() override;
  bool RegisterModule(int id, IModule* module) override;
  bool UnregisterModule(int id) override;
  IModule* GetModule(int id) override;

 private:
  std::vector<Step> creators_;
  std::vector<Step> destroyers_;
  std::map<int, IModule*> modules_;  // holds no references
};

// The single process-wide manager, built on first use.
IModuleMgr* GetModuleMgr();
// Installs the groups of the process-wide manager (the composition does this
// at start-up, before the manager is first used).
void InstallModuleGroups(std::vector<ModuleMgr::Step> creators,
                         std::vector<ModuleMgr::Step> destroyers);

IModule* GetModule(int id);
ui::IUIMgr* GetUIMgr();
play::IPlayerMgr* GetPlayerMgr();
list::IListMgr* GetListMgr();

}  // namespace app
