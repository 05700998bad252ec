/*
 * Every read goes through get, which XORs the stored bits with the object's mask, and every write
 * goes through a private set, which does the same in reverse. XOR undoes itself, so one mask
 * serves both directions. The mask is drawn from fresh_mask at construction and kept for the
 * object's life, so copying always passes through the plain value and masks it again. Conversions,
 * arithmetic and comparisons are built on these two steps and hand plain values to the caller.
 */
#pragma once
// Values held XOR-masked in memory with a mask of their own, so a memory scanner cannot find a price or
// an index by its plain value. They read and assign like the plain type:
//   ProtectedInt price = 5000;  int cash = price;  price = price + 250;
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/bit_cast.h"

namespace game {

namespace detail {
/// A fresh random mask (a fast generator seeded once from the system's randomness).
uint64_t fresh_mask();
}  // namespace detail

/// A 32-bit value (int32, float or bool) stored as its bits XOR a per-instance mask.
template <typename T>
class ProtectedScalar {
    // The value must fit the 32-bit stored word and be copyable as raw bits.
    static_assert(sizeof(T) <= 4 && std::is_trivially_copyable_v<T>);

  public:
    // Setting bit 0 keeps the mask from being zero, so the stored word always differs from the
    // plain bits. With mask 3, for example, 5000 (0x1388) is stored as 0x138B, and XOR with 3
    // gives 5000 back.
    ProtectedScalar(T value = T{}) : mask_(static_cast<uint32_t>(detail::fresh_mask()) | 1u) { set(value); }
    // A copy gets a mask of its own.
    ProtectedScalar(const ProtectedScalar& other) : ProtectedScalar(other.get()) {}
    // Takes the plain value and masks it with this object's own mask. Copying stored_ alone would
    // decode to a wrong value, because the two masks differ.
    ProtectedScalar& operator=(const ProtectedScalar& other) {
        set(other.get());
        return *this;
    }
    ProtectedScalar& operator=(T value) {
        set(value);
        return *this;
    }

    operator T() const { return get(); }
    T get() const { return from_bits(stored_ ^ mask_); }

    // The compound operators unmask, compute on the plain type and assign the result, which masks
    // it again. They are disabled for bool.
    ProtectedScalar& operator+=(T v) requires(!std::is_same_v<T, bool>) { return *this = get() + v; }
    ProtectedScalar& operator-=(T v) requires(!std::is_same_v<T, bool>) { return *this = get() - v; }
    ProtectedScalar& operator*=(T v) requires(!std::is_same_v<T, bool>) { return *this = get() * v; }
    ProtectedScalar& operator/=(T v) requires(!std::is_same_v<T, bool>) { return *this = get() / v; }
    ProtectedScalar& operator++() requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>) {
        return *this = get() + 1;
    }
    ProtectedScalar& operator--() requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>) {
        return *this = get() - 1;
    }
    // Returns the old value as a plain T, so no second protected object, and no new mask, is
    // created.
    T operator++(int) requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>) {
        const T old = get();
        set(old + 1);
        return old;
    }
    T operator--(int) requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>) {
        const T old = get();
        set(old - 1);
        return old;
    }

  private:
    // A bool is one byte, not four, so it is mapped to 1 or 0 by hand; the other types keep their
    // exact bit pattern, which lets a float come back unchanged.
    static uint32_t to_bits(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? 1u : 0u;
        else
            return engine::bit_cast<uint32_t>(value);
    }
    static T from_bits(uint32_t bits) {
        if constexpr (std::is_same_v<T, bool>)
            return bits != 0;
        else
            return engine::bit_cast<T>(bits);
    }
    void set(T value) { stored_ = to_bits(value) ^ mask_; }

    uint32_t mask_;
    uint32_t stored_ = 0;
};

using ProtectedInt = ProtectedScalar<int32_t>;
using ProtectedFloat = ProtectedScalar<float>;
using ProtectedBool = ProtectedScalar<bool>;

/// A string stored byte by byte XOR a per-instance mask stream.
class ProtectedString {
  public:
    // The other constructors delegate here or to one that does, because the mask must exist before
    // set uses it.
    ProtectedString() : mask_(detail::fresh_mask() | 1u) {}
    ProtectedString(std::string_view value) : ProtectedString() { set(value); }
    ProtectedString(const std::string& value) : ProtectedString(std::string_view(value)) {}
    // The pointer must not be null, and the text ends at its first zero byte; use the string or
    // string_view form for text that contains zero bytes.
    ProtectedString(const char* value) : ProtectedString(std::string_view(value)) {}
    ProtectedString(const ProtectedString& other) : ProtectedString(std::string_view(other.get())) {}
    ProtectedString& operator=(const ProtectedString& other) {
        set(other.get());
        return *this;
    }
    ProtectedString& operator=(std::string_view value) {
        set(value);
        return *this;
    }
    ProtectedString& operator=(const std::string& value) { return *this = std::string_view(value); }
    // Needed for literals: without it a const char* would convert equally well to string_view and
    // to std::string, and the assignment would be ambiguous.
    ProtectedString& operator=(const char* value) { return *this = std::string_view(value); }

    operator std::string() const { return get(); }
    std::string get() const {
        std::string plain = stored_;
        apply_mask(plain);
        return plain;
    }
    // Masking changes bytes but not their number, so the length is read without unmasking.
    size_t size() const { return stored_.size(); }
    bool empty() const { return stored_.empty(); }

    friend bool operator==(const ProtectedString& a, std::string_view b) { return a.get() == b; }
    friend bool operator==(const ProtectedString& a, const std::string& b) { return a.get() == b; }
    friend bool operator==(const ProtectedString& a, const char* b) { return a.get() == b; }
    friend bool operator==(const ProtectedString& a, const ProtectedString& b) { return a.get() == b.get(); }
    friend std::string operator+(const ProtectedString& a, std::string_view b) { return a.get().append(b); }
    friend std::string operator+(std::string_view a, const ProtectedString& b) {
        return std::string(a).append(b.get());
    }

  private:
    void set(std::string_view value) {
        stored_.assign(value);
        apply_mask(stored_);
    }
    // Masks or unmasks in place, as a second pass restores the input. The eight mask bytes repeat
    // every eight positions, and the position term varies them: bytes 0 and 8 share the lowest
    // mask byte, but byte 8 is also XORed with 0xE8, the low byte of 8 * 0x9d.
    void apply_mask(std::string& bytes) const {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^
                                         static_cast<uint8_t>(mask_ >> ((i & 7) * 8)) ^
                                         static_cast<uint8_t>(i * 0x9d));
    }

    uint64_t mask_;
    std::string stored_;
};

}  // namespace game
