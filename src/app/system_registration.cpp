#include "app/system_registration.h"

#include "base/registry_key.h"
#include "base/scoped_handle.h"
#include "base/security_handles.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace app {
namespace {

constexpr wchar_t kSchemeKey[] = L"orvahd";
constexpr wchar_t kIconKey[] = L"orvahd\\DefaultIcon";
constexpr wchar_t kCommandKey[] = L"orvahd\\shell\\open\\command\\";
constexpr wchar_t kTakeOwnershipPrivilege[] = L"SeTakeOwnershipPrivilege";

std::atomic<RegistrationOutput> g_output{nullptr};

[[gnu::format(printf, 1, 2)]] void Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (const RegistrationOutput output = g_output.load()) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    output(text);
  } else {
    std::vprintf(format, args);
  }
  va_end(args);
}

unsigned LastError() noexcept { return static_cast<unsigned>(GetLastError()); }

using UniqueSid = base::win::ScopedSid;
using UniqueAcl = base::win::ScopedAcl;

UniqueSid MakeBuiltinSid(DWORD alias_rid) {
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID sid = nullptr;
  if (!AllocateAndInitializeSid(&nt_authority, 2, SECURITY_BUILTIN_DOMAIN_RID, alias_rid, 0, 0, 0,
                                0, 0, 0, &sid))
    return nullptr;
  return UniqueSid(sid);
}

EXPLICIT_ACCESS_W GroupEntry(PSID sid, DWORD access) {
  EXPLICIT_ACCESS_W entry{};
  entry.grfAccessPermissions = access;
  entry.grfAccessMode = SET_ACCESS;
  entry.grfInheritance = SUB_CONTAINERS_ONLY_INHERIT;
  entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  entry.Trustee.TrusteeType = TRUSTEE_IS_GROUP;
  entry.Trustee.ptstrName = static_cast<LPWSTR>(sid);
  return entry;
}

// The full path of the running executable, however long.
std::wstring ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

void SetRegistrationOutputForTesting(RegistrationOutput output) noexcept { g_output.store(output); }

void RegisterUrlProtocol(std::wstring_view display_text) {
  RegisterUrlProtocol(HKEY_CLASSES_ROOT, display_text);
}

void RegisterUrlProtocol(HKEY root, std::wstring_view display_text) {
  base::win::RegKey scheme;
  if (scheme.Create(root, kSchemeKey, KEY_WRITE) != ERROR_SUCCESS) {
    scheme.Close();
    return;
  }
  const std::wstring program_path = ProgramPath();
  scheme.WriteValue(L"", std::wstring(display_text).c_str());
  scheme.WriteValue(L"URL Protocol", program_path.c_str());

  base::win::RegKey icon;
  if (icon.Create(root, kIconKey, KEY_WRITE) == ERROR_SUCCESS)
    icon.WriteValue(L"", (program_path + L",-0").c_str());

  base::win::RegKey command;
  if (command.Create(root, kCommandKey, KEY_WRITE) == ERROR_SUCCESS)
    command.WriteValue(L"", (L"\"" + program_path + L"\" --ProtocolPlay \"%1\"").c_str());

  scheme.Close();
}

bool SetPrivilege(HANDLE token, LUID privilege, bool enable) {
  return SetPrivilege(token, privilege, enable, SecurityCalls{});
}

bool SetPrivilege(HANDLE token, const wchar_t* privilege_name, bool enable) {
  LUID privilege{};
  if (!privilege_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
  } else if (LookupPrivilegeValueW(nullptr, privilege_name, &privilege)) {
    return SetPrivilege(token, privilege, enable);
  }
  Print("LookupPrivilegeValue error: %u\n", LastError());
  return false;
}

