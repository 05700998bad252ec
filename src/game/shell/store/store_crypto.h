#pragma once
// The keys and primitives that keep progress values unreadable and tamper-evident on disk: a key name
// becomes a keyed BLAKE2b hash, a value becomes an XChaCha20-Poly1305 box bound to that hash and its
// type, so a value copied onto another key or retyped fails its check like an edited one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The keyed hash that stands for a key name in the file and in memory.
using KeyHash = std::array<uint8_t, 16>;

/// Hex of the first bytes of a key hash: what log lines show instead of the key name.
std::string key_hash_prefix(const KeyHash& hash);

class StoreCrypto {
  public:
    /// Starts with random keys, so a store that is never opened still hashes and seals consistently.
    StoreCrypto();
    ~StoreCrypto();
    StoreCrypto(const StoreCrypto&) = delete;
    StoreCrypto& operator=(const StoreCrypto&) = delete;

    /// Derives the hashing and the sealing key from the build's key material.
    void derive(std::string_view key_material);

    KeyHash hash_key(std::string_view name) const;

    /// nonce || ciphertext || tag of `plain`, authenticated together with the key hash and type byte.
    std::string seal(const KeyHash& key, uint8_t type, std::string_view plain) const;
    /// The plain payload, or nothing when the box was edited, moved to another key or retyped.
    std::optional<std::string> open(const KeyHash& key, uint8_t type, std::string_view sealed) const;

    /// A keyed BLAKE2b-256 tag of a whole file (a save export), under a key of its own derived from the
    /// same material: only a build with this material makes or accepts it.
    std::array<uint8_t, 32> file_tag(std::string_view bytes) const;

  private:
    std::array<uint8_t, 32> hash_key_{};
    std::array<uint8_t, 32> seal_key_{};
    std::array<uint8_t, 32> file_key_{};
    // Nonces: a random prefix drawn once per process, then a counter, so no two seals share one
    // without a system call per value.
    std::array<uint8_t, 16> nonce_prefix_{};
    mutable uint64_t nonce_counter_ = 0;
};

}  // namespace game
