#include "app/auxiliary_launch.h"

namespace app {

void RunAuxiliaryMode(HINSTANCE, int) {
  // No engine library is bound yet: nothing to run, the launch ends.
}

}  // namespace app