bool SetPrivilege(HANDLE token, LUID privilege, bool enable, const SecurityCalls& calls) {
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Luid = privilege;
  privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
  SetLastError(ERROR_SUCCESS);
  if (!calls.adjust_token_privileges(token, FALSE, &privileges, sizeof(TOKEN_PRIVILEGES), nullptr,
                                     nullptr)) {
    Print("AdjustTokenPrivileges error: %u\n", LastError());
    return false;
  }
  // Success with ERROR_NOT_ALL_ASSIGNED means the token lacks the privilege.
  if (GetLastError() == ERROR_NOT_ALL_ASSIGNED) {
    Print("The token does not have the specified privilege. \n");
    return false;
  }
  return true;
}

bool GrantFolderAccess(const std::wstring& folder) { return GrantFolderAccess(folder, SecurityCalls{}); }

bool GrantFolderAccess(const std::wstring& folder, const SecurityCalls& calls) {
  const UniqueSid users = MakeBuiltinSid(DOMAIN_ALIAS_RID_USERS);
  if (!users) {
    Print("AllocateAndInitializeSid (Users) error %u\n", LastError());
    return false;
  }
  const UniqueSid admins = MakeBuiltinSid(DOMAIN_ALIAS_RID_ADMINS);
  if (!admins) {
    Print("AllocateAndInitializeSid (Admin) error %u\n", LastError());
    return false;
  }

  EXPLICIT_ACCESS_W entries[2] = {
      GroupEntry(users.get(), FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE),
      GroupEntry(admins.get(), GENERIC_ALL),
  };
  PACL new_acl = nullptr;
  if (SetEntriesInAclW(2, entries, nullptr, &new_acl) != ERROR_SUCCESS) {
    Print("Failed SetEntriesInAcl\n");
    return false;
  }
  const UniqueAcl acl(new_acl);

  // The call takes a writable name.
  std::wstring object_name = folder;
  DWORD error = calls.set_named_security_info(object_name.data(), SE_FILE_OBJECT,
                                              DACL_SECURITY_INFORMATION, nullptr, nullptr, acl.get(),
                                              nullptr);
  if (error == ERROR_SUCCESS) {
    Print("Successfully changed DACL\n");
    return true;
  }
  if (error != ERROR_ACCESS_DENIED) {
    Print("First SetNamedSecurityInfo call failed: %u\n", static_cast<unsigned>(error));
    return false;
  }

  // Denied: take ownership for the Administrators, then try again.
  HANDLE raw_token = nullptr;
  if (!calls.open_process_token(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &raw_token)) {
    Print("OpenProcessToken failed: %u\n", LastError());
    return false;
  }
  const base::win::ScopedHandle token(raw_token);

  LUID take_ownership{};
  if (!calls.lookup_privilege_value(nullptr, kTakeOwnershipPrivilege, &take_ownership)) {
    Print("LookupPrivilegeValue error: %u\n", LastError());
    Print("You must be logged on as Administrator.\n");
    return false;
  }
  if (!SetPrivilege(token.get(), take_ownership, true, calls)) {
    Print("You must be logged on as Administrator.\n");
    return false;
  }

  error = calls.set_named_security_info(object_name.data(), SE_FILE_OBJECT,
                                        OWNER_SECURITY_INFORMATION, admins.get(), nullptr, nullptr,
                                        nullptr);
  if (error != ERROR_SUCCESS) {
    Print("Could not set owner. Error: %u\n", static_cast<unsigned>(error));
    return false;
  }

  if (!calls.lookup_privilege_value(nullptr, kTakeOwnershipPrivilege, &take_ownership)) {
    Print("LookupPrivilegeValue error: %u\n", LastError());
    Print("Failed SetPrivilege call unexpectedly.\n");
    return false;
  }
  if (!SetPrivilege(token.get(), take_ownership, false, calls)) {
    Print("Failed SetPrivilege call unexpectedly.\n");
    return false;
  }

  error = calls.set_named_security_info(object_name.data(), SE_FILE_OBJECT,
                                        DACL_SECURITY_INFORMATION, nullptr, nullptr, acl.get(),
                                        nullptr);
  if (error != ERROR_SUCCESS) {
    Print("Second SetNamedSecurityInfo call failed: %u\n", static_cast<unsigned>(error));
    return false;
  }
  Print("Successfully changed DACL\n");
  return true;
}

}  // namespace app
