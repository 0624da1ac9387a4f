#pragma once
// The user's play-list file inside the test prefix, read and written the way
// a user's disk would hold it.

#include <string>

namespace e2e {

std::wstring PlayListPath();
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// A valid link for a number, an id byte and a display name (UTF-8).
std::wstring MakeTestLink(unsigned long long number, int id_byte, const std::string& name);

}  // namespace e2e
