#pragma once
// A shell service with a small integer id, created, initialised,
// uninitialised and destroyed together with the others by the module manager.

#include "base/ref_counted.h"

namespace app {

enum ModuleId : int {
  MODULE_UI = 0,
  MODULE_NOTIFY = 3,
  MODULE_PLAYER = 4,
  MODULE_LIST = 9,
};

class IModule : public base::RefCountedThreadSafe<IModule> {
 public:
  virtual ~IModule() = default;
  virtual void Init() = 0;
  virtual void Uninit() = 0;

 protected:
  IModule() = default;
};

}  // namespace app
