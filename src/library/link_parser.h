#pragma once
// The link checker the store uses to tell program links from file paths. The
// application installs the real one; with none installed no text is a link.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ParsedLink {
  std::string display_name;  // UTF-8
  std::uint64_t number = 0;
};

using LinkParser = std::function<bool(std::string_view utf8_link, ParsedLink* out)>;
