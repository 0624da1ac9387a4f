#pragma once
// A depth-first walk over the tree below a folder, one entry at a time, so
// that a walk can stop after any entry and go on later (from a worker, in
// batches). Entries come in the order the directory searches return them;
// each sub-folder's entries come where the sub-folder's own entry is met.

#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/scoped_handle.h"

class FolderWalk {
 public:
  // recursive false: the folder's own entries only.
  FolderWalk(std::wstring folder, bool recursive);
  ~FolderWalk();
  FolderWalk(const FolderWalk&) = delete;
  FolderWalk& operator=(const FolderWalk&) = delete;

  // The full path of the next entry that is not a folder the walk enters
  // (files, and folders it passes over); false when the walk has ended.
  bool Next(std::wstring* full_path);

 private:
  // A folder's identity on its volume, reached through any junction or link.
  struct Identity {
    DWORD volume = 0;
    DWORD index_high = 0;
    DWORD index_low = 0;
    bool operator<(const Identity& other) const noexcept {
      return std::tie(volume, index_high, index_low) <
             std::tie(other.volume, other.index_high, other.index_low);
    }
  };
  // One open directory search.
  struct Level {
    Level(std::wstring dir, HANDLE search) noexcept : directory(std::move(dir)), find(search) {}
    std::wstring directory;
    base::win::ScopedFindHandle find;
    WIN32_FIND_DATAW entry{};
    bool has_entry = false;  // entry holds one not yet looked at
    bool first = true;
  };

  // True when the folder is new to this walk (and is now recorded): a link
  // that leads back into the walk is passed over, so the walk ends.
  bool Enter(const std::wstring& folder, DWORD attributes);
  void Open(const std::wstring& directory);

  const bool recursive_;
  std::set<Identity> entered_;
  std::vector<std::unique_ptr<Level>> levels_;
};
