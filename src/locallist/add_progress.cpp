#include "locallist/add_progress.h"

namespace locallist {

std::wstring GroupedCount(std::size_t count) {
  std::wstring digits = std::to_wstring(count);
  std::wstring grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += L',';
    grouped += digits[i];
  }
  return grouped;
}

std::wstring AddProgressText(std::size_t files) {
  return L"正在添加… " + GroupedCount(files) + L" 个文件";
}

std::wstring AddCancelledText(std::size_t files) {
  if (files == 0) return L"已取消添加，没有添加任何文件";
  return L"已取消添加，保留已添加的 " + GroupedCount(files) + L" 个文件";
}

}  // namespace locallist
