#pragma once
// SHA-1 (FIPS 180) computed by the system's cryptography provider.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace app {

using Sha1Digest = std::array<std::uint8_t, 20>;

// Empty when the provider is unavailable.
std::optional<Sha1Digest> ComputeSha1(std::span<const std::uint8_t> bytes);
std::optional<Sha1Digest> ComputeSha1(std::string_view text);

}  // namespace app
