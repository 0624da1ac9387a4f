#pragma once
// Base32 with the RFC 4648 alphabet "A".."Z", "2".."7": bits are taken most
// significant first and no padding characters are written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace app {

std::string Base32Encode(std::span<const std::uint8_t> bytes);

// Decodes text into out, which is zeroed first. Each character is
// upper-cased; characters outside "0".."Z" and those not in the alphabet
// ("0", "1", "8", "9", the punctuation between "9" and "A") are skipped.
// Bits beyond the end of out are dropped. Returns the number of bits decoded
// into out (a trailing partial byte included).
std::size_t Base32Decode(std::string_view text, std::span<std::uint8_t> out) noexcept;

}  // namespace app
