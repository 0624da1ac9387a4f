#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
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

std::vector<std::wstring> Names(const std::wstring& folder) { return test_support::ListFolder(folder); }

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

// Written in pieces and committed apart: only a committed replacement
// changes the file, and every other ends without a temporary file left.
TEST(AtomicFileTest, AReplacementChangesTheFileOnlyWhenCommitted) {
  const struct {
    bool write_succeeds;
    bool commit;
    const char* after;
  } kCases[] = {{true, true, "piece one, piece two"}, {true, false, "old"}, {false, true, "old"}, {false, false, "old"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    test_support::ScopedTempFolder temp(L"atomic");
    const std::wstring path = temp.Join(L"list.xml");
    ASSERT_TRUE(base::ReplaceFileAtomically(path, "old"));
    {
      base::AtomicReplacement replacement(path);
      const bool written = replacement.Write([&](void* file) {
        return base::WriteAllToFile(file, "piece one, ") && base::WriteAllToFile(file, "piece two") &&
               c.write_succeeds;
      });
      EXPECT_EQ(written, c.write_succeeds);
      EXPECT_EQ(Read(path), "old") << "nothing changes before the commit";
      if (c.commit) {
        EXPECT_EQ(replacement.Commit(), c.write_succeeds);
      }
    }
    EXPECT_EQ(Read(path), c.after);
    EXPECT_EQ(Names(temp.path()), (std::vector<std::wstring>{L"list.xml"}));
  }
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

TEST(AtomicFileTest, AnEditRunsOnACopyAndOnlyASuccessfulOneReplacesTheFile) {
  test_support::ScopedTempFolder temp(L"atomic");
  const std::wstring path = temp.Join(L"settings.ini");
  ASSERT_TRUE(base::ReplaceFileAtomically(path, "old"));
  auto append = [](const char* text, bool result) {
    return [text, result](const std::wstring& copy) {
      HANDLE file = ::CreateFileW(copy.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
      DWORD written = 0;
      ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
      ::CloseHandle(file);
      return result;
    };
  };
  EXPECT_FALSE(base::EditFileAtomically(path, append("+refused", false)));
  EXPECT_EQ(Read(path), "old");
  EXPECT_TRUE(base::EditFileAtomically(path, append("+kept", true)));
  EXPECT_EQ(Read(path), "old+kept");
  EXPECT_EQ(Names(temp.path()), (std::vector<std::wstring>{L"settings.ini"}));
  const std::wstring fresh = temp.Join(L"fresh.ini");
  EXPECT_TRUE(base::EditFileAtomically(fresh, append("new", true))) << "a missing file is created";
  EXPECT_EQ(Read(fresh), "new");
}

}  // namespace
