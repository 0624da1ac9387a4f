#pragma once
// The network core's side of the companion program: asking it to quit.

namespace netcore {
inline constexpr wchar_t kCompanionWindowClass[] = L"OrvaNet Companion 3F6A0C2E-8B14-4D7F-A95C-0E2D7B91C4A8";
}

// Asks a running companion program to quit; nothing happens when none runs.
void QuitNetApp();
