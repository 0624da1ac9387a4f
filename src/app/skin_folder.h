#pragma once
// The skin folder the start-up hands to the window toolkit.

#include <string>

namespace app {

// The "skin" folder beside the program, or the parent folder's "skin" when
// there is none beside it.
std::wstring ChooseSkinFolder(const std::wstring& instance_path);

}  // namespace app
