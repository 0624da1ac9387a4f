#pragma once
// Where a task was posted from: function, source file and line.

namespace base {

struct Location {
  const char* function = "";
  const char* file = "";
  int line = 0;
};

}  // namespace base

#define ORVA_FROM_HERE ::base::Location{__func__, __FILE__, __LINE__}
