#pragma once
// Finding skin files: relative names live in the skin folder first.

#include <string>
#include <string_view>

namespace DuiLib {

// The path to open for a skin file name: absolute names as given; relative
// names in the skin folder when the file is there, otherwise as given.
std::wstring ResolveSkinFile(std::wstring_view file);

}  // namespace DuiLib
