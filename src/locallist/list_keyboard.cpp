#include "locallist/list_keyboard.h"

#include <cwctype>

namespace locallist {
namespace {

bool StartsWithNoCase(std::wstring_view name, std::wstring_view prefix) {
  if (prefix.size() > name.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(name[i]) != std::towlower(prefix[i])) return false;
  }
  return true;
}

bool AllSame(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (std::towlower(c) != std::towlower(text.front())) return false;
  }
  return true;
}

}  // namespace

KeyDecision DecideKey(UINT vk, const KeyRows& rows, std::optional<std::size_t> selected, std::size_t page_rows,
                      KeyModifiers modifiers) {
  const std::size_t count = rows.Count();
  if (count == 0) return {};
  if (modifiers.ctrl) return vk == 'A' ? KeyDecision{KeyCommand::kSelectAll, 0} : KeyDecision{};
  const auto Select = [&](std::size_t row) {
    return KeyDecision{modifiers.shift ? KeyCommand::kExtend : KeyCommand::kSelect, row};
  };
  // A selection the list no longer holds counts as none.
  if (selected && *selected >= count) selected.reset();
  const std::size_t last = count - 1;
  const std::size_t page = page_rows > 1 ? page_rows - 1 : 1;
  switch (vk) {
    case VK_DOWN:
      return Select(!selected ? 0 : (*selected < last ? *selected + 1 : last));
    case VK_UP:
      return Select(!selected ? 0 : (*selected > 0 ? *selected - 1 : 0));
    case VK_HOME:
      return Select(0);
    case VK_END:
      return Select(last);
    case VK_NEXT:
      return Select(!selected ? 0 : (last - *selected > page ? *selected + page : last));
    case VK_PRIOR:
      return Select(!selected ? 0 : (*selected > page ? *selected - page : 0));
    case VK_RETURN:
      if (!selected) return {};
      if (!rows.Row(*selected).folder) return KeyDecision{KeyCommand::kPlay, *selected};
      return KeyDecision{rows.Row(*selected).expanded ? KeyCommand::kCloseFolder : KeyCommand::kOpenFolder, *selected};
    case VK_RIGHT:
    case VK_LEFT: {
      // On a folder row they open and close it as in a tree; on a video they
      // are not the list's.
      if (!selected || !rows.Row(*selected).folder) return {};
      const bool expanded = rows.Row(*selected).expanded;
      if (vk == VK_RIGHT) {
        // An open folder: → goes to its first video, as in a tree.
        if (expanded && *selected < last && !rows.Row(*selected + 1).folder) {
          return KeyDecision{KeyCommand::kSelect, *selected + 1};
        }
        return KeyDecision{expanded ? KeyCommand::kNone : KeyCommand::kOpenFolder, *selected};
      }
      return KeyDecision{expanded ? KeyCommand::kCloseFolder : KeyCommand::kNone, *selected};
    }
    case VK_DELETE:
      return selected ? KeyDecision{KeyCommand::kDelete, *selected} : KeyDecision{};
    default:
      return {};
  }
}

bool TypeAhead::Wants(wchar_t ch, DWORD now_ms) const noexcept {
  if (ch < 0x20 || ch == 0x7F) return false;
  if (ch == L' ') return !prefix_.empty() && now_ms - last_ms_ < kTimeoutMs;
  return true;
}

std::optional<std::size_t> TypeAhead::Type(wchar_t ch, DWORD now_ms, const KeyRows& rows,
                                           std::optional<std::size_t> selected) {
  if (!Wants(ch, now_ms)) return std::nullopt;
  if (prefix_.empty() || now_ms - last_ms_ >= kTimeoutMs) prefix_.clear();
  prefix_ += ch;
  last_ms_ = now_ms;
  const std::size_t count = rows.Count();
  if (count == 0) return std::nullopt;
  if (selected && *selected >= count) selected.reset();
  // A longer prefix may still fit the selected row; a new first letter, or
  // one letter repeated, looks from the row after it.
  const bool step = prefix_.size() == 1 || AllSame(prefix_);
  const std::wstring_view wanted = step ? std::wstring_view(prefix_).substr(0, 1) : std::wstring_view(prefix_);
  const std::size_t start = selected ? (step ? *selected + 1 : *selected) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = (start + i) % count;
    if (StartsWithNoCase(rows.Row(index).name, wanted)) return index;
  }
  return std::nullopt;
}

}  // namespace locallist
