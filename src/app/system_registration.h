#pragma once
// Ties the shell into Windows: the orvahd:// link scheme in the registry and,
// at install completion, the access list of the program folder. Progress and
// failures are printed to the standard output only.

#include <windows.h>
#include <aclapi.h>

#include <string>
#include <string_view>

namespace app {

// Writes, under HKEY_CLASSES_ROOT\orvahd: the default value display_text,
// "URL Protocol" = the program path, DefaultIcon = "<path>,-0" and
// shell\open\command = "\"<path>\" --ProtocolPlay \"%1\"". Write results are
// not checked; a sub-key that cannot be created skips only its value.
void RegisterUrlProtocol(std::wstring_view display_text);
// The same under another root key (tests use a private key).
void RegisterUrlProtocol(HKEY root, std::wstring_view display_text);

// Replaces the folder's own access entries with two inheritable by
// sub-folders: Users may modify, Administrators have full control. When
// access is denied it takes ownership for the Administrators first. True when
// the access list was changed.
bool GrantFolderAccess(const std::wstring& folder);

// Enables or disables one privilege of token. False, with a printed message,
// when the call fails or the token does not hold the privilege.
bool SetPrivilege(HANDLE token, LUID privilege, bool enable);
// Looks the privilege name up on the local system first.
bool SetPrivilege(HANDLE token, const wchar_t* privilege_name, bool enable);

// The system calls GrantFolderAccess and SetPrivilege go through, so that
// tests can reach the paths a normal run (and Wine, where every process is an
// elevated administrator) never takes.
struct SecurityCalls {
  decltype(&::SetNamedSecurityInfoW) set_named_security_info = &::SetNamedSecurityInfoW;
  decltype(&::OpenProcessToken) open_process_token = &::OpenProcessToken;
  decltype(&::LookupPrivilegeValueW) lookup_privilege_value = &::LookupPrivilegeValueW;
  decltype(&::AdjustTokenPrivileges) adjust_token_privileges = &::AdjustTokenPrivileges;
};
bool GrantFolderAccess(const std::wstring& folder, const SecurityCalls& calls);
bool SetPrivilege(HANDLE token, LUID privilege, bool enable, const SecurityCalls& calls);

// Receives each printed message instead of the standard output; null
// restores printing. For tests.
using RegistrationOutput = void (*)(const char* text);
void SetRegistrationOutputForTesting(RegistrationOutput output) noexcept;

}  // namespace app
