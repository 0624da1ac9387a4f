#pragma once
// Find in the list, decided without a window: what a typed text matches and
// how the count beside the find box reads.
//
// Matching folds both sides one UTF-16 unit at a time: letter case (the
// system's lowercase mapping, so Latin, Greek and Cyrillic names compare
// alike in either case) and the full-width forms of ASCII that Chinese input
// methods type ("ＡＢＣ" finds "abc"). Ideographs have no case and compare as
// they are. The fold is a table made once, so a keystroke over a long list
// costs one table look-up per character.

#include <cstddef>
#include <string>
#include <string_view>

namespace locallist {

wchar_t FoldForFind(wchar_t c) noexcept;
std::wstring FoldForFind(std::wstring_view text);

// A typed text, folded once; matches the names that contain it.
class FindText {
 public:
  FindText() = default;
  explicit FindText(std::wstring_view typed) : folded_(FoldForFind(typed)) {}

  // Nothing typed: every name matches and the list is not narrowed.
  bool Empty() const noexcept { return folded_.empty(); }
  bool Matches(std::wstring_view name) const noexcept;
  // The same for a name folded already (FoldForFind).
  bool MatchesFolded(std::wstring_view folded_name) const noexcept;

 private:
  std::wstring folded_;
};

// "12 / 100,000": the matches and all entries, thousands grouped.
std::wstring FindCountText(std::size_t matches, std::size_t total);

}  // namespace locallist
