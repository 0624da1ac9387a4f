#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

std::string Read(const std::wstring& path) {
  std::vector<char> bytes;
  bool missing = false;
  if (!base::ReadWholeFile(path, &bytes, &missing)) return missing ? "<missing>" : "<unreadable>";
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::wstring> Names(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return names;
}

TEST(AtomicFileTest, ReplacesWholeAndLeavesNoTemporaryFile) {
  test_support::ScopedTempFolder temp(L"atomic");
  const std::wstring path = temp.Join(L"settings.ini");
  EXPECT_EQ(Read(path), "<missing>");
  ASSERT_TRUE(base::ReplaceFileAtomically(path, "first"));
  ASSERT_TRUE(base::ReplaceFileAtomically(path, std::string(100000, 'x')));
  EXPECT_EQ(Read(path), std::string(100000, 'x'));
  std::wstring seen_temp;
  base::SetBeforeReplaceHookForTesting([&](const std::wstring& temp_path) {
    seen_temp = temp_path;
    EXPECT_EQ(Read(path), std::string(100000, 'x')) << "the old file stays until the move";
    EXPECT_EQ(Read(temp_path), "last");
  });
  ASSERT_TRUE(base::ReplaceFileAtomically(path, "last"));
  base::SetBeforeReplaceHookForTesting(nullptr);
  EXPECT_EQ(seen_temp.rfind(path + L".tmp-", 0), 0u);
  EXPECT_EQ(Read(path), "last");
  EXPECT_EQ(Names(temp.path()), (std::vector<std::wstring>{L"settings.ini"}));
}

TEST(AtomicFileTest, AFailedReplaceKeepsTheOldFile) {
  test_support::ScopedTempFolder temp(L"atomic");
  const std::wstring path = temp.Join(L"list.xml");
  ASSERT_TRUE(base::ReplaceFileAtomically(path, "old"));
  // Opened without delete sharing, the file cannot be replaced.
  HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(base::ReplaceFileAtomically(path, "new"));
  ::CloseHandle(held);
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Names(temp.path()), (std::vector<std::wstring>{L"list.xml"}));
  // A folder where the file should be is refused too.
  EXPECT_FALSE(base::ReplaceFileAtomically(temp.path(), "x"));
}

TEST(AtomicFileTest, MovingAsideKeepsEachCopyUnderItsOwnName) {
  test_support::ScopedTempFolder temp(L"atomic");
  const std::wstring path = temp.Join(L"list.xml");
  std::vector<std::wstring> kept;
  for (const char* content : {"one", "two"}) {
    ASSERT_TRUE(base::ReplaceFileAtomically(path, content));
    kept.push_back(base::MoveFileAside(path, L"unreadable"));
    ASSERT_FALSE(kept.back().empty());
    EXPECT_EQ(kept.back().rfind(path + L".unreadable-", 0), 0u);
    EXPECT_EQ(Read(path), "<missing>");
  }
  EXPECT_NE(kept[0], kept[1]) << "a second file in the same second gets a counter";
  EXPECT_EQ(Read(kept[0]), "one");
  EXPECT_EQ(Read(kept[1]), "two");
  EXPECT_TRUE(base::MoveFileAside(temp.Join(L"nothing.xml"), L"unreadable").empty());
}

}  // namespace
