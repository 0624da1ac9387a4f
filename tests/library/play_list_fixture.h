#pragma once
// Helpers for tests of the play-list file: writing a file to load, saving and
// reading it back, and the files kept aside or left beside it.

#include <string>
#include <vector>

#include "base/strings.h"
#include "library_fixture.h"

namespace testlib {

inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

inline std::string Utf8(const std::wstring& text) { return base::WideToUtf8(text); }

inline std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

class PlayListTest : public LibraryTest {
 protected:
  void WritePlayList(const std::wstring& body) {
    WriteBytes(PlayListFile(), kDeclaration + Utf8(body));
  }
  std::string SavedFile() {
    EXPECT_TRUE(store->SavePlayList());
    return ReadBytes(PlayListFile());
  }
  std::vector<std::wstring> FilesStartingWith(const std::wstring& prefix) {
    std::vector<std::wstring> out;
    for (const auto& name : ListDir(temp.path())) {
      if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
  }
  std::vector<std::wstring> AsideFiles() { return FilesStartingWith(L"play_list.xml.unreadable-"); }
  std::vector<std::wstring> TempFiles() { return FilesStartingWith(L"play_list.xml.tmp-"); }
};

}  // namespace testlib
