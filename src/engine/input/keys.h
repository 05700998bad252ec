#pragma once
// The engine's keys. A Key's value is the number SDL gives the key (the character it types, 'a' for A;
// for a key that types nothing, its scancode with bit 30 set), so a key kept as a number by an earlier
// build reads back as the same key. The keys named here are the ones the engine and the game name; any
// other key a keyboard sends passes through as its number, and Input::key_name names it.
#include <cstdint>

namespace engine {

namespace detail {
constexpr std::int32_t scancode_key(std::int32_t scancode) {
    return scancode | (1 << 30);
}
}  // namespace detail

enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    CapsLock = detail::scancode_key(57),
    F1 = detail::scancode_key(58),
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert = detail::scancode_key(73),
    Home = detail::scancode_key(74),
    PageUp = detail::scancode_key(75),
    End = detail::scancode_key(77),
    PageDown = detail::scancode_key(78),
    Right = detail::scancode_key(79),
    Left = detail::scancode_key(80),
    Down = detail::scancode_key(81),
    Up = detail::scancode_key(82),
    KeypadEnter = detail::scancode_key(88),
    LeftCtrl = detail::scancode_key(224),
    LeftShift = detail::scancode_key(225),
    LeftAlt = detail::scancode_key(226),
    LeftGui = detail::scancode_key(227),
    RightCtrl = detail::scancode_key(228),
    RightShift = detail::scancode_key(229),
    RightAlt = detail::scancode_key(230),
    RightGui = detail::scancode_key(231),
};

/// The number a key is kept as (its SDL keycode), and back.
constexpr std::int32_t key_number(Key key) {
    return static_cast<std::int32_t>(key);
}
constexpr Key key_of_number(std::int32_t number) {
    return static_cast<Key>(number);
}

}  // namespace engine
