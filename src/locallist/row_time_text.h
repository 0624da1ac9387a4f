#pragma once
// The length a video row shows: one format with the transport bar (m:ss,
// h:mm:ss). The play-list file keeps its own "minutes : seconds" text, which
// is read for rows whose length in seconds is not known.

#include <string>

namespace locallist {

// duration_seconds > 0 wins; otherwise the stored text ("132 : 01",
// "05 : 00") is read; text that is neither is shown as it is.
std::wstring ShownVideoTime(const std::wstring& stored_text, int duration_seconds);

}  // namespace locallist
