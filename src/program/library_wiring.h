#pragma once
// The library's outside services in the running shell: where its play-list
// file is, how links are checked, which engine plays, and when it saves.

class CVideoManage;

namespace app {

// Installs the play-list file of AppPaths, the link parser, the player
// module's engine and a save timer of one second into the store.
void WireLibraryServices(CVideoManage* store);

}  // namespace app
