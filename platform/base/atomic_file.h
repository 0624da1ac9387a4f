#pragma once
// Reading and replacing user files without ever leaving a torn one: a write
// goes to a temporary file in the same folder, is flushed, then moved over
// the target; a file that cannot be used is moved aside rather than lost.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Reads the whole file. False when it does not exist or cannot be read; the
// reason is in *missing (true when there is no such file) and *locked (true
// when another program holds it without sharing it).
bool ReadWholeFile(const std::wstring& path, std::vector<char>* bytes, bool* missing,
                   bool* locked = nullptr);

// Writes bytes to a temporary file beside path ("<path>.tmp-<pid>-<n>"),
// flushes it and moves it over path. On failure the old file is untouched and
// the temporary file removed.
bool ReplaceFileAtomically(const std::wstring& path, const std::string& bytes);

// The same in two steps, for content written as it is made: Write fills a
// temporary file beside path and flushes it, Commit moves it over path. A
// replacement not committed removes its temporary file when it goes.
class AtomicReplacement {
 public:
  explicit AtomicReplacement(std::wstring path);
  ~AtomicReplacement();
  AtomicReplacement(const AtomicReplacement&) = delete;
  AtomicReplacement& operator=(const AtomicReplacement&) = delete;

  // `write` fills the open file (false: it failed, and nothing is kept).
  bool Write(const std::function<bool(void* file)>& write);
  // After a Write that succeeded; false when path could not be replaced.
  bool Commit();

 private:
  std::wstring path_;
  std::wstring temp_;
  bool exists_ = false;    // the temporary file is there, to be moved or removed
  bool complete_ = false;  // and was written whole
};

// Writes all of bytes to an open file handle.
bool WriteAllToFile(void* file, std::string_view bytes);

// For files an outside writer edits in place (the system's INI functions):
// edit runs on a temporary copy beside path (no copy when path does not
// exist yet), which is then flushed and moved over path. When edit returns
// false or a step fails, path is untouched and the copy removed.
bool EditFileAtomically(const std::wstring& path, const std::function<bool(const std::wstring& copy)>& edit);

// Renames a file aside ("<path>.<tag>-<local timestamp>", with a counter when
// that name is taken), or copies it when it cannot be renamed, so that its
// content can still be recovered. Returns the new name, or an empty text when
// it could be neither renamed nor copied.
std::wstring MoveFileAside(const std::wstring& path, std::wstring_view tag);

// Called with the temporary file's path just before it replaces the target;
// lets tests look at the disk at that moment.
void SetBeforeReplaceHookForTesting(std::function<void(const std::wstring&)> hook);

}  // namespace base
