#include "game/shell/store/store_crypto.h"

#include <sodium.h>

#include <cstring>

#include "engine/core/log.h"

namespace game {
namespace {
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "RLstore1";
constexpr uint64_t kHashSubkey = 1;
constexpr uint64_t kSealSubkey = 2;
constexpr uint64_t kFileSubkey = 3;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Associated data: the key hash followed by the type byte.
std::array<uint8_t, sizeof(KeyHash) + 1> associated_data(const KeyHash& key, uint8_t type) {
    std::array<uint8_t, sizeof(KeyHash) + 1> ad{};
    std::memcpy(ad.data(), key.data(), key.size());
    ad.back() = type;
    return ad;
}

void ensure_sodium() {
    // A function-local static runs the initialiser once per process, so repeated calls cost
    // nothing and a failure is logged once.
    static const bool ready = [] {
        if (sodium_init() < 0) {
            engine::Log::write("progress store: libsodium failed to start");
            return false;
        }
        return true;
    }();
    (void)ready;
}
}  // namespace

std::string key_hash_prefix(const KeyHash& hash) {
    // Four bytes give eight hex digits plus the terminating zero.
    char hex[9];
    sodium_bin2hex(hex, sizeof hex, hash.data(), 4);
    return hex;
}

StoreCrypto::StoreCrypto() {
    ensure_sodium();
    randombytes_buf(hash_key_.data(), hash_key_.size());
    randombytes_buf(seal_key_.data(), seal_key_.size());
    randombytes_buf(file_key_.data(), file_key_.size());
    randombytes_buf(nonce_prefix_.data(), nonce_prefix_.size());
}

StoreCrypto::~StoreCrypto() {
    sodium_memzero(hash_key_.data(), hash_key_.size());
    sodium_memzero(seal_key_.data(), seal_key_.size());
    sodium_memzero(file_key_.data(), file_key_.size());
}

void StoreCrypto::derive(std::string_view key_material) {
    ensure_sodium();
    uint8_t master[crypto_kdf_KEYBYTES];
    crypto_generichash(master, sizeof master, reinterpret_cast<const uint8_t*>(key_material.data()),
                       key_material.size(), nullptr, 0);
    crypto_kdf_derive_from_key(hash_key_.data(), hash_key_.size(), kHashSubkey, kKdfContext, master);
    crypto_kdf_derive_from_key(seal_key_.data(), seal_key_.size(), kSealSubkey, kKdfContext, master);
    crypto_kdf_derive_from_key(file_key_.data(), file_key_.size(), kFileSubkey, kKdfContext, master);
    sodium_memzero(master, sizeof master);
}

KeyHash StoreCrypto::hash_key(std::string_view name) const {
    KeyHash out;
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const uint8_t*>(name.data()), name.size(),
                       hash_key_.data(), hash_key_.size());
    return out;
}

std::string StoreCrypto::seal(const KeyHash& key, uint8_t type, std::string_view plain) const {
    std::string sealed(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* out = reinterpret_cast<uint8_t*>(sealed.data());
    static_assert(kNonceBytes == sizeof nonce_prefix_ + sizeof nonce_counter_);
    // Incremented before use, so the first box carries 1; derive leaves prefix and counter alone,
    // so nonces go on without repeating.
    const uint64_t counter = ++nonce_counter_;
    std::memcpy(out, nonce_prefix_.data(), nonce_prefix_.size());
    std::memcpy(out + nonce_prefix_.size(), &counter, sizeof counter);
    const auto ad = associated_data(key, type);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + kNonceBytes, &written,
                                               reinterpret_cast<const uint8_t*>(plain.data()), plain.size(),
                                               ad.data(), ad.size(), nullptr, out, seal_key_.data());
    return sealed;
}

std::optional<std::string> StoreCrypto::open(const KeyHash& key, uint8_t type,
                                             std::string_view sealed) const {
    // Must precede the subtraction below, which would wrap around: 39 bytes are refused, while 40
    // (24 nonce, 16 tag) are a sealed empty value.
    if (sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
    const auto* in = reinterpret_cast<const uint8_t*>(sealed.data());
    std::string plain(sealed.size() - kNonceBytes - kTagBytes, '\0');
    const auto ad = associated_data(key, type);
    unsigned long long read = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<uint8_t*>(plain.data()), &read, nullptr,
                                                   in + kNonceBytes, sealed.size() - kNonceBytes, ad.data(),
                                                   ad.size(), in, seal_key_.data()) != 0)
        return std::nullopt;
    return plain;
}

std::array<uint8_t, 32> StoreCrypto::file_tag(std::string_view bytes) const {
    std::array<uint8_t, 32> tag{};
    crypto_generichash(tag.data(), tag.size(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                       file_key_.data(), file_key_.size());
    return tag;
}

}  // namespace game
