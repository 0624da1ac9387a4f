#include "program/module_composition.h"

#include <memory>
#include <utility>

#include "program/library_wiring.h"
#include "base/ref_counted.h"
#include "library/video_manage.h"
#include "list/list_mgr.h"
#include "locallist/local_panel.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/player_mgr.h"
#include "ui/ui_mgr.h"

namespace app {
namespace {

// One slot per module, each holding one reference.
struct Slots {
  base::scoped_refptr<IModule> notify;
  base::scoped_refptr<IModule> ui;
  base::scoped_refptr<IModule> player;
  base::scoped_refptr<IModule> list;
};

Slots& ModuleSlots() {
  static Slots slots;
  return slots;
}

// Replacing a slot releases whatever it held before.
void CreateInto(base::scoped_refptr<IModule>& slot, base::scoped_refptr<IModule> module, int id) {
  slot = std::move(module);
  GetModuleMgr()->RegisterModule(id, slot.get());
}

void DropFrom(base::scoped_refptr<IModule>& slot, int id) {
  GetModuleMgr()->UnregisterModule(id);
  slot.reset();
}

}  // namespace

void CreateCoreModules() {
  Slots& s = ModuleSlots();
  CreateInto(s.notify, base::MakeRefCounted<notify::NotifyMgr>(), MODULE_NOTIFY);
  CreateInto(s.ui, base::MakeRefCounted<ui::UIMgr>(), MODULE_UI);
  CreateInto(s.player, base::MakeRefCounted<play::PlayerMgr>(), MODULE_PLAYER);
}

void DestroyCoreModules() {
  Slots& s = ModuleSlots();
  DropFrom(s.ui, MODULE_UI);
  DropFrom(s.notify, MODULE_NOTIFY);
  DropFrom(s.player, MODULE_PLAYER);
}

void CreateListModules() {
  CreateInto(ModuleSlots().list, base::MakeRefCounted<list::ListMgr>(), MODULE_LIST);
  // The list module makes the main window's local list panel.
  list::ListMgr::SetPanelFactory([](DuiLib::CPaintManagerUI* paint_manager) -> std::unique_ptr<ILocalPanel> {
    if (!paint_manager) return nullptr;
    return std::make_unique<CLocalPanel>(paint_manager);
  });
}

void DestroyListModules() { DropFrom(ModuleSlots().list, MODULE_LIST); }

void InstallShellComposition() {
  // Every group is created before any module's Init, so a module may look
  // up one of another group there.
  InstallModuleGroups({&CreateCoreModules, &CreateListModules},
                      {&DestroyCoreModules, &DestroyListModules});
  WireLibraryServices(CVideoManage::GetInstance());
}

}  // namespace app
