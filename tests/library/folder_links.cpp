#include "folder_links.h"

#include <winioctl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "support/temp_folder.h"

namespace testlib {
namespace {

// A junction's reparse data (the mount-point layout of the platform's docs).
struct MountPointData {
  DWORD tag;
  WORD data_length;
  WORD reserved;
  WORD substitute_offset;
  WORD substitute_length;
  WORD print_offset;
  WORD print_length;
  wchar_t names[1];
};

bool MakeJunction(const std::wstring& link, const std::wstring& target) {
  if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
  const std::wstring substitute = L"\\??\\" + target;
  const std::size_t names_bytes = (substitute.size() + 1 + target.size() + 1) * sizeof(wchar_t);
  std::vector<BYTE> buffer(offsetof(MountPointData, names) + names_bytes);
  auto* data = reinterpret_cast<MountPointData*>(buffer.data());
  data->tag = IO_REPARSE_TAG_MOUNT_POINT;
  data->data_length = static_cast<WORD>(buffer.size() - offsetof(MountPointData, substitute_offset));
  data->substitute_offset = 0;
  data->substitute_length = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  data->print_offset = static_cast<WORD>((substitute.size() + 1) * sizeof(wchar_t));
  data->print_length = static_cast<WORD>(target.size() * sizeof(wchar_t));
  std::copy(substitute.begin(), substitute.end(), data->names);
  std::copy(target.begin(), target.end(), data->names + substitute.size() + 1);
  HANDLE handle = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  DWORD ignored = 0;
  const bool made = handle != INVALID_HANDLE_VALUE &&
                    ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(),
                                      static_cast<DWORD>(buffer.size()), nullptr, 0, &ignored, nullptr);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  if (!made) ::RemoveDirectoryW(link.c_str());
  return made;
}

// The host's name of a path under Wine; empty elsewhere.
std::wstring HostName(const std::wstring& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!unix_name) return {};
  char* name = unix_name(path.c_str());
  if (!name) return {};
  std::wstring wide(name, name + std::strlen(name));
  ::HeapFree(::GetProcessHeap(), 0, name);
  return wide;
}

// Runs a host tool on host paths and waits (bounded) until done() holds: a
// host program started from Wine gives no handle to wait on.
template <class Done>
bool RunOnHost(const std::wstring& tool, const std::vector<std::wstring>& host_paths, Done done) {
  std::wstring command = tool;
  for (const auto& path : host_paths) {
    if (path.empty()) return false;
    command += L" \"" + path + L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return false;
  }
  if (process.hThread) ::CloseHandle(process.hThread);
  if (process.hProcess) ::CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !done(); ++i) ::Sleep(50);
  return done();
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool LeadsTo(const std::wstring& link, const std::wstring& target) {
  const std::vector<std::wstring> through = test_support::ListFolder(link);
  return !through.empty() && through == test_support::ListFolder(target);
}

}  // namespace

// Each road is checked by looking through it: Wine's symbolic-link call
// reports success and makes nothing, and it makes no junctions.
std::wstring MakeFolderLink(const std::wstring& link, const std::wstring& target) {
  if (::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      LeadsTo(link, target)) {
    return L"symbolic link";
  }
  RemoveFolderLink(link);
  if (MakeJunction(link, target) && LeadsTo(link, target)) return L"junction";
  RemoveFolderLink(link);
  if (RunOnHost(L"Z:\\bin\\ln -s", {HostName(target), HostName(link)}, [&] { return Exists(link); }) &&
      LeadsTo(link, target)) {
    return L"host symbolic link";
  }
  RemoveFolderLink(link);
  return L"";
}

void RemoveFolderLink(const std::wstring& link) {
  if (!Exists(link)) return;
  // A link the platform made goes as a folder; a host link only on the host.
  if (::RemoveDirectoryW(link.c_str()) || !Exists(link)) return;
  RunOnHost(L"Z:\\bin\\rm -f", {HostName(link)}, [&] { return !Exists(link); });
}

bool MarkFolder(const std::wstring& folder, DWORD extra) {
  auto carries = [&] { return (::GetFileAttributesW(folder.c_str()) & extra) == extra; };
  ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY | extra);
  if (carries()) return true;
  // Wine drops a read-only mark on folders but shows a host folder without
  // write permission as read-only.
  if (extra == FILE_ATTRIBUTE_READONLY) {
    return RunOnHost(L"Z:\\bin\\chmod 555", {HostName(folder)}, carries);
  }
  return false;
}

FolderLinks::~FolderLinks() {
  for (auto it = links_.rbegin(); it != links_.rend(); ++it) RemoveFolderLink(*it);
}

std::wstring FolderLinks::Make(const std::wstring& link, const std::wstring& target) {
  const std::wstring road = MakeFolderLink(link, target);
  if (!road.empty()) links_.push_back(link);
  return road;
}

}  // namespace testlib
