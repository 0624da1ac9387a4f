#pragma once
// The orvahd:// link: "orvahd://<digits>/<record text>/<check text>/<name>".
// The record text is the base32 form of a 28-byte record (a little-endian
// 64-bit number, then a 20-byte content identifier); the check text is the
// base32 form of the SHA-1 digest of the record text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// The checked parts of a link.
struct LinkInfo {
  std::string display_name;  // in the code page of the link given to ParseLink
  std::uint64_t number = 0;
  std::string content_id;  // 32 base32 characters
};

using LinkContentId = std::array<std::uint8_t, 20>;

// Checks a narrow-string link and takes it apart. The caller picks the code
// page; the display name comes back in the same one, cut before its first
// "?". Returns false (and leaves *info alone) when the link does not match
// the grammar, the check text is wrong or the record text has the wrong
// length. info may be null to check a link only.
bool ParseLink(std::string_view link, LinkInfo* info);

// True when the link grammar matches at the start of link (letter case
// ignored). Checks neither the check text nor the record length.
bool MatchesLinkGrammar(std::wstring_view link);

// Builds the parts of a valid link, for callers and tests that need one.
std::string EncodeLinkRecord(std::uint64_t number, const LinkContentId& content_id);
// The check text for a record text; empty when SHA-1 is unavailable.
std::string MakeLinkCheckText(std::string_view record_text);
// "orvahd://<number>/<record>/<check>/<display name>".
std::string MakeLink(std::uint64_t number, const LinkContentId& content_id,
                     std::string_view display_name);

}  // namespace app
