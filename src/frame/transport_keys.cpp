#include "frame/transport_keys.h"

TransportKey DecideTransportKey(WPARAM vk, KeyModifiers modifiers, const TransportKeyContext& context) noexcept {
  // Leaving full screen works whatever holds the focus.
  if (vk == VK_ESCAPE) return context.full_screen ? TransportKey::kLeaveFullScreen : TransportKey::kNone;
  if (vk == VK_F11 && !modifiers.ctrl && !modifiers.alt) return TransportKey::kToggleFullScreen;
  if (context.text_box_focused || modifiers.alt) return TransportKey::kNone;
  const bool plain = !modifiers.ctrl && !modifiers.shift;
  if (context.volume_bar_focused && plain) {
    if (vk == VK_LEFT || vk == VK_DOWN) return TransportKey::kVolumeDown;
    if (vk == VK_RIGHT || vk == VK_UP) return TransportKey::kVolumeUp;
  }
  switch (vk) {
    case VK_SPACE:
      return plain ? TransportKey::kTogglePause : TransportKey::kNone;
    case VK_LEFT:
    case VK_RIGHT: {
      if (modifiers.shift) return TransportKey::kNone;
      if (!modifiers.ctrl && context.list_focused && context.folder_row_selected) return TransportKey::kNone;
      const bool back = vk == VK_LEFT;
      if (modifiers.ctrl) return back ? TransportKey::kSeekBackLong : TransportKey::kSeekAheadLong;
      return back ? TransportKey::kSeekBackShort : TransportKey::kSeekAheadShort;
    }
    case VK_UP:
    case VK_DOWN:
      if (!plain || !context.picture_focused) return TransportKey::kNone;
      return vk == VK_UP ? TransportKey::kVolumeUp : TransportKey::kVolumeDown;
    case 'M':
      return plain ? TransportKey::kToggleMute : TransportKey::kNone;
    case VK_PRIOR:
    case VK_NEXT:
      if (!modifiers.ctrl || modifiers.shift) return TransportKey::kNone;
      return vk == VK_PRIOR ? TransportKey::kPrevious : TransportKey::kNext;
    case VK_RETURN:
      return plain && context.picture_focused ? TransportKey::kToggleFullScreen : TransportKey::kNone;
    default:
      return TransportKey::kNone;
  }
}
