#pragma once
// Folder links and marks for scanning tests, made by whichever road the
// system offers: the platform's own calls, and under Wine the host's tools
// (a host symbolic link shows as a folder, a host read-only folder as a
// read-only one).

#include <windows.h>

#include <string>
#include <vector>

namespace testlib {

// Makes link lead to the folder target; returns the road taken ("symbolic
// link", "junction", "host symbolic link"), or empty when none works here.
std::wstring MakeFolderLink(const std::wstring& link, const std::wstring& target);
// Takes a link made above away, never what it leads to.
void RemoveFolderLink(const std::wstring& link);

// Gives the folder the attribute bits (with the directory bit); under Wine a
// read-only mark the call drops is made on the host. True when the folder
// now carries every bit asked for.
bool MarkFolder(const std::wstring& folder, DWORD extra);

// Removes its links before the folder tree holding them goes, so that
// removing the tree never walks through them.
class FolderLinks {
 public:
  FolderLinks() = default;
  FolderLinks(const FolderLinks&) = delete;
  FolderLinks& operator=(const FolderLinks&) = delete;
  ~FolderLinks();
  std::wstring Make(const std::wstring& link, const std::wstring& target);

 private:
  std::vector<std::wstring> links_;
};

}  // namespace testlib
