#include "base/registry_key.h"

#include <cwchar>
#include <limits>
#include <utility>

namespace base::win {

RegKey::~RegKey() { Close(); }

RegKey::RegKey(RegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
  if (this != &other) {
    Close();
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

LONG RegKey::Create(HKEY root, const wchar_t* subkey, REGSAM access) {
  Close();
  if (!root || !subkey) return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                      nullptr, &key, nullptr);
  if (result == ERROR_SUCCESS) key_ = key;
  return result;
}

LONG RegKey::Open(HKEY root, const wchar_t* subkey, REGSAM access) {
  Close();
  if (!root || !subkey) return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  const LONG result = RegOpenKeyExW(root, subkey, 0, access, &key);
  if (result == ERROR_SUCCESS) key_ = key;
  return result;
}

void RegKey::Close() noexcept {
  if (key_) {
    RegCloseKey(key_);
    key_ = nullptr;
  }
}

LONG RegKey::WriteValue(const wchar_t* name, const wchar_t* text) {
  if (!key_) return ERROR_INVALID_HANDLE;
  if (!text) return ERROR_INVALID_PARAMETER;
  const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  if (bytes > std::numeric_limits<DWORD>::max()) return ERROR_INVALID_PARAMETER;
  return RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(bytes));
}

LONG RegKey::ReadValue(const wchar_t* name, std::wstring* text) const {
  if (!key_) return ERROR_INVALID_HANDLE;
  if (!text) return ERROR_INVALID_PARAMETER;
  std::wstring buffer;
  DWORD type = 0;
  DWORD bytes = 0;
  LONG result = RegQueryValueExW(key_, name, nullptr, &type, nullptr, &bytes);
  // The value may grow between asking its size and reading it.
  for (int attempt = 0; attempt < 8 && result == ERROR_SUCCESS; ++attempt) {
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_CANTREAD;
    // One spare character covers an odd byte count and a missing terminator.
    buffer.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    result = RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                              &size);
    if (result == ERROR_MORE_DATA) {
      bytes = size;
      result = ERROR_SUCCESS;
      continue;
    }
    if (result != ERROR_SUCCESS) return result;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_CANTREAD;
    buffer.resize(size / sizeof(wchar_t));
    // Stored strings normally end in a null; some writers leave it out or add more.
    while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
    *text = std::move(buffer);
    return ERROR_SUCCESS;
  }
  return result == ERROR_SUCCESS ? ERROR_MORE_DATA : result;
}

}  // namespace base::win
