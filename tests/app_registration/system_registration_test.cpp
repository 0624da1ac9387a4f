#include "app/system_registration.h"

#include "base/registry_key.h"
#include "support/test_registry_root.h"

#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Under Wine every process is an elevated administrator and
// SetNamedSecurityInfoW reports success without storing anything, so these
// tests check results, printed messages and the order of the security calls,
// not the access lists a folder ends up with. Registration is written into a
// private key under HKEY_CURRENT_USER: HKEY_CLASSES_ROOT is shared by every
// test process of the prefix.

namespace {

std::string& Printed() {
  static std::string printed;
  return printed;
}

void CapturePrinted(const char* text) { Printed() += text; }

class PrintCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    Printed().clear();
    app::SetRegistrationOutputForTesting(&CapturePrinted);
  }
  void TearDown() override { app::SetRegistrationOutputForTesting(nullptr); }
};

std::wstring ProgramPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// ---------------------------------------------------------------------------
// Link scheme registration

class RegisterUrlProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(root_.key(), nullptr); }

  std::wstring Read(const wchar_t* subkey, const wchar_t* name) const {
    base::win::RegKey key;
    if (key.Open(root_.key(), subkey, KEY_READ) != ERROR_SUCCESS) return L"<no key>";
    std::wstring text;
    if (key.ReadValue(name, &text) != ERROR_SUCCESS) return L"<no value>";
    return text;
  }

  // Value and sub-key counts of one key, to see that nothing else appears.
  std::pair<DWORD, DWORD> Counts(const wchar_t* subkey) const {
    base::win::RegKey key;
    if (key.Open(root_.key(), subkey, KEY_READ) != ERROR_SUCCESS) return {99, 99};
    DWORD subkeys = 0;
    DWORD values = 0;
    RegQueryInfoKeyW(key.Handle(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                     nullptr, nullptr, nullptr, nullptr);
    return {values, subkeys};
  }

  void ExpectTheFourValues() const {
    const std::wstring path = ProgramPath();
    const struct {
      const wchar_t* subkey;
      const wchar_t* name;
      std::wstring expected;
    } values[] = {
        {L"orvahd", L"", L"orvahd\u534F\u8BAE"},
        {L"orvahd", L"URL Protocol", path},
        {L"orvahd\\DefaultIcon", L"", path + L",-0"},
        {L"orvahd\\shell\\open\\command", L"", L"\"" + path + L"\" --ProtocolPlay \"%1\""},
    };
    for (const auto& v : values) {
      EXPECT_EQ(Read(v.subkey, v.name), v.expected) << v.subkey << L" [" << v.name << L"]";
    }
    const struct {
      const wchar_t* subkey;
      std::pair<DWORD, DWORD> values_and_subkeys;
    } shapes[] = {
        {L"orvahd", {2, 2}},
        {L"orvahd\\DefaultIcon", {1, 0}},
        {L"orvahd\\shell", {0, 1}},
        {L"orvahd\\shell\\open", {0, 1}},
        {L"orvahd\\shell\\open\\command", {1, 0}},
    };
    for (const auto& s : shapes) {
      EXPECT_EQ(Counts(s.subkey), s.values_and_subkeys) << s.subkey;
    }
  }

  test::TestRegistryRoot root_{L"UrlProtocol"};
};

TEST_F(RegisterUrlProtocolTest, WritesTheSchemeIconAndCommand) {
  app::RegisterUrlProtocol(root_.key(), L"orvahd\u534F\u8BAE");
  ExpectTheFourValues();
}

TEST_F(RegisterUrlProtocolTest, RunningAgainLeavesTheSameValuesAndReplacesStaleOnes) {
  base::win::RegKey stale;
  ASSERT_EQ(stale.Create(root_.key(), L"orvahd\\shell\\open\\command", KEY_WRITE), ERROR_SUCCESS);
  ASSERT_EQ(stale.WriteValue(L"", L"\"C:\\old\\OrvaPlay.exe\" --ProtocolPlay \"%1\""), ERROR_SUCCESS);
  stale.Close();

  app::RegisterUrlProtocol(root_.key(), L"orvahd\u534F\u8BAE");
  app::RegisterUrlProtocol(root_.key(), L"orvahd\u534F\u8BAE");
  ExpectTheFourValues();
}

