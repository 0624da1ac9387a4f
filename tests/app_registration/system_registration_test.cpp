#include "app/system_registration.h"

#include "base/registry_key.h"
#include "support/test_registry_root.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Registration is written into a private key under HKEY_CURRENT_USER: the
// real classes keys are shared by every test process of the prefix (a normal
// start's and the install step's keys are checked end to end).

namespace {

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
  EXPECT_TRUE(app::RegisterUrlProtocol(root_.key(), L"orvahd\u534F\u8BAE"));
  ExpectTheFourValues();
}

// A classes key that can no longer be written to (deleted under the open
// handle) is reported, not taken for done.
TEST_F(RegisterUrlProtocolTest, ReportsAKeyItCannotWrite) {
  HKEY gone = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root_.key(), L"gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gone, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteTreeW(root_.key(), L"gone"), ERROR_SUCCESS);
  EXPECT_FALSE(app::RegisterUrlProtocol(gone, L"orvahd\u534F\u8BAE"));
  RegCloseKey(gone);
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

}  // namespace
