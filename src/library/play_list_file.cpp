#include "library/play_list_file.h"

#include <windows.h>

#include <cwchar>

#include "base/logging.h"
#include "base/scoped_handle.h"

namespace {

// No save takes this long; a temporary file this old is left over even when
// its process number has been given to another process since.
constexpr ULONGLONG kStaleAfterMs = 60ull * 60 * 1000;

// The process number of "<pid>-<n>", or 0 when the text is not of that form.
DWORD WriterOf(std::wstring_view suffix) {
  const std::size_t dash = suffix.find(L'-');
  if (dash == 0 || dash == std::wstring_view::npos || dash + 1 == suffix.size()) return 0;
  auto all_digits = [](std::wstring_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of(L"0123456789") == std::wstring_view::npos;
  };
  if (!all_digits(suffix.substr(0, dash)) || !all_digits(suffix.substr(dash + 1))) return 0;
  return static_cast<DWORD>(std::wcstoul(std::wstring(suffix.substr(0, dash)).c_str(), nullptr, 10));
}

bool IsRunning(DWORD pid) {
  base::win::ScopedHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
  return process.valid() && ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

ULONGLONG AgeMs(const FILETIME& written) {
  FILETIME now_time{};
  ::GetSystemTimeAsFileTime(&now_time);
  const ULARGE_INTEGER now{{now_time.dwLowDateTime, now_time.dwHighDateTime}};
  const ULARGE_INTEGER then{{written.dwLowDateTime, written.dwHighDateTime}};
  return now.QuadPart > then.QuadPart ? (now.QuadPart - then.QuadPart) / 10000 : 0;
}

}  // namespace

std::wstring MoveUnreadableFileAside(const std::wstring& path) {
  return base::MoveFileAside(path, L"unreadable");
}

int RemoveStaleTempFiles(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  const std::wstring prefix = path.substr(folder.size()) + L".tmp-";
  WIN32_FIND_DATAW entry{};
  base::win::ScopedFindHandle find(::FindFirstFileExW((path + L".tmp-*").c_str(), FindExInfoBasic, &entry,
                                                      FindExSearchNameMatch, nullptr, 0));
  if (!find.valid()) return 0;
  int removed = 0;
  do {
    const std::wstring_view name(entry.cFileName);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // The search also matches short names and case variants: check the name itself.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    const DWORD writer = WriterOf(name.substr(prefix.size()));
    if (writer == 0) continue;
    if (IsRunning(writer) && AgeMs(entry.ftLastWriteTime) < kStaleAfterMs) continue;
    const std::wstring full = folder + std::wstring(name);
    if (::DeleteFileW(full.c_str())) {
      ++removed;
    } else {
      LOG_ERROR_MSG(L"cannot remove the left-over " + full);
    }
  } while (::FindNextFileW(find.get(), &entry));
  return removed;
}
