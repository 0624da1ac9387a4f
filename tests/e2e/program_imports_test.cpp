// The shipped programs as the Windows loader meets them. What a program
// imports at load is resolved before its first line runs, searching its own
// folder first for any DLL that is not a KnownDLL; what it imports decides
// too what it can do to the system.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "program_image.h"
#include "shell_process.h"

namespace {

std::wstring ProgramFolder() {
  const std::wstring player = e2e::ProgramPath();
  return player.substr(0, player.rfind(L'\\') + 1);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const wchar_t* const kShipped[] = {L"OrvaPlay.exe", L"OrvaPlayer.dll", L"OrvaNet.exe"};

// Windows 10 and 11 map these from the system folder whatever the search
// order (the KnownDLLs list), ntdll and the kernel base with them. (gdiplus,
// known only on later releases and also a side-by-side assembly, is
// delay-loaded like the rest.)
const std::set<std::string> kKnownDlls = {
    "advapi32.dll", "clbcatq.dll", "combase.dll",  "comdlg32.dll", "coml2.dll",    "difxapi.dll",
    "gdi32.dll",    "imagehlp.dll", "imm32.dll",    "kernel32.dll", "msctf.dll",
    "msvcrt.dll",   "normaliz.dll", "nsi.dll",     "ole32.dll",    "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll",   "sechost.dll", "setupapi.dll", "shcore.dll",   "shell32.dll",  "shlwapi.dll",
    "user32.dll",   "wldap32.dll", "ws2_32.dll",   "ntdll.dll",    "kernelbase.dll",
};

TEST(ProgramImportsTest, OnlyKnownDllsAreLoadedBeforeTheProgramRuns) {
  for (const wchar_t* name : kShipped) {
    const e2e::ProgramImports imports = e2e::ReadProgramImports(ProgramFolder() + name);
    ASSERT_TRUE(imports.read) << Narrow(name);
    for (const auto& [dll, functions] : imports.at_load)
      EXPECT_TRUE(kKnownDlls.count(dll)) << Narrow(name) << " imports " << dll << " at load";
  }
  const e2e::ProgramImports player = e2e::ReadProgramImports(ProgramFolder() + L"OrvaPlay.exe");
  // The search is limited before anything else runs; the rest comes later.
  EXPECT_TRUE(player.at_load.count("kernel32.dll") &&
              player.at_load.at("kernel32.dll").count("SetDefaultDllDirectories"));
}

// The program folder keeps the access list the installer gave it, and
// nothing changes another object's: no program can write an access list or
// an owner, or enable a privilege to take ownership. (Wine stores no access
// lists, so what the install step leaves cannot be read back here.)
TEST(ProgramImportsTest, NoProgramCanChangeAnAccessListOrAnOwner) {
  const std::set<std::string> forbidden = {
      "SetNamedSecurityInfoW", "SetNamedSecurityInfoA",     "SetSecurityInfo",
      "SetFileSecurityW",      "SetFileSecurityA",          "SetKernelObjectSecurity",
      "SetUserObjectSecurity", "TreeSetNamedSecurityInfoW", "AdjustTokenPrivileges",
  };
  for (const wchar_t* name : kShipped) {
    const e2e::ProgramImports imports = e2e::ReadProgramImports(ProgramFolder() + name);
    ASSERT_TRUE(imports.read) << Narrow(name);
    for (const auto& [dll, functions] : imports.at_load)
      for (const std::string& function : functions)
        EXPECT_FALSE(forbidden.count(function)) << Narrow(name) << " imports " << function << " from " << dll;
  }
}

}  // namespace
