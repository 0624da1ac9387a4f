#pragma once
// What a built program asks the Windows loader for before it runs: the DLLs
// and functions of its import table, read from the file. (The toolchain's
// delay-loaded imports are not listed there: they are loaded by the
// program's own code on first call.)

#include <map>
#include <set>
#include <string>

namespace e2e {

// DLL names in lower case, each with the names of the functions taken from it
// (ordinals as "#N").
using ImportTable = std::map<std::string, std::set<std::string>>;

struct ProgramImports {
  bool read = false;     // false: not a 64-bit PE image that could be read
  ImportTable at_load;   // resolved by the loader before the program runs
};

ProgramImports ReadProgramImports(const std::wstring& path);

}  // namespace e2e
