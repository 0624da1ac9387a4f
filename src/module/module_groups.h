#pragma once
// The shell's two module groups: each creator fills the modules' own
// reference slots and registers them; each destroyer undoes that.

namespace app {

void CreateCoreModules();   // bus as 3, UI module as 0, player module as 4
void DestroyCoreModules();  // unregisters and drops 0, 3, 4
void CreateListModules();   // list module as 9
void DestroyListModules();

}  // namespace app
