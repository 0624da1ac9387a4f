#include "library/play_list_file.h"

std::wstring MoveUnreadableFileAside(const std::wstring& path) {
  return base::MoveFileAside(path, L"unreadable");
}
