#pragma once
// What the process keeps once an engine is abandoned (its shutdown still
// blocked after the bounded wait). Its thread, and the media stack's own
// worker threads, may still run code of this library and of the media
// stack, and may call back into this library's event sink, at any time until
// the process ends: none of that code may be unloaded and none of the
// apartments or services it runs in may be torn down.

namespace player {

// Pins this library and the media stack's libraries for the rest of the
// process (they are never unloaded, whatever FreeLibrary calls follow).
// True when this library itself is pinned.
bool KeepCodeForAbandonedEngines() noexcept;

}  // namespace player
