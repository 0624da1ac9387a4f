#pragma once
// The process's command line as the base library keeps it. Init with no
// arguments takes the Windows command line (GetCommandLineW).

#include <string>
#include <vector>

namespace base {

class CommandLine {
 public:
  static bool Init(int argc, const char* const* argv);
  static CommandLine* ForCurrentProcess();

  const std::vector<std::wstring>& argv() const noexcept { return argv_; }

 private:
  std::vector<std::wstring> argv_;
};

}  // namespace base
