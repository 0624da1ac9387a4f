#include "library/media_types.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>
#include <iterator>

#include "base/scoped_handle.h"

namespace {
constexpr const wchar_t* kMediaExtensions[] = {
    L".mp3",  L".wmv",  L".wma",  L".asf",    L".rm",   L".rmvb", L".ra",   L".ram",
    L".mpg",  L".mpeg", L".mpe",  L".tp",     L".ts",   L".avi",  L".mkv",  L".m4v",
    L".m4p",  L".m4b",  L".mp4",  L".mov",    L".qt",   L".amr",  L".3gp",  L".3gpp",
    L".3g2",  L".3gp2", L".flv",  L".ac3",    L".vob",  L".ape",  L".mid",  L".ogg",
    L".flac", L".dvr-ms", L".wm", L".asx",    L".tta",  L".mp5",  L".mp2",  L".amv",
    L".pmp",  L".m2ts", L".aiff", L".aif",    L".cda",  L".csf",  L".bik",  L".pmf",
    L".pva",  L".mod",  L".rmi",  L".mpc",    L".aac",  L".ogm",  L".midi", L".pfv",
    L".f4v",  L".letv", L".hlv",  L".qsv",
    // Beyond the original table: types the engine plays here (each has a
    // committed file that the engine tests play through).
    L".webm", L".m4a", L".opus"};
static_assert(std::size(kMediaExtensions) == 63);

constexpr const wchar_t* kAudioExtensions[] = {L".mp3", L".ogg",  L".ape", L".aac",
                                               L".cda", L".wav",  L".wma", L".ra",
                                               L".midi", L".mid", L".aiff"};
static_assert(std::size(kAudioExtensions) == 11);

template <std::size_t N>
bool ExtensionInTable(const wchar_t* path, const wchar_t* const (&table)[N]) {
  if (!path) return false;
  const std::wstring ext = GetFileExt(path);
  if (ext.empty()) return false;
  for (const wchar_t* entry : table) {
    if (_wcsicmp(ext.c_str(), entry) == 0) return true;
  }
  return false;
}
}  // namespace

std::wstring GetFileExt(const wchar_t* path) {
  if (!path) return {};
  return ::PathFindExtensionW(path);
}

bool IsMediaFile(const wchar_t* path) { return ExtensionInTable(path, kMediaExtensions); }
bool IsAudioFile(const wchar_t* path) { return ExtensionInTable(path, kAudioExtensions); }
bool IsAcceptedFile(const wchar_t* path) { return IsMediaFile(path) || IsAudioFile(path); }

std::uint64_t GetMediaFileSize(const wchar_t* path) {
  if (!path) return 0;
  base::win::ScopedFileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return 0;
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return 0;
  return (static_cast<std::uint64_t>(high) << 32) | low;
}
