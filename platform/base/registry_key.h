#pragma once
// An owned registry key handle.

#include <windows.h>

#include <string>

namespace base::win {

class RegKey {
 public:
  RegKey() noexcept = default;
  ~RegKey();

  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  RegKey(RegKey&& other) noexcept;
  RegKey& operator=(RegKey&& other) noexcept;

  // Creates root\subkey or opens it when it exists (RegCreateKeyExW). Any key
  // held before is closed first; on failure none is held.
  LONG Create(HKEY root, const wchar_t* subkey, REGSAM access);
  // Opens an existing root\subkey (RegOpenKeyExW).
  LONG Open(HKEY root, const wchar_t* subkey, REGSAM access);
  void Close() noexcept;

  bool Valid() const noexcept { return key_ != nullptr; }
  HKEY Handle() const noexcept { return key_; }

  // Writes a REG_SZ value, its terminating null included; a null or empty
  // name is the key's default value.
  LONG WriteValue(const wchar_t* name, const wchar_t* text);
  // Reads a REG_SZ or REG_EXPAND_SZ value (not expanded). Other types give
  // ERROR_CANTREAD; *text is changed only on success.
  LONG ReadValue(const wchar_t* name, std::wstring* text) const;

 private:
  HKEY key_ = nullptr;
};

}  // namespace base::win
