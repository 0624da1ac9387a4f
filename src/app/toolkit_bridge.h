#pragma once
// The start-up's calls on the window toolkit's process-wide state: module
// instance, program folder, skin folder and the message pre-translation.

#include <windows.h>

#include <string>

namespace app {

namespace toolkit {
void SetInstance(HINSTANCE instance);
// The program folder, ending in a path separator.
std::wstring GetInstancePath();
void SetResourcePath(const std::wstring& path);
std::wstring GetResourcePath();
bool TranslateMessage(const MSG& msg);
}  // namespace toolkit

// The "skin" folder beside the program, or the parent folder's "skin" when
// there is none beside it.
std::wstring ChooseSkinFolder(const std::wstring& instance_path);

}  // namespace app
