#pragma once
// Reading and replacing the play-list file on disk, without ever leaving a
// torn file or throwing the user's data away.

#include <functional>
#include <string>
#include <vector>

// Reads the whole file. False when it does not exist or cannot be read; the
// reason is in *missing (true when there is no such file) and *locked (true
// when another program holds it without sharing).
bool ReadWholeFile(const std::wstring& path, std::vector<char>* bytes, bool* missing,
                   bool* locked = nullptr);

// Writes bytes to a temporary file beside path, flushes it and moves it over
// path. On failure the old file is untouched and the temporary file removed.
bool ReplaceFileAtomically(const std::wstring& path, const std::string& bytes);

// Renames a file that cannot be used aside ("<path>.unreadable-<timestamp>"),
// so that its content can still be recovered. Returns the new name, or an
// empty text when it could be neither renamed nor copied.
std::wstring MoveUnreadableFileAside(const std::wstring& path);

// Called with the temporary file's path just before it replaces the target;
// lets tests look at the disk at that moment.
void SetBeforeReplaceHookForTesting(std::function<void(const std::wstring&)> hook);
