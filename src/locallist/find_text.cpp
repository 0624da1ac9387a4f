#include "locallist/find_text.h"

#include <windows.h>

#include <array>
#include <memory>

namespace locallist {

namespace {

using FoldTable = std::array<wchar_t, 0x10000>;

std::unique_ptr<FoldTable> MakeFoldTable() {
  auto table = std::make_unique<FoldTable>();
  for (std::size_t i = 0; i < table->size(); ++i) (*table)[i] = static_cast<wchar_t>(i);
  // Surrogate halves are left alone: a character outside the basic plane
  // then matches itself, unit for unit.
  FoldTable& t = *table;
  ::CharLowerBuffW(t.data(), 0xD800);
  ::CharLowerBuffW(t.data() + 0xE000, 0x10000 - 0xE000);
  // Full-width ASCII (U+FF01..U+FF5E) and the ideographic space fold to
  // their ASCII forms, after those folded themselves.
  for (wchar_t c = 0xFF01; c <= 0xFF5E; ++c) t[c] = t[static_cast<wchar_t>(c - 0xFEE0)];
  t[0x3000] = L' ';
  return table;
}

const FoldTable& Table() {
  static const std::unique_ptr<FoldTable> table = MakeFoldTable();
  return *table;
}

}  // namespace

wchar_t FoldForFind(wchar_t c) noexcept { return Table()[static_cast<unsigned short>(c)]; }

std::wstring FoldForFind(std::wstring_view text) {
  const FoldTable& t = Table();
  std::wstring folded(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) folded[i] = t[static_cast<unsigned short>(text[i])];
  return folded;
}

namespace {

// Whether `name`, folded unit by unit through `fold`, contains `folded`.
template <typename Fold>
bool Contains(std::wstring_view name, const std::wstring& folded, Fold fold) noexcept {
  const std::size_t m = folded.size();
  if (m == 0) return true;
  if (name.size() < m) return false;
  const wchar_t first = folded[0];
  const std::size_t last_start = name.size() - m;
  for (std::size_t i = 0; i <= last_start; ++i) {
    if (fold(name[i]) != first) continue;
    std::size_t k = 1;
    while (k < m && fold(name[i + k]) == folded[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

}  // namespace

bool FindText::Matches(std::wstring_view name) const noexcept {
  const FoldTable& t = Table();
  return Contains(name, folded_, [&t](wchar_t c) noexcept { return t[static_cast<unsigned short>(c)]; });
}

bool FindText::MatchesFolded(std::wstring_view folded_name) const noexcept {
  return Contains(folded_name, folded_, [](wchar_t c) noexcept { return c; });
}

std::wstring FindCountText(std::size_t matches, std::size_t total) {
  auto grouped = [](std::size_t n) {
    std::wstring digits = std::to_wstring(n);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
      digits.insert(static_cast<std::size_t>(at), 1, L',');
    }
    return digits;
  };
  return grouped(matches) + L" / " + grouped(total);
}

}  // namespace locallist
