#pragma once
// Path comparison by the file system's rule: ordinal, ignoring case, code unit
// by code unit (as CompareStringOrdinal does), and keys for hash indexes that
// agree with it.

#include <string>
#include <string_view>

bool PathEqualsIgnoreCase(std::wstring_view a, std::wstring_view b) noexcept;
// Upper-cased with the invariant mapping; two paths are equal ignoring case
// exactly when their keys are equal.
std::wstring PathKey(std::wstring_view path);
