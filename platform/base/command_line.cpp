#include "base/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "base/strings.h"

namespace base {
namespace {
std::unique_ptr<CommandLine>& Current() {
  static std::unique_ptr<CommandLine> current;
  return current;
}

struct LocalFreeDeleter {
  void operator()(wchar_t** p) const noexcept { ::LocalFree(p); }
};
}  // namespace

bool CommandLine::Init(int argc, const char* const* argv) {
  if (Current()) return false;
  auto line = std::make_unique<CommandLine>();
  if (argc > 0 && argv) {
    for (int i = 0; i < argc; ++i) line->argv_.push_back(Utf8ToWide(argv[i] ? argv[i] : ""));
  } else {
    int count = 0;
    std::unique_ptr<wchar_t*, LocalFreeDeleter> args(::CommandLineToArgvW(::GetCommandLineW(), &count));
    for (int i = 0; args && i < count; ++i) line->argv_.emplace_back(args.get()[i]);
  }
  Current() = std::move(line);
  return true;
}

CommandLine* CommandLine::ForCurrentProcess() { return Current().get(); }

}  // namespace base