// ---------------------------------------------------------------------------
// Privileges on the real process token

class SetPrivilegeTest : public PrintCapture {};

TEST_F(SetPrivilegeTest, FailsCleanlyForUnknownPrivilegesAndBadTokens) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  const struct {
    const char* label;
    HANDLE token;
    const wchar_t* name;
    const char* printed;
  } cases[] = {
      {"unknown name", token, L"SeNoSuchPrivilege", "LookupPrivilegeValue error: 1313\n"},
      {"null name", token, nullptr, "LookupPrivilegeValue error: 87\n"},
      {"no token", nullptr, L"SeTakeOwnershipPrivilege", "AdjustTokenPrivileges error: 6\n"},
  };
  for (const auto& c : cases) {
    Printed().clear();
    EXPECT_FALSE(app::SetPrivilege(c.token, c.name, true)) << c.label;
    EXPECT_EQ(Printed(), c.printed) << c.label;
  }
  CloseHandle(token);
}

bool IsEnabled(HANDLE token, LUID privilege) {
  DWORD bytes = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &bytes);
  std::vector<BYTE> buffer(bytes);
  if (!GetTokenInformation(token, TokenPrivileges, buffer.data(), bytes, &bytes)) return false;
  const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
    const LUID_AND_ATTRIBUTES& entry = privileges->Privileges[i];
    if (entry.Luid.LowPart == privilege.LowPart && entry.Luid.HighPart == privilege.HighPart)
      return (entry.Attributes & SE_PRIVILEGE_ENABLED) != 0;
  }
  return false;
}

TEST_F(SetPrivilegeTest, EnablesAndDisablesAPrivilegeTheTokenHolds) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  LUID take_ownership{};
  ASSERT_TRUE(LookupPrivilegeValueW(nullptr, L"SeTakeOwnershipPrivilege", &take_ownership));
  const bool was_enabled = IsEnabled(token, take_ownership);

  EXPECT_TRUE(app::SetPrivilege(token, take_ownership, true));
  EXPECT_TRUE(IsEnabled(token, take_ownership));
  EXPECT_TRUE(app::SetPrivilege(token, L"SeTakeOwnershipPrivilege", false));
  EXPECT_FALSE(IsEnabled(token, take_ownership));
  EXPECT_EQ(Printed(), "");

  app::SetPrivilege(token, take_ownership, was_enabled);
  CloseHandle(token);
}

// ---------------------------------------------------------------------------
// Folder access on the real system

class GrantFolderAccessTest : public PrintCapture {
 protected:
  void SetUp() override {
    PrintCapture::SetUp();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"orva-grant-" + std::to_wstring(GetCurrentProcessId());
    RemoveDirectoryW(folder_.c_str());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override {
    RemoveDirectoryW(folder_.c_str());
    PrintCapture::TearDown();
  }

  std::wstring folder_;
};

TEST_F(GrantFolderAccessTest, ChangesTheAccessListOfAFolderItMayChange) {
  EXPECT_TRUE(app::GrantFolderAccess(folder_));
  EXPECT_EQ(Printed(), "Successfully changed DACL\n");
}

TEST_F(GrantFolderAccessTest, ReportsAMissingFolder) {
  EXPECT_FALSE(app::GrantFolderAccess(folder_ + L"\\missing\\below"));
  EXPECT_EQ(Printed().rfind("First SetNamedSecurityInfo call failed: ", 0), 0u) << Printed();
}

// ---------------------------------------------------------------------------
// Folder access through scripted security calls

struct Script {
  DWORD first_dacl = ERROR_SUCCESS;
  BOOL open_token = TRUE;
  BOOL first_lookup = TRUE;
  BOOL second_lookup = TRUE;
  BOOL adjust = TRUE;
  DWORD adjust_error = ERROR_SUCCESS;  // last error after an adjustment
  BOOL disable = TRUE;
  DWORD owner = ERROR_SUCCESS;
  DWORD second_dacl = ERROR_SUCCESS;
};

struct AceSeen {
  std::wstring sid;
  ACCESS_MASK mask;
  BYTE flags;
};

struct Recorder {
  Script script;
  std::vector<std::string> calls;
  int dacl_calls = 0;
  int lookups = 0;
  std::vector<AceSeen> aces;   // of the last access list passed
  std::wstring owner_sid;
  std::wstring folder;
};

Recorder& Rec() {
  static Recorder recorder;
  return recorder;
}

std::wstring SidText(PSID sid) {
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return L"<bad sid>";
  std::wstring result = text;
  LocalFree(text);
  return result;
}

DWORD WINAPI FakeSetNamedSecurityInfo(LPWSTR name, SE_OBJECT_TYPE type, SECURITY_INFORMATION info,
                                      PSID owner, PSID, PACL dacl, PACL) {
  Recorder& r = Rec();
  r.folder = name;
  EXPECT_EQ(type, SE_FILE_OBJECT);
  if (info == OWNER_SECURITY_INFORMATION) {
    r.calls.push_back("set owner");
    r.owner_sid = owner ? SidText(owner) : L"<none>";
    return r.script.owner;
  }
  EXPECT_EQ(info, static_cast<SECURITY_INFORMATION>(DACL_SECURITY_INFORMATION));
  r.calls.push_back("set dacl");
  r.aces.clear();
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) continue;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    r.aces.push_back({SidText(const_cast<DWORD*>(&allowed->SidStart)), allowed->Mask,
                      allowed->Header.AceFlags});
  }
  return ++r.dacl_calls == 1 ? r.script.first_dacl : r.script.second_dacl;
}

