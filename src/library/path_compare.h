#pragma once
// Path comparison by the file system's rule: ordinal, ignoring case, code unit
// by code unit (as CompareStringOrdinal does), and keys for hash indexes that
// agree with it.

#include <cstdint>
#include <string>
#include <string_view>

bool PathEqualsIgnoreCase(std::wstring_view a, std::wstring_view b) noexcept;
// Upper-cased with the invariant mapping; two paths are equal ignoring case
// exactly when their keys are equal.
std::wstring PathKey(std::wstring_view path);
// A hash of PathKey (path), computed without building the key for plain
// ASCII paths: paths equal ignoring case hash alike.
std::uint64_t PathHash(std::wstring_view path) noexcept;
// PathHash of the three texts joined, without joining them.
std::uint64_t PathHashJoined(std::wstring_view a, std::wstring_view b, std::wstring_view c) noexcept;
