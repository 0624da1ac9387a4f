#include "app/base32.h"

#include <algorithm>

namespace app {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// The 5-bit value of an upper-cased character, or -1 for one that is skipped.
constexpr int ValueOf(char c) noexcept {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '2' && c <= '7') return 26 + (c - '2');
  return -1;
}

constexpr char ToUpperAscii(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string Base32Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() * 8 + 4) / 5);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::uint8_t byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      text.push_back(kAlphabet[(buffer >> bits) & 0x1F]);
    }
  }
  if (bits > 0) text.push_back(kAlphabet[(buffer << (5 - bits)) & 0x1F]);
  return text;
}

std::size_t Base32Decode(std::string_view text, std::span<std::uint8_t> out) noexcept {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  const std::size_t capacity_bits = out.size() * 8;
  std::size_t bit_pos = 0;
  for (char raw : text) {
    const char c = ToUpperAscii(raw);
    if (c < '0' || c > 'Z') continue;
    const int value = ValueOf(c);
    if (value < 0) continue;
    for (int bit = 4; bit >= 0 && bit_pos < capacity_bits; --bit, ++bit_pos) {
      if ((value >> bit) & 1) out[bit_pos / 8] |= static_cast<std::uint8_t>(0x80u >> (bit_pos % 8));
    }
    if (bit_pos >= capacity_bits) break;
  }
  return bit_pos;
}

}  // namespace app
