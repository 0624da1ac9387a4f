#pragma once
// The composition of the shell: which modules exist, and the services the
// library is given. Installed once at start-up, before the module manager is
// first used; tests of the assembled shell install it the same way.

namespace app {

// Installs the shell's module groups into the process-wide manager (bus as 3,
// UI module as 0, player module as 4, then the list module as 9) and wires
// the library's services. Idempotent.
void InstallShellComposition();

// The two module groups on their own: each creator fills the modules' own
// reference slots and registers them; each destroyer undoes that.
void CreateCoreModules();
void DestroyCoreModules();
void CreateListModules();
void DestroyListModules();

}  // namespace app
