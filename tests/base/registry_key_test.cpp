#include "base/registry_key.h"

#include "support/test_registry_root.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using base::win::RegKey;

class RegKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(root_.key(), nullptr); }

  // Stores a value with exactly the given bytes, bypassing RegKey.
  void StoreRaw(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    ASSERT_EQ(RegSetValueExW(root_.key(), name, 0, type, static_cast<const BYTE*>(data), bytes),
              ERROR_SUCCESS);
  }

  test::TestRegistryRoot root_{L"RegKey"};
};

TEST_F(RegKeyTest, WritesStringsWithTheirTerminatorAndReadsThemBack) {
  RegKey key;
  ASSERT_EQ(key.Create(root_.key(), L"a\\b", KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  ASSERT_TRUE(key.Valid());
  const struct {
    const wchar_t* name;
    std::wstring text;
  } cases[] = {
      {L"", L"default value"},
      {L"URL Protocol", L"C:\\Program Files\\Orva\\OrvaPlay.exe"},
      {L"empty", L""},
      {L"wide", L"orvahd\u534F\u8BAE"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(key.WriteValue(c.name, c.text.c_str()), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD bytes = 0;
    ASSERT_EQ(RegQueryValueExW(key.Handle(), c.name, nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, (c.text.size() + 1) * sizeof(wchar_t)) << "terminator counted";
    std::wstring read = L"stale";
    EXPECT_EQ(key.ReadValue(c.name, &read), ERROR_SUCCESS);
    EXPECT_EQ(read, c.text);
  }
  // A null name is the default value too.
  std::wstring by_null;
  EXPECT_EQ(key.ReadValue(nullptr, &by_null), ERROR_SUCCESS);
  EXPECT_EQ(by_null, L"default value");
}

TEST_F(RegKeyTest, OpenFindsOnlyExistingKeysAndCreateOpensThemAgain) {
  RegKey key;
  EXPECT_EQ(key.Open(root_.key(), L"missing", KEY_READ), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(key.Valid());

  ASSERT_EQ(key.Create(root_.key(), L"present", KEY_WRITE), ERROR_SUCCESS);
  ASSERT_EQ(key.WriteValue(L"v", L"first"), ERROR_SUCCESS);
  // Creating an existing key opens it and keeps its values.
  RegKey again;
  ASSERT_EQ(again.Create(root_.key(), L"present", KEY_READ), ERROR_SUCCESS);
  RegKey opened;
  ASSERT_EQ(opened.Open(root_.key(), L"present", KEY_READ), ERROR_SUCCESS);
  std::wstring text;
  EXPECT_EQ(again.ReadValue(L"v", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"first");
  EXPECT_EQ(opened.ReadValue(L"v", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"first");
}

TEST_F(RegKeyTest, FailuresLeaveNoKeyAndRefuseLaterCalls) {
  RegKey key;
  ASSERT_EQ(key.Create(root_.key(), L"k", KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  EXPECT_NE(key.Create(nullptr, L"k", KEY_WRITE), ERROR_SUCCESS);
  EXPECT_FALSE(key.Valid());
  EXPECT_NE(key.Create(root_.key(), nullptr, KEY_WRITE), ERROR_SUCCESS);
  EXPECT_FALSE(key.Valid());

  std::wstring text = L"kept";
  EXPECT_EQ(key.WriteValue(L"v", L"x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(key.ReadValue(L"v", &text), ERROR_INVALID_HANDLE);
  EXPECT_EQ(text, L"kept");

  ASSERT_EQ(key.Create(root_.key(), L"k", KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  EXPECT_EQ(key.WriteValue(L"v", nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.ReadValue(L"v", nullptr), ERROR_INVALID_PARAMETER);
  key.Close();
  EXPECT_FALSE(key.Valid());
  key.Close();  // closing twice is harmless
}

TEST_F(RegKeyTest, ReadsStringsAsOtherWritersStoreThem) {
  const wchar_t unterminated[] = {L'a', L'b', L'c'};
  const wchar_t doubly_terminated[] = L"abc\0";
  const wchar_t expand[] = L"%TEMP%\\x";
  const DWORD number = 7;
  const char odd[] = {'a', 0, 'b'};  // three bytes: "a" and half a character
  StoreRaw(L"unterminated", REG_SZ, unterminated, sizeof(unterminated));
  StoreRaw(L"doubly", REG_SZ, doubly_terminated, sizeof(doubly_terminated));
  StoreRaw(L"expand", REG_EXPAND_SZ, expand, sizeof(expand));
  StoreRaw(L"number", REG_DWORD, &number, sizeof(number));
  StoreRaw(L"odd", REG_SZ, odd, sizeof(odd));
  StoreRaw(L"zero", REG_SZ, nullptr, 0);

  const struct {
    const wchar_t* name;
    LONG result;
    std::wstring text;  // what *text holds afterwards
  } cases[] = {
      {L"unterminated", ERROR_SUCCESS, L"abc"},
      {L"doubly", ERROR_SUCCESS, L"abc"},
      {L"expand", ERROR_SUCCESS, L"%TEMP%\\x"},  // not expanded
      {L"odd", ERROR_SUCCESS, L"a"},
      {L"zero", ERROR_SUCCESS, L""},
      {L"number", ERROR_CANTREAD, L"before"},
      {L"missing", ERROR_FILE_NOT_FOUND, L"before"},
  };
  RegKey key;
  ASSERT_EQ(key.Open(root_.key(), L"", KEY_READ), ERROR_SUCCESS);
  for (const auto& c : cases) {
    std::wstring text = L"before";
    EXPECT_EQ(key.ReadValue(c.name, &text), c.result) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(RegKeyTest, MovingHandsTheKeyOver) {
  RegKey first;
  ASSERT_EQ(first.Create(root_.key(), L"one", KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  const HKEY handle = first.Handle();

  RegKey second(std::move(first));
  EXPECT_FALSE(first.Valid());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(second.Handle(), handle);
  EXPECT_EQ(second.WriteValue(L"v", L"1"), ERROR_SUCCESS);

  RegKey third;
  ASSERT_EQ(third.Create(root_.key(), L"two", KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  third = std::move(second);
  EXPECT_FALSE(second.Valid());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(third.Handle(), handle);
  std::wstring text;
  EXPECT_EQ(third.ReadValue(L"v", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"1");
}

}  // namespace
