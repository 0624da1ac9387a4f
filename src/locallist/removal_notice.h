#pragma once
// What the notice says after a delete or a clear, whose "撤销" link undoes it.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace locallist {

// The notice stays this long; Ctrl+Z undoes the removal after it went too.
inline constexpr UINT kUndoNoticeMs = 10000;
inline constexpr wchar_t kUndoLink[] = L"撤销";
inline constexpr wchar_t kClearedNotice[] = L"已清空播放列表";

// "已删除“name”" for one row, "已删除 n 项" for more.
std::wstring DeletedNotice(std::size_t rows, std::wstring_view name);

}  // namespace locallist
