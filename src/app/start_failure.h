#pragma once
// What a start that cannot make its main window tells the user before it
// ends: a plain system message box naming the skin file it could not use.

#include <string>

namespace app {

// The exit code of such a start.
inline constexpr int kExitNoMainWindow = 3;

// The box's text. `skin_folder` is the folder the start chose (the "skin"
// folder beside the program or its parent's); `program_folder` ends in a
// separator. A missing layout is named where it belongs, beside the program;
// one that exists but could not be built from is named where it is.
std::wstring StartFailureText(const std::wstring& skin_folder, const std::wstring& program_folder);

// Shows the text in a system message box with the program's name as title.
void ShowStartFailure(const std::wstring& text);

}  // namespace app
