#pragma once
// Which transport command a key press in the main window means. Plain code,
// so the whole table is tested without a window.

#include <windows.h>

enum class TransportKey {
  kNone,  // not ours: the key goes on to whoever has the focus
  kTogglePause,
  kSeekBackShort,
  kSeekAheadShort,
  kSeekBackLong,
  kSeekAheadLong,
  kVolumeUp,
  kVolumeDown,
  kToggleMute,
  kPrevious,
  kNext,
  kToggleFullScreen,
  kLeaveFullScreen,
};

// Where the key press happens.
struct TransportKeyContext {
  bool text_box_focused = false;    // an edit takes its keys itself
  bool picture_focused = false;     // the video area holds the focus
  bool folder_row_selected = false; // the list uses left/right to close and open it
  bool list_focused = false;        // the list keeps up/down, Enter and the page keys
  bool full_screen = false;
  bool volume_bar_focused = false;  // the arrows move the volume, as on a slider
};

struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

TransportKey DecideTransportKey(WPARAM vk, KeyModifiers modifiers, const TransportKeyContext& context) noexcept;
