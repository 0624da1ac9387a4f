#include "locallist/list_commands.h"

#include <atomic>

#include "duilib/ui_defs.h"
#include "library/web_address.h"

namespace locallist {

bool IsSortCommand(int command) noexcept {
  return command == kCommandSortByName || command == kCommandSortBySize || command == kCommandSortByType;
}

bool IsPlayModeCommand(int command) noexcept {
  return command >= kCommandPlayModeFirst && command <= kCommandPlayModeLast;
}

SortChoice NextSort(int current_type, int current_descending, int chosen) noexcept {
  SortChoice next;
  next.type = chosen;
  // A new order starts A to Z, small to large: the order a person expects
  // from a first click, whatever direction the last order had.
  next.descending = current_type == chosen && !current_descending ? 1 : 0;
  return next;
}

std::wstring CurrentSortItemText(std::wstring_view text, bool descending) {
  std::wstring shown(text);
  shown += descending ? L"  \u2193" : L"  \u2191";
  return shown;
}

DialogClick DecideDialogClick(OpenDialogKind kind, std::wstring_view notify_type,
                              std::wstring_view sender_name) noexcept {
  DialogClick click;
  // Enter in the add-link dialog's box presses OK.
  if (kind == OpenDialogKind::kAddLink && notify_type == DuiLib::kNotifyReturn && sender_name == L"addr_edit") {
    click.closes = true;
    click.action = DialogClickAction::kAddLink;
    return click;
  }
  if (notify_type != DuiLib::kNotifyClick || kind == OpenDialogKind::kNone) return click;
  click.closes = true;
  if (sender_name != L"btnOK" || kind == OpenDialogKind::kNotice) return click;
  click.action = kind == OpenDialogKind::kAddLink ? DialogClickAction::kAddLink : DialogClickAction::kClearList;
  return click;
}

std::vector<std::wstring> SplitOpenFileResult(std::wstring_view buffer, WORD file_offset) {
  std::vector<std::wstring> paths;
  if (file_offset == 0 || file_offset > buffer.size()) return paths;
  std::wstring folder(buffer.substr(0, file_offset - 1));
  if (folder.empty()) return paths;
  // A single choice: the folder ends at the name, with its separator.
  if (buffer[file_offset - 1] == L'\\') folder = std::wstring(buffer.substr(0, file_offset));
  if (folder.back() != L'\\') folder += L'\\';
  std::size_t at = file_offset;
  while (at < buffer.size()) {
    const std::size_t end = buffer.find(L'\0', at);
    const std::wstring_view name = buffer.substr(at, (end == std::wstring_view::npos ? buffer.size() : end) - at);
    if (name.empty()) break;
    paths.push_back(folder + std::wstring(name));
    if (end == std::wstring_view::npos) break;
    at = end + 1;
  }
  return paths;
}

bool IsFolderWritable(const std::wstring& folder) {
  if (folder.empty()) return false;
  std::wstring base = folder;
  if (base.back() != L'\\') base += L'\\';
  static std::atomic<unsigned> serial{0};
  const std::wstring unique = L".orvaplay-probe-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(serial++);
  const std::wstring file = base + unique + L".tmp";
  // CREATE_NEW never opens an existing file; the system removes it on close.
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  const std::wstring dir = base + unique + L".dir";
  if (!::CreateDirectoryW(dir.c_str(), nullptr)) return false;
  ::RemoveDirectoryW(dir.c_str());
  return true;
}

std::wstring ExplorerCommandLine(const std::wstring& explorer, const std::wstring& path, bool select) {
  return L"\"" + explorer + L"\" " + (select ? L"/select," : L"") + L"\"" + path + L"\"";
}

std::wstring TrimmedLink(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(L" \t\r\n");
  return std::wstring(text.substr(first, last - first + 1));
}

bool IsTypedLinkTaken(std::wstring_view link) noexcept {
  return IsWebMediaAddress(link) || (link.size() > 9 && link.substr(0, 9) == L"orvahd://");
}

}  // namespace locallist
