#include "app/system_registration.h"

#include "base/registry_key.h"

#include <string>
#include <vector>

namespace app {
namespace {

constexpr wchar_t kClassesKey[] = L"Software\\Classes";
constexpr wchar_t kSchemeKey[] = L"orvahd";
constexpr wchar_t kIconKey[] = L"orvahd\\DefaultIcon";
constexpr wchar_t kCommandKey[] = L"orvahd\\shell\\open\\command\\";

// The full path of the running executable, however long.
std::wstring ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// The classes key of one root, opened for creating the scheme below it.
bool RegisterUnder(HKEY root, std::wstring_view display_text) {
  base::win::RegKey classes;
  if (classes.Create(root, kClassesKey, KEY_CREATE_SUB_KEY | KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  return RegisterUrlProtocol(classes.Handle(), display_text);
}

}  // namespace

void RegisterUrlProtocolForUser(std::wstring_view display_text) {
  RegisterUnder(HKEY_CURRENT_USER, display_text);
}

bool RegisterUrlProtocolForMachine(std::wstring_view display_text) {
  return RegisterUnder(HKEY_LOCAL_MACHINE, display_text);
}

bool RegisterUrlProtocol(HKEY root, std::wstring_view display_text) {
  base::win::RegKey scheme;
  if (scheme.Create(root, kSchemeKey, KEY_WRITE) != ERROR_SUCCESS) {
    scheme.Close();
    return false;
  }
  const std::wstring program_path = ProgramPath();
  bool written = !program_path.empty();
  written &= scheme.WriteValue(L"", std::wstring(display_text).c_str()) == ERROR_SUCCESS;
  written &= scheme.WriteValue(L"URL Protocol", program_path.c_str()) == ERROR_SUCCESS;

  base::win::RegKey icon;
  written &= icon.Create(root, kIconKey, KEY_WRITE) == ERROR_SUCCESS &&
             icon.WriteValue(L"", (program_path + L",-0").c_str()) == ERROR_SUCCESS;

  base::win::RegKey command;
  written &= command.Create(root, kCommandKey, KEY_WRITE) == ERROR_SUCCESS &&
             command.WriteValue(L"", (L"\"" + program_path + L"\" --ProtocolPlay \"%1\"").c_str()) == ERROR_SUCCESS;

  scheme.Close();
  return written;
}

}  // namespace app
