#pragma once
// How the program's main window is known: a later launch finds the running
// instance's window by exactly this class name and title.

namespace app {

inline constexpr wchar_t kMainWindowClassName[] = L"OrvaHD Player E4D27A91-6C3B-4F85-9A0E-21B7C5D8F346";
inline constexpr wchar_t kMainWindowTitle[] = L"欧瓦影音";

}  // namespace app
