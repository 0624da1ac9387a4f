#include "module/module_mgr.h"

#include <utility>

namespace app {

ModuleMgr::ModuleMgr(std::vector<Step> creators, std::vector<Step> destroyers)
    : creators_(std::move(creators)), destroyers_(std::move(destroyers)) {}

void ModuleMgr::SetModuleGroups(std::vector<Step> creators, std::vector<Step> destroyers) {
  creators_ = std::move(creators);
  destroyers_ = std::move(destroyers);
}

bool ModuleMgr::InitModules() {
  for (auto it = creators_.rbegin(); it != creators_.rend(); ++it) (*it)();
  // A module's Init may look others up but never registers one, so walking
  // the map while calling out is safe.
  for (auto& [id, module] : modules_) {
    if (module) module->Init();
  }
  return true;
}

bool ModuleMgr::UninitModules() {
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
    if (it->second) it->second->Uninit();
  }
  for (auto it = destroyers_.rbegin(); it != destroyers_.rend(); ++it) (*it)();
  return true;
}

bool ModuleMgr::RegisterModule(int id, IModule* module) {
  return modules_.emplace(id, module).second;
}

bool ModuleMgr::UnregisterModule(int id) { return modules_.erase(id) == 1; }

IModule* ModuleMgr::GetModule(int id) {
  auto it = modules_.find(id);
  return it == modules_.end() ? nullptr : it->second;
}

namespace {
ModuleMgr& ProcessModuleMgr() {
  static ModuleMgr manager;
  return manager;
}
}  // namespace

IModuleMgr* GetModuleMgr() { return &ProcessModuleMgr(); }

void InstallModuleGroups(std::vector<ModuleMgr::Step> creators,
                         std::vector<ModuleMgr::Step> destroyers) {
  ProcessModuleMgr().SetModuleGroups(std::move(creators), std::move(destroyers));
}

IModule* GetModule(int id) { return GetModuleMgr()->GetModule(id); }

ui::IUIMgr* GetUIMgr() { return dynamic_cast<ui::IUIMgr*>(GetModule(MODULE_UI)); }
play::IPlayerMgr* GetPlayerMgr() { return dynamic_cast<play::IPlayerMgr*>(GetModule(MODULE_PLAYER)); }
list::IListMgr* GetListMgr() { return dynamic_cast<list::IListMgr*>(GetModule(MODULE_LIST)); }

}  // namespace app
