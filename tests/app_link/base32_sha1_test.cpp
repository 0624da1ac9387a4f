#include "app/base32.h"
#include "app/sha1_digest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0xF]);
  }
  return hex;
}

// RFC 4648 section 10, with the padding characters left off.
TEST(Base32Test, EncodesTheStandardVectorsWithoutPadding) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"", ""},           {"f", "MY"},           {"fo", "MZXQ"},         {"foo", "MZXW6"},
      {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::Base32Encode(Bytes(c.input)), c.expected) << "input \"" << c.input << "\"";
  }
}

TEST(Base32Test, DecodeFoldsCaseAndSkipsCharactersOutsideTheAlphabet) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"MZXW6YTBOI", "foobar"},
      {"mzxw6ytboi", "foobar"},
      {"MzXw6YtBoI", "foobar"},
      // Padding, digits outside the alphabet and punctuation carry no bits.
      {"MY======", "f"},
      {"M0Z1X8W96:Y;T@B?OI", "foobar"},
      {"-MZ XW6 YTB.OI~", "foobar"},
  };
  for (const auto& c : cases) {
    std::array<std::uint8_t, 16> out;
    out.fill(0xEE);  // the decoder zeroes what it is given
    const std::size_t bits = app::Base32Decode(c.text, out);
    const std::string expected = c.expected;
    const std::size_t whole_bytes = bits / 8;
    EXPECT_EQ(std::string(out.begin(), out.begin() + whole_bytes), expected) << c.text;
    for (std::size_t i = expected.size(); i < out.size(); ++i)
      EXPECT_EQ(out[i], 0) << c.text << " byte " << i;
  }
}

TEST(Base32Test, DecodeStopsAtTheEndOfTheBuffer) {
  std::array<std::uint8_t, 4> guarded{};
  guarded.fill(0x5A);
  // Only the first two bytes are the decoder's; "foobar" must not spill over.
  const std::size_t bits = app::Base32Decode("MZXW6YTBOI", std::span(guarded).first(2));
  EXPECT_EQ(bits, 16u);
  EXPECT_EQ(guarded[0], 'f');
  EXPECT_EQ(guarded[1], 'o');
  EXPECT_EQ(guarded[2], 0x5A);
  EXPECT_EQ(guarded[3], 0x5A);
}

TEST(Base32Test, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> bytes(256);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(255 - i);
  const std::string text = app::Base32Encode(bytes);
  EXPECT_EQ(text.size(), (256u * 8 + 4) / 5);
  std::vector<std::uint8_t> decoded(bytes.size());
  app::Base32Decode(text, decoded);
  EXPECT_EQ(decoded, bytes);
}

// FIPS 180 examples.
TEST(Sha1Test, MatchesTheStandardVectors) {
  const struct {
    std::string input;
    const char* expected;
  } cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    const auto digest = app::ComputeSha1(c.input);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(Hex(*digest), c.expected) << "input of " << c.input.size() << " bytes";
  }
}

}  // namespace
