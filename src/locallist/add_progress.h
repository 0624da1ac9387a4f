#pragma once
// The texts of a folder add that is still going, and of one the user stopped.

#include <cstddef>
#include <string>

namespace locallist {

inline constexpr wchar_t kAddCancelLink[] = L"取消";

// The count with its thousands grouped by commas: 12345 -> "12,345".
std::wstring GroupedCount(std::size_t count);
// "正在添加… 12,345 个文件"
std::wstring AddProgressText(std::size_t files);
// What a cancel kept: "已取消添加，保留已添加的 12,345 个文件".
std::wstring AddCancelledText(std::size_t files);

}  // namespace locallist
