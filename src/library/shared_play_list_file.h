#pragma once
// The play-list file is shared with short-lived launches of the program: a
// web-link adder files its link into the file itself when the running
// instance cannot take it (busy beyond the hand-over's wait, or showing no
// window yet). Every read-and-write of the file happens under one lock, and
// before the running instance writes its document over the file it takes in
// the entries an adder filed meanwhile.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/scoped_handle.h"

// Held while one process reads, changes and writes the play-list file: a
// named mutex per file (its path, letter case ignored). The wait is bounded:
// a holder that hangs must not stop every later save, so after the wait the
// caller goes on without it (the file itself is only ever replaced whole).
class PlayListFileLock {
 public:
  static constexpr DWORD kWaitMs = 10000;
  explicit PlayListFileLock(const std::wstring& path, DWORD wait_ms = kWaitMs);
  ~PlayListFileLock();
  PlayListFileLock(const PlayListFileLock&) = delete;
  PlayListFileLock& operator=(const PlayListFileLock&) = delete;
  bool held() const noexcept { return held_; }

  // The mutex's name for a play-list file.
  static std::wstring NameFor(const std::wstring& path);

 private:
  base::win::ScopedHandle mutex_;
  bool held_ = false;
};

// The file as this process last read or wrote it: which file it was (its
// identity, size and time) and the paths of its top-level entries.
class PlayListFileMemory {
 public:
  // After this process read the file into root, or wrote root to it.
  void Remember(const std::wstring& path, const pugi::xml_node& root) {
    RememberFile(path);
    RememberEntries(root);
  }
  // The same in two halves: which file it was, taken while the file is held
  // as read, and its entries, which may come later from the document read.
  void RememberFile(const std::wstring& path);
  void RememberEntries(const pugi::xml_node& root);
  // Paths of the top-level entries the file holds now that it did not hold
  // when remembered: entries another process filed. Empty, without reading,
  // when the file is the one remembered; empty when it cannot be read.
  std::vector<std::wstring> EntriesFiledSince(const std::wstring& path, const wchar_t* top) const;

 private:
  struct Stamp {
    bool exists = false;
    DWORD volume = 0;
    ULONGLONG index = 0;
    ULONGLONG size = 0;
    ULONGLONG written = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::wstring& path);

  bool remembered_ = false;
  Stamp stamp_;
  // PathHash of each top-level entry's path, sorted (a library may hold a
  // million: a hash set would take five times the room).
  std::vector<std::uint64_t> paths_;
};
