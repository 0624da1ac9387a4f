#include "app/link_parser.h"

#include "app/base32.h"
#include "app/sha1_digest.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace app {
namespace {

constexpr std::size_t kRecordBytes = 28;
// Room for every bit a record text of the accepted length can carry.
constexpr std::size_t kDecodeBufferBytes = 56;

#define ORVA_LINK_GRAMMAR "^orvahd://([0-9]+)/([a-zA-Z0-9]+)/([a-zA-Z0-9]+)/(.+)"

// Built once; matching against a shared const pattern is thread-safe.
const boost::regex& NarrowGrammar() {
  static const boost::regex grammar(ORVA_LINK_GRAMMAR, boost::regex::perl | boost::regex::icase);
  return grammar;
}

const boost::wregex& WideGrammar() {
  static const boost::wregex grammar(L"" ORVA_LINK_GRAMMAR, boost::wregex::perl | boost::wregex::icase);
  return grammar;
}

#undef ORVA_LINK_GRAMMAR

// "^" also matches after a line break in Perl syntax; match_continuous pins
// the match to the first character of the text.
constexpr auto kMatchAtStart = boost::regex_constants::match_continuous;

}  // namespace

bool ParseLink(std::string_view link, LinkInfo* info) {
  boost::match_results<std::string_view::const_iterator> groups;
  if (!boost::regex_search(link.begin(), link.end(), groups, NarrowGrammar(), kMatchAtStart))
    return false;

  const std::string record_text = groups[2].str();
  const std::string check_text = groups[3].str();
  std::string display_name = groups[4].str();
  if (const auto query = display_name.find('?'); query != std::string::npos)
    display_name.resize(query);

  const std::string expected_check = MakeLinkCheckText(record_text);
  if (expected_check.empty() || expected_check != check_text) return false;

  // 45 or 46 characters carry the 28 bytes.
  if (record_text.size() * 5 / 8 != kRecordBytes) return false;

  std::array<std::uint8_t, kDecodeBufferBytes> record{};
  Base32Decode(record_text, record);

  std::uint64_t number = 0;
  for (int i = 7; i >= 0; --i) number = (number << 8) | record[static_cast<std::size_t>(i)];

  if (info) {
    info->display_name = std::move(display_name);
    info->number = number;
    info->content_id = Base32Encode(std::span<const std::uint8_t>(record.data() + 8, 20));
  }
  return true;
}

bool MatchesLinkGrammar(std::wstring_view link) {
  return boost::regex_search(link.begin(), link.end(), WideGrammar(), kMatchAtStart);
}

std::string EncodeLinkRecord(std::uint64_t number, const LinkContentId& content_id) {
  std::array<std::uint8_t, kRecordBytes> record{};
  for (std::size_t i = 0; i < 8; ++i) record[i] = static_cast<std::uint8_t>(number >> (8 * i));
  std::copy(content_id.begin(), content_id.end(), record.begin() + 8);
  return Base32Encode(record);
}

std::string MakeLinkCheckText(std::string_view record_text) {
  const auto digest = ComputeSha1(record_text);
  if (!digest) return {};
  return Base32Encode(*digest);
}

std::string MakeLink(std::uint64_t number, const LinkContentId& content_id,
                     std::string_view display_name) {
  const std::string record_text = EncodeLinkRecord(number, content_id);
  std::string link = "orvahd://" + std::to_string(number) + "/" + record_text + "/" +
                     MakeLinkCheckText(record_text) + "/";
  link.append(display_name);
  return link;
}

}  // namespace app
