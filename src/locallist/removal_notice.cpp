#include "locallist/removal_notice.h"

namespace locallist {

std::wstring DeletedNotice(std::size_t rows, std::wstring_view name) {
  if (rows == 1 && !name.empty()) return L"已删除“" + std::wstring(name) + L"”";
  return L"已删除 " + std::to_wstring(rows) + L" 项";
}

}  // namespace locallist
