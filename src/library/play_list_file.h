#pragma once
// The play-list file on disk: read whole, replaced atomically, and kept aside
// when it cannot be read (the platform's atomic-file helpers).

#include <string>

#include "base/atomic_file.h"

using base::ReadWholeFile;
using base::ReplaceFileAtomically;
using base::SetBeforeReplaceHookForTesting;

// Renames a play-list file that cannot be used aside
// ("<path>.unreadable-<timestamp>"), so that its content can still be
// recovered. Returns the new name, or an empty text when it could be neither
// renamed nor copied.
std::wstring MoveUnreadableFileAside(const std::wstring& path);