BOOL WINAPI FakeOpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
  Recorder& r = Rec();
  r.calls.push_back(access == TOKEN_ADJUST_PRIVILEGES ? "open token" : "open token, wrong access");
  if (!r.script.open_token) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A real handle, so that closing it is checked by the system.
  return OpenProcessToken(process, access, token);
}

BOOL WINAPI FakeLookupPrivilegeValue(LPCWSTR system, LPCWSTR name, PLUID luid) {
  Recorder& r = Rec();
  r.calls.push_back("lookup " + std::string(name, name + wcslen(name)) + (system ? " remote" : ""));
  if (!(++r.lookups == 1 ? r.script.first_lookup : r.script.second_lookup)) {
    SetLastError(ERROR_NO_SUCH_PRIVILEGE);
    return FALSE;
  }
  luid->LowPart = 9;  // SeTakeOwnershipPrivilege
  luid->HighPart = 0;
  return TRUE;
}

BOOL WINAPI FakeAdjustTokenPrivileges(HANDLE, BOOL disable_all, PTOKEN_PRIVILEGES privileges,
                                      DWORD size, PTOKEN_PRIVILEGES previous, PDWORD) {
  Recorder& r = Rec();
  EXPECT_FALSE(disable_all);
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(size, sizeof(TOKEN_PRIVILEGES));
  EXPECT_EQ(privileges->PrivilegeCount, 1u);
  EXPECT_EQ(privileges->Privileges[0].Luid.LowPart, 9u);
  const bool enabling = privileges->Privileges[0].Attributes == SE_PRIVILEGE_ENABLED;
  r.calls.push_back(enabling ? "enable" : privileges->Privileges[0].Attributes == 0 ? "disable" : "?");
  if (!(enabling ? r.script.adjust : r.script.disable)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SetLastError(enabling ? r.script.adjust_error : ERROR_SUCCESS);
  return TRUE;
}

class ScriptedGrantTest : public PrintCapture {
 protected:
  void SetUp() override {
    PrintCapture::SetUp();
    Rec() = Recorder{};
    calls_.set_named_security_info = &FakeSetNamedSecurityInfo;
    calls_.open_process_token = &FakeOpenProcessToken;
    calls_.lookup_privilege_value = &FakeLookupPrivilegeValue;
    calls_.adjust_token_privileges = &FakeAdjustTokenPrivileges;
  }

  app::SecurityCalls calls_;
};

TEST_F(ScriptedGrantTest, PassesUsersModifyAndAdministratorsFullControl) {
  EXPECT_TRUE(app::GrantFolderAccess(L"C:\\Program Files\\Orva", calls_));
  EXPECT_EQ(Rec().folder, L"C:\\Program Files\\Orva");
  ASSERT_EQ(Rec().aces.size(), 2u);
  // Users: read, write, execute and delete, without WRITE_DAC or WRITE_OWNER.
  EXPECT_EQ(Rec().aces[0].sid, L"S-1-5-32-545");
  EXPECT_EQ(Rec().aces[0].mask, static_cast<ACCESS_MASK>(0x001301BF));
  EXPECT_EQ(Rec().aces[0].mask & (WRITE_DAC | WRITE_OWNER), 0u);
  EXPECT_EQ(Rec().aces[1].sid, L"S-1-5-32-544");
  EXPECT_EQ(Rec().aces[1].mask, static_cast<ACCESS_MASK>(GENERIC_ALL));
  for (const AceSeen& ace : Rec().aces) {
    // Inherited by sub-folders only.
    EXPECT_EQ(ace.flags, CONTAINER_INHERIT_ACE);
  }
}

TEST_F(ScriptedGrantTest, FollowsEachPathOfTheOwnershipFallback) {
  using Calls = std::vector<std::string>;
  const Calls full = {"set dacl", "open token", "lookup SeTakeOwnershipPrivilege", "enable",
                      "set owner", "lookup SeTakeOwnershipPrivilege", "disable", "set dacl"};
  const auto first = [&full](std::size_t n) { return Calls(full.begin(), full.begin() + n); };
  const struct {
    const char* label;
    Script script;
    bool result;
    Calls calls;
    const char* printed;
  } cases[] = {
      {"direct", {}, true, first(1), "Successfully changed DACL\n"},
      {"other error", {.first_dacl = ERROR_FILE_NOT_FOUND}, false, first(1),
       "First SetNamedSecurityInfo call failed: 2\n"},
      {"recovered", {.first_dacl = ERROR_ACCESS_DENIED}, true, full, "Successfully changed DACL\n"},
      {"no token", {.first_dacl = ERROR_ACCESS_DENIED, .open_token = FALSE}, false, first(2),
       "OpenProcessToken failed: 5\n"},
      {"first lookup", {.first_dacl = ERROR_ACCESS_DENIED, .first_lookup = FALSE}, false, first(3),
       "LookupPrivilegeValue error: 1313\nYou must be logged on as Administrator.\n"},
      {"privilege not held", {.first_dacl = ERROR_ACCESS_DENIED, .adjust_error = ERROR_NOT_ALL_ASSIGNED},
       false, first(4),
       "The token does not have the specified privilege. \nYou must be logged on as Administrator.\n"},
      {"adjust fails", {.first_dacl = ERROR_ACCESS_DENIED, .adjust = FALSE}, false, first(4),
       "AdjustTokenPrivileges error: 6\nYou must be logged on as Administrator.\n"},
      {"owner refused", {.first_dacl = ERROR_ACCESS_DENIED, .owner = ERROR_ACCESS_DENIED}, false,
       first(5), "Could not set owner. Error: 5\n"},
      {"second lookup", {.first_dacl = ERROR_ACCESS_DENIED, .second_lookup = FALSE}, false, first(6),
       "LookupPrivilegeValue error: 1313\nFailed SetPrivilege call unexpectedly.\n"},
      {"disable fails", {.first_dacl = ERROR_ACCESS_DENIED, .disable = FALSE}, false, first(7),
       "AdjustTokenPrivileges error: 6\nFailed SetPrivilege call unexpectedly.\n"},
      {"second dacl", {.first_dacl = ERROR_ACCESS_DENIED, .second_dacl = ERROR_ACCESS_DENIED}, false,
       full, "Second SetNamedSecurityInfo call failed: 5\n"},
  };
  for (const auto& c : cases) {
    Rec() = Recorder{};
    Rec().script = c.script;
    Printed().clear();
    EXPECT_EQ(app::GrantFolderAccess(L"C:\\Orva", calls_), c.result) << c.label;
    EXPECT_EQ(Rec().calls, c.calls) << c.label;
    EXPECT_EQ(Printed(), c.printed) << c.label;
    if (c.calls.size() >= 5) {
      EXPECT_EQ(Rec().owner_sid, L"S-1-5-32-544") << c.label;
    }
  }
}

}  // namespace
