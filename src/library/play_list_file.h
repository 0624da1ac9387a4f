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

// A save that was killed leaves its temporary file beside the play list
// ("<path>.tmp-<pid>-<n>", a full copy each). Removes those whose process is
// gone, or that are older than any save takes; returns how many went.
int RemoveStaleTempFiles(const std::wstring& path);
