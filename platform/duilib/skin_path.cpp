#include "duilib/skin_path.h"

#include <windows.h>

#include "duilib/paint_manager.h"

namespace DuiLib {

std::wstring ResolveSkinFile(std::wstring_view file) {
  std::wstring name(file);
  const bool absolute = (name.size() > 1 && name[1] == L':') || (!name.empty() && (name[0] == L'\\' || name[0] == L'/'));
  if (absolute) return name;
  const std::wstring& skin = CPaintManagerUI::GetResourcePath();
  if (!skin.empty()) {
    std::wstring inSkin = skin + name;
    if (::GetFileAttributesW(inSkin.c_str()) != INVALID_FILE_ATTRIBUTES) return inSkin;
  }
  return name;
}

}  // namespace DuiLib
