#include "app/sha1_digest.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <limits>

namespace app {
namespace {

class AlgorithmProvider {
 public:
  AlgorithmProvider() noexcept {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA1_ALGORITHM, nullptr, 0)))
      handle_ = nullptr;
  }
  ~AlgorithmProvider() {
    if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  AlgorithmProvider(const AlgorithmProvider&) = delete;
  AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;

  BCRYPT_ALG_HANDLE get() const noexcept { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

class HashObject {
 public:
  explicit HashObject(BCRYPT_ALG_HANDLE algorithm) noexcept {
    // The provider allocates the hash object's memory itself.
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &handle_, nullptr, 0, nullptr, 0, 0)))
      handle_ = nullptr;
  }
  ~HashObject() {
    if (handle_) BCryptDestroyHash(handle_);
  }
  HashObject(const HashObject&) = delete;
  HashObject& operator=(const HashObject&) = delete;

  BCRYPT_HASH_HANDLE get() const noexcept { return handle_; }

 private:
  BCRYPT_HASH_HANDLE handle_ = nullptr;
};

// Opened once: an algorithm handle may create hashes from any thread.
BCRYPT_ALG_HANDLE Sha1Provider() {
  static const AlgorithmProvider provider;
  return provider.get();
}

}  // namespace

std::optional<Sha1Digest> ComputeSha1(std::span<const std::uint8_t> bytes) {
  const BCRYPT_ALG_HANDLE algorithm = Sha1Provider();
  if (!algorithm) return std::nullopt;
  HashObject hash(algorithm);
  if (!hash.get()) return std::nullopt;

  // BCryptHashData takes a 32-bit length; feed larger inputs in pieces.
  constexpr std::size_t kMaxChunk = std::numeric_limits<ULONG>::max();
  while (!bytes.empty()) {
    const std::size_t chunk = std::min(bytes.size(), kMaxChunk);
    if (!BCRYPT_SUCCESS(BCryptHashData(hash.get(), const_cast<PUCHAR>(bytes.data()),
                                       static_cast<ULONG>(chunk), 0)))
      return std::nullopt;
    bytes = bytes.subspan(chunk);
  }
  Sha1Digest digest{};
  if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.get(), digest.data(), static_cast<ULONG>(digest.size()), 0)))
    return std::nullopt;
  return digest;
}

std::optional<Sha1Digest> ComputeSha1(std::string_view text) {
  return ComputeSha1(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace app
