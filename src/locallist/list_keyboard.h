#pragma once
// The list's keys as Explorer's list has them, decided without a window:
// what a key does given the listed rows and the selected one. The list view
// carries the decision out (select and scroll into view, play, open or
// close a folder, delete through the delete button's road).

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace locallist {

// One listed row as the keyboard sees it.
struct KeyRow {
  bool folder = false;
  bool expanded = false;
  std::wstring name;
};

// The listed rows, top to bottom.
class KeyRows {
 public:
  virtual std::size_t Count() const = 0;
  virtual KeyRow Row(std::size_t index) const = 0;

 protected:
  ~KeyRows() = default;
};

enum class KeyCommand {
  kNone,          // not the list's key: it goes on (the transport's ←/→ on a video)
  kSelect,        // select `row` alone and keep it in view
  kExtend,        // select from the anchor to `row` (Shift) and keep it in view
  kSelectAll,     // select every row (Ctrl+A)
  kPlay,          // play the video of `row`
  kOpenFolder,    // open the folder of `row`
  kCloseFolder,   // close the folder of `row`
  kDelete,        // delete the selection
};

struct KeyDecision {
  KeyCommand command = KeyCommand::kNone;
  std::size_t row = 0;

  bool operator==(const KeyDecision&) const = default;
};

// The modifier keys held with a key.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

// A key press (virtual key code) with the focused row, if any, and how many
// rows fill a page. Shift makes a move extend the selection from its
// anchor; with Ctrl only Ctrl+A is the list's (other shortcuts belong to
// the main window).
KeyDecision DecideKey(UINT vk, const KeyRows& rows, std::optional<std::size_t> selected, std::size_t page_rows,
                      KeyModifiers modifiers = {});

// Type-ahead: letters typed within a second of each other form a prefix;
// the selection jumps to the next row whose name starts with it (letter case
// ignored). One letter typed again steps through the rows that start with it.
class TypeAhead {
 public:
  static constexpr DWORD kTimeoutMs = 1000;

  // The row to select for a typed character at `now_ms`, or none.
  std::optional<std::size_t> Type(wchar_t ch, DWORD now_ms, const KeyRows& rows, std::optional<std::size_t> selected);
  // A space while a prefix is being typed belongs to it; otherwise it is
  // not the list's.
  bool Wants(wchar_t ch, DWORD now_ms) const noexcept;
  const std::wstring& Prefix() const noexcept { return prefix_; }

 private:
  std::wstring prefix_;
  DWORD last_ms_ = 0;
};

}  // namespace locallist
